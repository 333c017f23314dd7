#include "cli/overrides.h"

#include "common/messages.h"

namespace quorvex::cli {

bool ApplyOverrides(const Overrides& overrides, Calculator& calculator, std::ostream& err) {
  GeneralSettings& general = calculator.general();
  if (overrides.numbersys) general.numbersys = *overrides.numbersys;
  if (overrides.sci) {
    if (general.numbersys != kDecimal) {
      err << MessageTemplate(MessageKind::kCliSciNeedsDecimal) << '\n';
      return false;
    }
    general.scicheck = true;
  }
  if (overrides.mask) calculator.mask().mask = *overrides.mask;
  if (overrides.range) {
    GraphSettings& graph = calculator.graph();
    graph.start = (*overrides.range)[0];
    graph.stop = (*overrides.range)[1];
    graph.inc = (*overrides.range)[2];
  }
  return true;
}

}  // namespace quorvex::cli
