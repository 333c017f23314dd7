/*
 * Turns a graph run's stored x and f(x) into the rows of the table and statistics window, and
 * keeps the statistics lists compact. StartRows clears the table; after it, AddTableRow sends each
 * row either to the points store or to a row sink, then updates the top, bottom, max, min and zero
 * lists from the previous row. A RowList stores point indices and folds five or more consecutive
 * continuing points into a three-entry run. It formats a row only when the row is read. Sum and
 * area build on what their written texts read back as.
 */
#include "graph/value_table.h"

#include <algorithm>
#include <cmath>

#include "common/number_text.h"
#include "graph/chart_model.h"

namespace quorvex {
namespace {

constexpr std::string_view kRowSeparator = " <=> f(x): ";

// MaskedText appended to row; an empty pattern is FormatGeneral, written in place.
void AppendMasked(const MaskSettings& mask, long double value, std::string& row) {
  if (!mask.mask.empty()) {
    row += MaskedText(mask, value);
    return;
  }
  row += mask.prefix;
  AppendGeneral(value, row);
  row += mask.suffix;
}

// The number the text of a running value reads back as (0 for "NAN" and the like).
long double RunningValue(long double unwritten) {
  return GeneralReadBackInPlace(unwritten) ? unwritten : 0;
}

// The same encoding (the sign of a zero shows in a row).
bool SameBits(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

}  // namespace

void AppendPointRow(long double x, long double y, const MaskSettings& mask, std::string& out) {
  out += "x: ";
  AppendGeneral(x, out);
  out += kRowSeparator;
  AppendMasked(mask, y, out);
}

void AppendSignChangeRow(long double prev_x, long double x, const MaskSettings& mask,
                         std::string& out) {
  out += "x: ";
  AppendGeneral(prev_x, out);
  out += "<x<";
  AppendGeneral(x, out);
  out += kRowSeparator;
  AppendMasked(mask, 0, out);
}

std::string PointRow(long double x, long double y, const MaskSettings& mask) {
  std::string row;
  row.reserve(64);
  AppendPointRow(x, y, mask, row);
  return row;
}

// Every field but owner_ is copied, so a copied list formats its rows from the points and mask of
// the table that holds it.
RowList& RowList::operator=(const RowList& other) {
  every_point_ = other.every_point_;
  entries_ = other.entries_;
  runs_ = other.runs_;
  values_ = other.values_;
  keeps_values_ = other.keeps_values_;
  rows_ = other.rows_;
  tail_point_ = other.tail_point_;
  tail_values_ = other.tail_values_;
  tail_streak_ = other.tail_streak_;
  return *this;
}

// The table list stores nothing itself: its row i is point i of the owner's PointRows.
size_t RowList::size() const { return every_point_ ? owner_->points.size() : rows_; }

size_t RowList::BytesHeld() const {
  // Capacity, not size, so memory the vectors reserved counts too.
  return entries_.capacity() * sizeof(uint32_t) + runs_.capacity() * sizeof(RunStart) +
         values_.capacity() * sizeof(Values);
}

void RowList::AppendEntryRow(size_t entry, size_t offset, std::string& out) const {
  const bool sign_change = (entries_[entry] & kSignChange) != 0;
  const size_t point = (entries_[entry] & ~kSignChange) + offset;
  // Without values, rows come from the owner's points by index, and a sign change pairs point - 1
  // with point.
  if (!KeepsValues()) {
    const PointRows& points = owner_->points;
    if (sign_change) {
      AppendSignChangeRow(points.X(point - 1), points.X(point), owner_->mask, out);
    } else {
      AppendPointRow(points.X(point), points.Y(point), owner_->mask, out);
    }
    return;
  }
  // The offset is replayed by repeated additions of the step, as the run made them: a = 1, step
  // 0.5, offset 2 gives x = 2, and a sign change with b = 3 at offset 1 reads before 3, x 3.5.
  const Values& values = values_[entry];
  long double before = values.a;
  long double x = sign_change ? values.b : values.a;
  for (size_t i = 0; i < offset; ++i) {
    before = x;
    x += *owner_->x_step;
  }
  if (sign_change) {
    AppendSignChangeRow(before, x, owner_->mask, out);
  } else {
    AppendPointRow(x, values.b, owner_->mask, out);
  }
}

void RowList::AppendRow(size_t row, std::string& out) const {
  if (every_point_) {
    const PointRows& points = owner_->points;
    AppendPointRow(points.X(row), points.Y(row), owner_->mask, out);
    return;
  }
  // The last run that starts at or before row; before the first run, row is its entry.
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), row,
                                      [](size_t r, const RunStart& run) { return r < run.row; });
  if (after == runs_.begin()) {
    AppendEntryRow(row, 0, out);
    return;
  }
  // Rows past the run's length are the single entries after it: a run at entry 2 from row 2 of
  // length 7 puts row 11 at offset 9, entry 2 + 3 + 2 = 7.
  const RunStart& run = *(after - 1);
  const size_t length = entries_[run.entry + 2];
  const size_t offset = row - run.row;
  if (offset < length) {
    AppendEntryRow(run.entry, offset, out);
  } else {
    AppendEntryRow(run.entry + 3 + (offset - length), 0, out);
  }
}

std::string RowList::operator[](size_t row) const {
  std::string text;
  AppendRow(row, text);
  return text;
}

RowList::operator std::vector<std::string>() const {
  std::vector<std::string> rows;
  rows.reserve(size());
  ForEachRow([&](const std::string& text) { rows.push_back(text); });
  return rows;
}

bool RowList::operator==(const std::vector<std::string>& rows) const {
  return static_cast<std::vector<std::string>>(*this) == rows;
}

bool RowList::Continues(size_t point, const long double& a, const long double& b,
                        bool sign_change) const {
  if (rows_ == 0 || point != tail_point_ + 1) return false;
  // The tail is the last run when its three entries end the vector, read at its first entry, which
  // carries the sign-change bit; otherwise it is the last single entry.
  const uint32_t last =
      entries_[runs_.empty() || runs_.back().entry + 3 != entries_.size() ? entries_.size() - 1
                                                                          : runs_.back().entry];
  if (((last & kSignChange) != 0) != sign_change) return false;
  if (!KeepsValues()) return true;
  // The rows of a run are read back by adding the step: only points that the step makes, with
  // the same f(x), continue one.
  if (!owner_->x_step) return false;
  const long double step = *owner_->x_step;
  // A crossing continues when its x before is the previous crossing's x; a point continues when
  // f(x) matches bit for bit, since a run keeps one f(x).
  if (sign_change) return SameBits(a, tail_values_.b) && SameBits(b, tail_values_.b + step);
  return SameBits(a, tail_values_.a + step) && SameBits(b, tail_values_.b);
}

void RowList::Append(size_t point, const long double& a, const long double& b, bool sign_change) {
  const bool continues = Continues(point, a, b, sign_change);
  tail_point_ = point;
  if (KeepsValues()) tail_values_ = {a, b};
  ++rows_;
  // A continuing row on a run that ends the list only lengthens it: the last entry is the length.
  if (continues && !runs_.empty() && runs_.back().entry + 3 == entries_.size()) {
    ++entries_.back();
    return;
  }
  tail_streak_ = continues ? tail_streak_ + 1 : 1;
  if (tail_streak_ < kShortestRun) {
    entries_.push_back(static_cast<uint32_t>(point) | (sign_change ? kSignChange : 0));
    if (KeepsValues()) values_.push_back({a, b});
    return;
  }
  // The last kShortestRun - 1 entries and this point become one run.
  const size_t entry = entries_.size() - (kShortestRun - 1);
  entries_[entry + 1] = entries_[entry];
  entries_[entry + 2] = kShortestRun;
  entries_.resize(entry + 3);
  if (KeepsValues()) values_.resize(entry + 3);
  runs_.push_back({static_cast<uint32_t>(entry), static_cast<uint32_t>(rows_ - kShortestRun)});
  tail_streak_ = 0;
}

// A rising run replaces its single max row at every point.
void RowList::KeepOnly(size_t point, const long double& a, const long double& b) {
  // Unlike Clear, the vectors keep their capacity; rows_ 0 makes the appended point a fresh single
  // entry.
  entries_.clear();
  runs_.clear();
  values_.clear();
  rows_ = 0;
  tail_streak_ = 0;
  Append(point, a, b);
}

void RowList::Clear() {
  // Swapping with empty vectors releases their memory; keeps_values_ stays until the next run's
  // first row sets it.
  std::vector<uint32_t>().swap(entries_);
  std::vector<RunStart>().swap(runs_);
  std::vector<Values>().swap(values_);
  rows_ = 0;
  tail_streak_ = 0;
}

void ValueTable::Clear() {
  trend_state = kLevel;
  sign_state = kAtZero;
  rows_added = 0;
  // Clearing points also empties the table list, which has no storage of its own.
  points.Clear();
  for (RowList* list : {&top, &max, &bottom, &min, &zero}) list->Clear();
}

void ValueTable::StartRows(const MaskSettings& run_mask, std::optional<long double> step,
                           size_t expected_rows) {
  Clear();
  mask = run_mask;
  x_step = step;
  points.Start(step);
  // Points are stored only when no sink takes the rows.
  if (row_sink == nullptr) points.Reserve(expected_rows);
}

size_t ValueTable::BytesHeld() const {
  size_t bytes = points.BytesHeld();
  for (const RowList* list : {&top, &max, &bottom, &min, &zero}) bytes += list->BytesHeld();
  return bytes;
}

void ValueTable::AddToSumAndArea(long double y, size_t points_before) {
  AccumulateSumAndArea(y, points_before);
  WriteSumAndArea();
}

void ValueTable::AccumulateSumAndArea(const long double& y, size_t points_before) {
  // A negative zero gives area +0 and sum -0, whose bits differ, so area_is_sum starts false.
  if (points_before == 0) {
    area_unwritten = std::fabs(y);
    sum_unwritten = y;
    area_is_sum = !std::signbit(y);
  } else if (area_is_sum) {
    // One read-back serves both. A negative zero adds the same to both, since a read-back is
    // never a negative zero.
    const long double running = RunningValue(sum_unwritten);
    area_unwritten = running + std::fabs(y);
    sum_unwritten = running + y;
    area_is_sum = !(y < 0);
  } else {
    area_unwritten = RunningValue(area_unwritten) + std::fabs(y);
    sum_unwritten = RunningValue(sum_unwritten) + y;
  }
  sum_and_area_pending = true;
}

void ValueTable::WriteSumAndArea() {
  if (!sum_and_area_pending) return;
  AssignGeneral(area_unwritten, area);
  AssignGeneral(sum_unwritten, sum);
  sum_and_area_pending = false;
}

void ValueTable::AddTableRow(const long double& x, const long double& y, size_t points_now,
                             const MaskSettings& row_mask) {
  const size_t point = rows_added++;
  // The first row fixes the mask for the run. Lists keep their own values only with a sink, since
  // points then stays empty.
  if (point == 0) {
    mask = row_mask;
    for (RowList* list : {&top, &max, &bottom, &min, &zero}) {
      list->keeps_values_ = row_sink != nullptr;
    }
    lists_kept = row_sink == nullptr || row_sink->WantsStatisticsLists();
  }
  if (row_sink != nullptr) {
    row_sink->AddRow(x, y, row_mask);
    if (!lists_kept) return;
  } else {
    points.Add(x, y);
  }
  // The series' first point seeds the trackers, so it compares level and enters the max and min
  // lists as an equal value.
  if (points_now == 1) {
    prev_y = y;
    max_y = y;
    min_y = y;
  }

  // The previous point is the row before this one.
  if (y < prev_y) {
    // A fall after a rise records the previous point as a top; a level step resets the trend, so
    // 1, 3, 3, 2 records no top.
    if (trend_state == kRising) top.Append(point - 1, prev_x, prev_y);
    trend_state = kFalling;
  } else if (y == prev_y) {
    trend_state = kLevel;
  } else if (y > prev_y) {
    if (trend_state == kFalling) bottom.Append(point - 1, prev_x, prev_y);
    trend_state = kRising;
  }

  // A strictly new extreme replaces the list with this point; an equal one is added to it.
  if (y >= max_y) {
    if (y > max_y) {
      max.KeepOnly(point, x, y);
    } else {
      max.Append(point, x, y);
    }
    max_y = y;
  }
  if (y <= min_y) {
    if (y < min_y) {
      min.KeepOnly(point, x, y);
    } else {
      min.Append(point, x, y);
    }
    min_y = y;
  }

  // A zero sets kAtZero, so a crossing row appears only when the sign flips between two nonzero
  // rows.
  if (y == 0) {
    zero.Append(point, x, y);
    sign_state = kAtZero;
  } else if (y > 0) {
    if (sign_state == kNegative) zero.Append(point, prev_x, x, true);
    sign_state = kPositive;
  } else if (y < 0) {
    if (sign_state == kPositive) zero.Append(point, prev_x, x, true);
    sign_state = kNegative;
  }

  prev_y = y;
  prev_x = x;
}

void ValueTable::FinishTableStats(const ChartSeries& series) {
  // Counts and extremes come from the series, not from the trackers.
  count = std::to_string(series.PointCount());
  minvalue = FormatGeneral(series.MinY());
  maxvalue = FormatGeneral(series.MaxY());
  tcount = std::to_string(top.size());
  maxcount = std::to_string(max.size());
  bcount = std::to_string(bottom.size());
  mincount = std::to_string(min.size());
  zcount = std::to_string(zero.size());
}

}  // namespace quorvex
