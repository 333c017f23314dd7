/*
 * Applies a graph's settings to a chart model in two stages, scales then visuals, and stops at the
 * first step that fails. ApplyGraphOptions then puts that stage's message template into answer and
 * returns false. Settings applied before the failure stay on the chart. Axis limits and the 3D
 * percent come from text through ParseWholeNumber, which accepts leading spaces, an optional sign
 * and decimal digits within the int32 range.
 */
#include "graph/graph_options.h"

#include <limits>

#include "common/messages.h"

namespace quorvex {
namespace {

// The fixed limits are checked as a pair: a minimum not above the maximum is accepted whatever
// range the axis had before (checked one at a time, 0..10 after 20..30 would be refused).
template <typename SetAutomatic, typename SetLimits>
bool ApplyLimits(bool automatic, const std::string& max_text, const std::string& min_text,
                 SetAutomatic set_automatic, SetLimits set_limits) {
  if (automatic) {
    set_automatic(true);
    return true;
  }
  // Automatic mode is switched off before the texts are parsed, so a limit that is no number still
  // leaves the axis in fixed mode while this returns false.
  set_automatic(false);
  const std::optional<int32_t> maximum = ParseWholeNumber(max_text);
  const std::optional<int32_t> minimum = ParseWholeNumber(min_text);
  // set_limits runs only when both texts parse, and it takes the minimum first.
  return maximum && minimum && set_limits(*minimum, *maximum);
}

bool ApplyScales(const GraphSettings& s, ChartModel& chart) {
  const bool x_limits = ApplyLimits(
      s.xautocheck, s.xmax, s.xmin, [&](bool on) { chart.SetXAutomatic(on); },
      [&](double low, double high) { return chart.SetXLimits(low, high); });
  // The x axis is fully set (limits, inversion, logarithm) before y is touched, so a refusal on x
  // leaves y as it was.
  if (!x_limits) return false;
  chart.SetXInverted(s.xinvcheck);
  if (!chart.SetXLogarithmic(s.xlogcheck)) return false;
  const bool y_limits = ApplyLimits(
      s.yautocheck, s.ymax, s.ymin, [&](bool on) { chart.SetYAutomatic(on); },
      [&](double low, double high) { return chart.SetYLimits(low, high); });
  if (!y_limits) return false;
  chart.SetYInverted(s.yinvcheck);
  return chart.SetYLogarithmic(s.ylogcheck);
}

bool ApplyVisuals(const GraphSettings& s, ChartModel& chart) {
  chart.SetStairs(s.scheck);
  chart.SetMarkersVisible(s.pcheck);
  chart.SetHorizontalGridVisible(s.hgcheck);
  chart.SetVerticalGridVisible(s.vgcheck);
  chart.SetSeriesColor(s.gcolor);
  chart.SetBackgroundColor(s.bcolor);
  chart.SetYGridColor(s.grcolor);
  // The one grid colour goes to both axes.
  chart.SetXGridColor(s.grcolor);
  chart.SetMarkerFillColor(s.pcolor);
  // With 3D off, the percent text is never read, so a percent that is no number is accepted.
  if (!s.dcheck) {
    chart.Set3D(false);
    return true;
  }
  chart.Set3D(true);
  const std::optional<int32_t> percent = ParseWholeNumber(s.percent);
  return percent && chart.Set3DPercent(*percent);
}

}  // namespace

std::optional<int32_t> ParseWholeNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  // Empty text, all spaces or a lone sign give none.
  if (i == text.size()) return std::nullopt;
  int64_t value = 0;
  for (; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') return std::nullopt;
    value = value * 10 + (text[i] - '0');
    // Accumulation stops past int32 max + 1 (2147483648), the largest magnitude a negative result
    // may have; this also keeps long digit strings from overflowing int64.
    if (value > int64_t{std::numeric_limits<int32_t>::max()} + 1) return std::nullopt;
  }
  if (negative) value = -value;
  // "-2147483648" passes as int32 min, while "2147483648" is refused here.
  if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<int32_t>(value);
}

bool ApplyGraphOptions(const GraphSettings& settings, ChartModel& chart, std::string& answer) {
  if (!ApplyScales(settings, chart)) {
    answer.assign(MessageTemplate(MessageKind::kGraphScales));
    return false;
  }
  if (!ApplyVisuals(settings, chart)) {
    answer.assign(MessageTemplate(MessageKind::kGraphVisuals));
    return false;
  }
  return true;
}

}  // namespace quorvex
