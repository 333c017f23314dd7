#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "graph/point_rows.h"
#include "graph/seams.h"
#include "settings/mask_settings.h"

namespace quorvex {

class ChartSeries;
struct ValueTable;

// One list box of the table and statistics window. It holds which points its rows show, not
// their texts: a row is formatted when it is read, from the stored x and f(x) and the mask of
// the run, and reads exactly as a row made during the run would. Consecutive points are kept as
// one run (a constant f puts every point in the max, min and zero lists). While the table keeps
// no rows (a row sink takes them) each entry keeps its own x and f(x).
class RowList {
 public:
  // Copies the rows; the list stays part of its own table.
  RowList& operator=(const RowList& other);
  RowList(const RowList&) = delete;

  size_t size() const;
  bool empty() const { return size() == 0; }
  std::string operator[](size_t row) const;
  std::string front() const { return (*this)[0]; }
  std::string back() const { return (*this)[size() - 1]; }
  // Appends the text of row to out.
  void AppendRow(size_t row, std::string& out) const;
  // Calls visit(text) for every row in order, reusing one buffer.
  template <typename Visit>
  void ForEachRow(Visit visit) const;
  // Every row as text; for tests and small lists.
  operator std::vector<std::string>() const;  // NOLINT(google-explicit-constructor)
  bool operator==(const std::vector<std::string>& rows) const;

  size_t BytesHeld() const;

 private:
  friend struct ValueTable;
  static constexpr uint32_t kSignChange = 0x80000000u;  // between the point before and this one
  // Shorter runs stay single entries: a run takes three entries and a RunStart.
  static constexpr uint32_t kShortestRun = 5;
  // A run of consecutive points is the entries [first][first][length]; entries only ever grow,
  // so a repeated entry marks one.
  struct RunStart {
    uint32_t entry;  // where its three entries begin
    uint32_t row;    // its first row
  };
  // An entry's own x and f(x), or for a sign change the x before and its x.
  struct Values {
    long double a = 0;
    long double b = 0;
  };

  explicit RowList(const ValueTable* owner, bool every_point)
      : owner_(owner), every_point_(every_point) {}
  // point's row; a and b are its x and f(x) (for a sign change, the x before and its x).
  void Append(size_t point, const long double& a, const long double& b, bool sign_change = false);
  void KeepOnly(size_t point, const long double& a, const long double& b);
  void Clear();
  bool KeepsValues() const { return keeps_values_; }
  bool Continues(size_t point, const long double& a, const long double& b, bool sign_change) const;
  bool IsRun(size_t entry) const {
    return entry + 2 < entries_.size() && entries_[entry + 1] == entries_[entry];
  }
  // Appends the row of the point offset points into the entry at entry.
  void AppendEntryRow(size_t entry, size_t offset, std::string& out) const;
  // Calls visit(text) for the rows of the entry at entry: length of them.
  template <typename Visit>
  void VisitEntry(size_t entry, size_t length, std::string& text, Visit& visit) const;

  const ValueTable* owner_;
  bool every_point_;               // the table: row i is point i
  std::vector<uint32_t> entries_;  // the other lists: point index, with kSignChange
  std::vector<RunStart> runs_;
  std::vector<Values> values_;  // one per entry, while the table keeps no rows
  bool keeps_values_ = false;
  size_t rows_ = 0;
  // The last point added, and how many single entries before it continue one another.
  size_t tail_point_ = 0;
  Values tail_values_;
  uint32_t tail_streak_ = 0;
};

// The value table and its statistics: the rows of the table and statistics window's lists and
// the texts of its other boxes. The run updates the sum and area for every x, adds a row for
// every x while tscheck is on and finishes the statistics once after the loop.
struct ValueTable {
  enum Trend { kLevel = 0, kFalling = 1, kRising = 2 };
  enum Sign { kAtZero = 0, kNegative = 1, kPositive = 2 };

  ValueTable() = default;
  // The lists read the points of the table that holds them, so a copy is built and assigned.
  ValueTable(const ValueTable& other) { *this = other; }
  ValueTable& operator=(const ValueTable&) = default;

  // Trackers, kept between rows.
  long double prev_y = 0;
  long double max_y = 0;
  long double min_y = 0;
  int trend_state = kLevel;
  int sign_state = kAtZero;

  // The x and f(x) of every table row, and the mask they are shown with.
  PointRows points;
  MaskSettings mask;
  // Takes the rows instead of points while set: the table then keeps none, and the statistics
  // lists keep the values they show.
  RowSink* row_sink = nullptr;
  std::optional<long double> x_step;  // the run's increment, if the rows come from a run
  size_t rows_added = 0;
  long double prev_x = 0;
  bool lists_kept = true;  // false while a sink takes rows whose lists nobody reads

  // The boxes, under their own names.
  RowList table{this, true};
  std::string count;
  std::string maxvalue;
  std::string minvalue;
  std::string sum;
  std::string area;
  RowList top{this, false};
  std::string tcount;
  RowList max{this, false};
  std::string maxcount;
  RowList bottom{this, false};
  std::string bcount;
  RowList min{this, false};
  std::string mincount;
  RowList zero{this, false};
  std::string zcount;

  // The run's clear: empties the six lists and resets both states; sum, area and the counts
  // stay until they are written again.
  void Clear();
  // Clear, then take the mask the run's rows are shown with; step is the run's increment,
  // expected_rows the number of rows it will likely add.
  void StartRows(const MaskSettings& run_mask, std::optional<long double> step,
                 size_t expected_rows);

  // The running sum and area as calculated, before their 15-digit texts are written. Each
  // step adds to what the written texts read back as.
  long double sum_unwritten = 0;
  long double area_unwritten = 0;
  bool sum_and_area_pending = false;  // the texts lag behind the values
  // No f(x) below zero came yet, so the area holds the same bits as the sum.
  bool area_is_sum = false;

  // The running sum and area, kept as 15-digit texts; points_before is the number of points
  // the series held before this one (0 starts them anew).
  void AddToSumAndArea(long double y, size_t points_before);
  // The same without writing the texts, for a run that writes them once at its end. y is taken
  // where it lies: a long double argument is copied in 8-byte parts from its x87 store, and
  // read back whole, which the processor cannot forward.
  void AccumulateSumAndArea(const long double& y, size_t points_before);
  // Writes the texts of the accumulated sum and area, if they lag behind.
  void WriteSumAndArea();

  // One row for f(x) = y; points_now is the series' point count after adding the point.
  // The row is shown with mask, which must stay the mask of the rows already added.
  // x and y by reference, as for AccumulateSumAndArea.
  void AddTableRow(const long double& x, const long double& y, size_t points_now,
                   const MaskSettings& row_mask);

  // The counts and the extremes of the series.
  void FinishTableStats(const ChartSeries& series);

  // The bytes the rows and lists occupy.
  size_t BytesHeld() const;
};

// "x: " + x + " <=> f(x): " + the masked y.
std::string PointRow(long double x, long double y, const MaskSettings& mask);
void AppendPointRow(long double x, long double y, const MaskSettings& mask, std::string& out);
// "x: " + prev_x + "<x<" + x + " <=> f(x): " + the masked 0.
void AppendSignChangeRow(long double prev_x, long double x, const MaskSettings& mask,
                         std::string& out);

template <typename Visit>
void RowList::ForEachRow(Visit visit) const {
  std::string text;
  if (every_point_) {
    owner_->points.ForEach(0, owner_->points.size(), [&](size_t, long double x, long double y) {
      text.clear();
      AppendPointRow(x, y, owner_->mask, text);
      visit(static_cast<const std::string&>(text));
    });
    return;
  }
  for (size_t entry = 0; entry < entries_.size();) {
    if (IsRun(entry)) {
      VisitEntry(entry, entries_[entry + 2], text, visit);
      entry += 3;
    } else {
      VisitEntry(entry, 1, text, visit);
      ++entry;
    }
  }
}

template <typename Visit>
void RowList::VisitEntry(size_t entry, size_t length, std::string& text, Visit& visit) const {
  const bool sign_change = (entries_[entry] & kSignChange) != 0;
  const size_t first = entries_[entry] & ~kSignChange;
  const MaskSettings& mask = owner_->mask;
  auto emit = [&](long double before, long double x, long double y) {
    text.clear();
    if (sign_change) {
      AppendSignChangeRow(before, x, mask, text);
    } else {
      AppendPointRow(x, y, mask, text);
    }
    visit(static_cast<const std::string&>(text));
  };
  if (!KeepsValues()) {
    const size_t from = sign_change ? first - 1 : first;
    long double before = 0;
    owner_->points.ForEach(from, first + length, [&](size_t point, long double x, long double y) {
      if (point >= first) emit(before, x, y);
      before = x;
    });
    return;
  }
  // The points of a run follow one another by the step, as the run made them.
  const Values& values = values_[entry];
  long double before = values.a;
  long double x = sign_change ? values.b : values.a;
  for (size_t offset = 0; offset < length; ++offset) {
    if (offset > 0) {
      before = x;
      x += *owner_->x_step;
    }
    emit(before, x, values.b);
  }
}

}  // namespace quorvex
