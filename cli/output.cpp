#include "cli/output.h"

#include <locale.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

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
  return graph;
}

// ans as a JSON number, through its 15-digit text so that it reads as the answer does (0,3 is
// 0.3, not the binary neighbour a long double holds). null when there is no such number.
Json ValueJson(const SolveOutcome& outcome, long double ans) {
  if (!outcome.succeeded || outcome.graph_run) return Json();
  std::string text = FormatGeneral(ans);
  for (char& c : text) {
    if (c == ',') c = '.';
  }
  static const locale_t c_locale = newlocale(LC_ALL_MASK, "C", locale_t{});
  char* end = nullptr;
  const double value = strtod_l(text.c_str(), &end, c_locale);
  if (end == text.c_str() || *end != '\0' || !std::isfinite(value)) return Json();
  return Json(value);
}

std::string Dump(const Json& json) {
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The graph object after its streamed "table" rows, with the keys of GraphJson in their order.
// The lists are written a block at a time: a long run's lists as JSON values would take many
// times their own memory.
void WriteGraphAfterRows(std::ostream& out, const SolveOutcome& outcome,
                         const Calculator& calculator) {
  const bool available = TableAvailable(outcome, calculator);
  const ValueTable& t = calculator.table();
  auto key = [&](const char* name, const Json& value) {
    out << ",\"" << name << "\":" << Dump(value);
  };
  auto text = [&](const char* name, const std::string& box) {
    key(name, available ? Json(Cp1252ToUtf8(box)) : Json());
  };
  auto rows = [&](const char* name, const RowList& list) {
    if (!available) return key(name, Json());
    std::string block = ",\"" + std::string(name) + "\":[";
    bool first = true;
    list.ForEachRow([&](const std::string& row) {
      if (!first) block += ',';
      first = false;
      block += Json(Cp1252ToUtf8(row)).dump();
      if (block.size() >= 65536) {
        out << block;
        block.clear();
      }
    });
    out << block << ']';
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
  out << '}';
}

}  // namespace

void Printer::Print(const std::string& expression, const SolveOutcome& outcome,
                    const Calculator& calculator) {
  const bool rows_streamed = rows_.Finish();
  if (options_.json) {
    Json steps = Json::array();
    for (const std::string& step : outcome.steps) steps.push_back(Cp1252ToUtf8(step));
    if (rows_streamed) {
      // The line's object and its graph object are open after the rows: the rest of both
      // follows, the graph's keys first.
      WriteGraphAfterRows(out_, outcome, calculator);
      const Json rest = {
          {"steps", steps},
          {"answer", Cp1252ToUtf8(outcome.answer)},
          {"bits", outcome.bits ? Json(Cp1252ToUtf8(*outcome.bits)) : Json()},
          {"ans", Cp1252ToUtf8(FormatGeneral(calculator.ans()))},
          {"fault", outcome.fault ? Json(Cp1252ToUtf8(*outcome.fault)) : Json()},
          {"value", ValueJson(outcome, calculator.ans())},
      };
      out_ << ',' << Dump(rest).substr(1) << '\n';
    } else {
      const Json line = {
          {"expression", expression},
          {"steps", steps},
          {"answer", Cp1252ToUtf8(outcome.answer)},
          {"bits", outcome.bits ? Json(Cp1252ToUtf8(*outcome.bits)) : Json()},
          {"ans", Cp1252ToUtf8(FormatGeneral(calculator.ans()))},
          {"fault", outcome.fault ? Json(Cp1252ToUtf8(*outcome.fault)) : Json()},
          {"graph", GraphJson(options_.table, outcome, calculator)},
          {"value", ValueJson(outcome, calculator.ans())},
      };
      out_ << Dump(line) << '\n';
    }
  } else {
    if (!options_.answer_only) {
      for (const std::string& step : outcome.steps) out_ << Cp1252ToUtf8(step) << '\n';
    }
    out_ << Cp1252ToUtf8(outcome.answer) << '\n';
  }
  if (outcome.fault) {
    err_ << Cp1252ToUtf8(MessageText(MessageKind::kCliError, {*outcome.fault})) << '\n';
  }
}

}  // namespace quorvex::cli
