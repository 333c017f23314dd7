#pragma once

namespace quorvex::cli {

// The text of --help; the man page says the same at length.
inline constexpr const char* kUsage =
    "usage: quorvex-cli [OPTION ...] [EXPRESSION ...]\n"
    "Solves each EXPRESSION step by step, or each line of standard input when none is given.\n"
    "At a terminal it asks for one expression after another, with line editing and a history\n"
    "kept in $XDG_STATE_HOME/quorvex/history (default ~/.local/state/quorvex/). Standard input\n"
    "skips blank lines and lines whose first non-blank character is #; a line longer than the\n"
    "expression limit is answered as too long after reading at most 262144 bytes of it.\n"
    "Typographic characters are read as what they stand for: × · ⋅ ∙ as *, ÷ ∕ as /, − – as -,\n"
    "π as pi, every Unicode space as a blank, full-width digits and operators as ASCII. A\n"
    "character the calculator cannot read (it would become ?) is named on standard error with\n"
    "its column.\n"
    "An expression with x is calculated over the x range of the graph options without windows\n"
    "(never stopping for a reminder); its answer is the timing message.\n"
    "  --dir DIR, --dir=DIR\n"
    "                 the folder whose bin/ holds the data files. Without it: ./bin when it holds\n"
    "                 any data file, else $XDG_DATA_HOME/quorvex (default ~/.local/share/quorvex)\n"
    "                 when its bin/ exists, else the installed defaults, read only\n"
    "  -q, --answer   print only the answer line (mask included), no step lines; --table rows\n"
    "                 still come before it\n"
    "  --base N       number system for this run: 2, 4, 8, 10 or 16\n"
    "  --mask PATTERN digit pattern of the answer mask for this run (one line)\n"
    "  --sci          scientific notation for this run (number system Decimal only)\n"
    "  --range START STOP STEP\n"
    "                 x range of a graph run for this run, typed as in the graph options\n"
    "                 (decimal comma); refused as a graph run would refuse it\n"
    "  --json         one JSON object per expression: expression, steps, answer, bits, ans,\n"
    "                 fault, graph (null unless the expression holds x; else formula, null\n"
    "                 unless the run completed, and points, the number of points calculated),\n"
    "                 value (ans as a JSON number after a solve without x; null when the solve\n"
    "                 failed, for a graph run, and when it is no finite double)\n"
    "  --table        with x: also the table and statistics (with tscheck on); the rows are\n"
    "                 written as they are calculated, before the answer; JSON adds to graph the\n"
    "                 keys table (first), count, maxvalue, minvalue, sum, area, top, tcount, max,\n"
    "                 maxcount, bottom, bcount, min, mincount, zero, zcount (lists as arrays of\n"
    "                 rows; null when the run did not complete, or wrote no row, or tscheck is\n"
    "                 off)\n"
    "  --             every later argument is an expression\n"
    "  --help         this text\n"
    "  --version      the program's version\n"
    "No data file is ever written. Exit status: 0 all solved, 1 a message or fault, or a failed\n"
    "write to standard output, 2 unusable arguments, a refused setting or unreadable data files.\n";

}  // namespace quorvex::cli
