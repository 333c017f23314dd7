#pragma once

#include <ostream>
#include <string>

#include "app/calculator.h"
#include "cli/options.h"
#include "cli/table_stream.h"

namespace quorvex::cli {

// Writes what one solve did: plain lines (with --table the rows as they are calculated, then
// the steps unless --answer, and the answer), the number alone (--plain) or one JSON line; a
// fault's text goes to err.
class Printer {
 public:
  Printer(const Options& options, std::ostream& out, std::ostream& err)
      : options_(options), out_(out), err_(err), rows_(out, options.json) {}

  // Where a graph run's rows go with --table; Begin before each solve.
  TableStream& rows() { return rows_; }
  // expression is the text as given (UTF-8).
  void Begin(const std::string& expression) { rows_.Begin(expression); }
  void Print(const std::string& expression, const SolveOutcome& outcome,
             const Calculator& calculator);

  // Whether the solve gave its answer; false for a failure, a refused base conversion and a
  // graph run that did not complete.
  static bool Succeeded(const SolveOutcome& outcome);

 private:
  void PrintJson(const std::string& expression, const SolveOutcome& outcome,
                 const Calculator& calculator, bool rows_streamed);
  // --plain: the answer alone as a number with a decimal point; a failure only on err.
  void PrintPlain(const SolveOutcome& outcome, const Calculator& calculator);
  void PrintText(const SolveOutcome& outcome);

  const Options& options_;
  std::ostream& out_;
  std::ostream& err_;
  TableStream rows_;
};

}  // namespace quorvex::cli
