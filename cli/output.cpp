#include "cli/output.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "cli/wording.h"
#include "common/cp1252.h"
#include "common/messages.h"
#include "common/number_text.h"

namespace quorvex::cli {
namespace {

using Json = nlohmann::ordered_json;

// The rows are formatted one at a time from the stored values.
Json JsonRows(const RowList& rows) {
  Json array = Json::array();
  rows.ForEachRow([&](const std::string& row) { array.push_back(Cp1252ToUtf8(row)); });
  return array;
}

// The 15-digit text of a value with the decimal point: 6.28318530717958, 1E-5, "INF".
std::string PointText(long double value) {
  std::string text = FormatGeneral(value);
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  return text;
}

// A value as a JSON number, through its 15-digit text so that it reads as the answer does (0,3
// is 0.3, not the binary neighbour a long double holds). null when it is no finite double.
Json NumberJson(long double number) {
  const std::string text = PointText(number);
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, c_locale);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return Json();
  return Json(value);
}

// A box of the table window as a JSON number; null when it holds no number.
Json BoxNumberJson(const std::string& box) {
  const std::optional<long double> value = ParseNumber(box);
  return value ? NumberJson(*value) : Json();
}

// Whether the solve gave an answer: a failure, a refused conversion and a stopped graph run
// did not.
bool Solved(const SolveOutcome& outcome) { return outcome.succeeded && !outcome.failure; }

// ans as a JSON number; null when there is no such number.
Json ValueJson(const SolveOutcome& outcome, long double ans) {
  if (!Solved(outcome) || outcome.graph_run) return Json();
  return NumberJson(ans);
}

// A count box as a JSON integer; null when it holds none.
Json CountJson(const std::string& box) {
  if (box.empty() || box.find_first_not_of("0123456789") != std::string::npos) return Json();
  return Json(std::stoull(box));
}

// Beside the display strings, what a script calculates with: the statistics as numbers (null
// where a box holds none).
Json NumericStatistics(const ValueTable& t) {
  return {
      {"count", CountJson(t.count)},           {"maxvalue", BoxNumberJson(t.maxvalue)},
      {"minvalue", BoxNumberJson(t.minvalue)}, {"sum", BoxNumberJson(t.sum)},
      {"area", BoxNumberJson(t.area)},         {"tcount", CountJson(t.tcount)},
      {"maxcount", CountJson(t.maxcount)},     {"bcount", CountJson(t.bcount)},
      {"mincount", CountJson(t.mincount)},     {"zcount", CountJson(t.zcount)},
  };
}

// The rows as [x, f(x)] numbers.
std::string ValueRow(long double x, long double y) {
  return Json::array({NumberJson(x), NumberJson(y)}).dump();
}

// Whether the table and statistics window could show this run's boxes.
bool TableAvailable(const SolveOutcome& outcome, const Calculator& calculator) {
  return outcome.graph_run && outcome.succeeded && calculator.graph_window().table_enabled;
}

// null for an expression without x, so that every line has the same keys.
Json GraphJson(bool with_table, const SolveOutcome& outcome, const Calculator& calculator) {
  if (!outcome.graph_run) return Json();
  Json graph = {
      {"formula", outcome.graph_formula ? Json(Cp1252ToUtf8(*outcome.graph_formula)) : Json()},
      {"points", outcome.graph_points},
  };
  if (!with_table) return graph;
  const bool available = TableAvailable(outcome, calculator);
  const ValueTable& t = calculator.table();
  auto rows = [&](const RowList& list) { return available ? JsonRows(list) : Json(); };
  auto text = [&](const std::string& box) { return available ? Json(Cp1252ToUtf8(box)) : Json(); };
  graph["table"] = rows(t.table);
  graph["count"] = text(t.count);
  graph["maxvalue"] = text(t.maxvalue);
  graph["minvalue"] = text(t.minvalue);
  graph["sum"] = text(t.sum);
  graph["area"] = text(t.area);
  graph["top"] = rows(t.top);
  graph["tcount"] = text(t.tcount);
  graph["max"] = rows(t.max);
  graph["maxcount"] = text(t.maxcount);
  graph["bottom"] = rows(t.bottom);
  graph["bcount"] = text(t.bcount);
  graph["min"] = rows(t.min);
  graph["mincount"] = text(t.mincount);
  graph["zero"] = rows(t.zero);
  graph["zcount"] = text(t.zcount);
  if (available) {
    Json values = Json::array();
    t.points.ForEach(0, t.points.size(), [&](size_t, long double x, long double y) {
      values.push_back(Json::parse(ValueRow(x, y)));
    });
    graph["values"] = std::move(values);
  } else {
    graph["values"] = Json();
  }
  graph["statistics"] = available ? NumericStatistics(t) : Json();
  return graph;
}

std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The graph object after its streamed "table" rows, with the keys of GraphJson in their order.
// The lists and the numeric rows are written a block at a time: a long run's lists as JSON
// values would take many times their own memory.
void WriteGraphAfterRows(std::ostream& out, const SolveOutcome& outcome,
                         const Calculator& calculator, TableStream& streamed) {
  const bool available = TableAvailable(outcome, calculator);
  const ValueTable& t = calculator.table();
  auto key = [&](const char* name, const Json& value) {
    out << ",\"" << name << "\":" << Dump(value);
  };
  auto text = [&](const char* name, const std::string& box) {
    key(name, available ? Json(Cp1252ToUtf8(box)) : Json());
  };
  std::string block;
  auto append = [&](const std::string& item, bool first) {
    if (!first) block += ',';
    block += item;
    if (block.size() >= 65536) {
      out << block;
      block.clear();
    }
  };
  auto rows = [&](const char* name, const RowList& list) {
    if (!available) return key(name, Json());
    block = ",\"" + std::string(name) + "\":[";
    bool first = true;
    list.ForEachRow([&](const std::string& row) {
      append(Json(Cp1252ToUtf8(row)).dump(), first);
      first = false;
    });
    out << block << ']';
    block.clear();
  };
  out << ']';
  key("formula", outcome.graph_formula ? Json(Cp1252ToUtf8(*outcome.graph_formula)) : Json());
  key("points", outcome.graph_points);
  text("count", t.count);
  text("maxvalue", t.maxvalue);
  text("minvalue", t.minvalue);
  text("sum", t.sum);
  text("area", t.area);
  rows("top", t.top);
  text("tcount", t.tcount);
  rows("max", t.max);
  text("maxcount", t.maxcount);
  rows("bottom", t.bottom);
  text("bcount", t.bcount);
  rows("min", t.min);
  text("mincount", t.mincount);
  rows("zero", t.zero);
  text("zcount", t.zcount);
  if (available) {
    block = ",\"values\":[";
    bool first = true;
    const bool kept = streamed.ForEachValue([&](long double x, long double y) {
      append(ValueRow(x, y), first);
      first = false;
    });
    if (kept) {
      out << block << ']';
    } else {
      key("values", Json());
    }
    block.clear();
  } else {
    key("values", Json());
  }
  key("statistics", available ? NumericStatistics(t) : Json());
  out << '}';
}

}  // namespace

void Printer::Print(const std::string& expression, const SolveOutcome& outcome,
                    const Calculator& calculator) {
  const bool rows_streamed = rows_.Finish();
  if (options_.json) {
    PrintJson(expression, outcome, calculator, rows_streamed);
  } else if (options_.plain) {
    PrintPlain(outcome, calculator);
  } else {
    PrintText(outcome);
  }
  if (outcome.fault) {
    err_ << Cp1252ToUtf8(MessageText(MessageKind::kCliError, {*outcome.fault})) << '\n';
  }
}

bool Printer::Succeeded(const SolveOutcome& outcome) { return Solved(outcome); }

void Printer::PrintJson(const std::string& expression, const SolveOutcome& outcome,
                        const Calculator& calculator, bool rows_streamed) {
  Json steps = Json::array();
  for (const std::string& step : outcome.steps) steps.push_back(Cp1252ToUtf8(step));
  Json rest = {
      {"steps", steps},
      {"answer", Cp1252ToUtf8(TerminalAnswer(outcome))},
      {"bits", outcome.bits ? Json(Cp1252ToUtf8(*outcome.bits)) : Json()},
      {"ans", Cp1252ToUtf8(FormatGeneral(calculator.ans()))},
      {"fault", outcome.fault ? Json(Cp1252ToUtf8(*outcome.fault)) : Json()},
  };
  if (rows_streamed) {
    // The line's object and its graph object are open after the rows: the rest of both
    // follows, the graph's keys first.
    WriteGraphAfterRows(out_, outcome, calculator, rows_);
    rest["value"] = ValueJson(outcome, calculator.ans());
    rest["ok"] = Solved(outcome);
    out_ << ',' << Dump(rest).substr(1) << '\n';
    return;
  }
  Json line = {{"expression", expression}};
  for (auto& [name, value] : rest.items()) line[name] = value;
  line["graph"] = GraphJson(options_.table, outcome, calculator);
  line["value"] = ValueJson(outcome, calculator.ans());
  line["ok"] = Solved(outcome);
  out_ << Dump(line) << '\n';
}

void Printer::PrintPlain(const SolveOutcome& outcome, const Calculator& calculator) {
  if (outcome.graph_run && outcome.succeeded) {
    // No number answers a graph run: its timing goes where messages go, after its rows.
    err_ << Cp1252ToUtf8(outcome.answer) << '\n';
  } else if (Solved(outcome)) {
    out_ << PointText(calculator.ans()) << '\n';
  } else if (!outcome.answer.empty()) {
    err_ << Cp1252ToUtf8(MessageText(MessageKind::kCliError, {TerminalAnswer(outcome)})) << '\n';
  }
}

void Printer::PrintText(const SolveOutcome& outcome) {
  if (!options_.answer_only) {
    for (const std::string& step : outcome.steps) out_ << Cp1252ToUtf8(step) << '\n';
  }
  out_ << Cp1252ToUtf8(TerminalAnswer(outcome)) << '\n';
}

}  // namespace quorvex::cli
