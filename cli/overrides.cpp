#include "cli/overrides.h"

#include <algorithm>

#include "common/messages.h"

namespace quorvex::cli {

bool ApplyOverrides(const Overrides& overrides, Calculator& calculator, std::ostream& err) {
  GeneralSettings general = calculator.general();
  if (overrides.numbersys) general.numbersys = *overrides.numbersys;
  if (overrides.sci) {
    if (general.numbersys != kDecimal) {
      err << MessageTemplate(MessageKind::kCliSciNeedsDecimal) << '\n';
      return false;
    }
    general.scicheck = true;
  }
  calculator.UseForThisSession(general);
  if (overrides.mask) {
    MaskSettings mask = calculator.mask();
    mask.mask = *overrides.mask;
    calculator.UseForThisSession(mask);
  }
  if (overrides.range) {
    GraphSettings graph = calculator.graph();
    graph.start = (*overrides.range)[0];
    graph.stop = (*overrides.range)[1];
    graph.inc = (*overrides.range)[2];
    calculator.UseForThisSession(graph);
  }
  // Ahead of the stored variables: the first declaration of a name is the one used.
  if (overrides.variables.empty()) return true;
  VariableStore store = calculator.variables();
  const size_t given = overrides.variables.size();
  // A store with fewer assignments than declarations reads the rest as empty; the new lines
  // must not shift them onto other names.
  store.assignments.resize(std::max(store.assignments.size(), store.declarations.size()));
  store.declarations.insert(store.declarations.begin(), given, std::string());
  store.assignments.insert(store.assignments.begin(), given, std::string());
  for (size_t i = 0; i < given; ++i) {
    store.declarations[i] = overrides.variables[i].first;
    store.assignments[i] = overrides.variables[i].second;
  }
  calculator.UseForThisSession(store);
  return true;
}

}  // namespace quorvex::cli
