#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "graph/seams.h"

namespace quorvex::cli {

// The table rows of a graph run, written to standard output as they are calculated, so that a
// run of any length keeps none. Plain output writes one row a line; JSON opens the line's
// object and its "graph" object at the first row and writes the rows as the "table" array,
// which the printer closes after the run. The first rows go out at once, later ones in
// growing blocks (a stream write per row costs more than the row).
class TableStream : public RowSink {
 public:
  TableStream(std::ostream& out, bool json) : out_(out), json_(json) {}

  // Before each solve: expression is the text as given (UTF-8), the first key of a JSON line.
  void Begin(const std::string& expression);
  void AddRow(const long double& x, const long double& y, const MaskSettings& mask) override;
  // Only JSON prints the lists.
  bool WantsStatisticsLists() const override { return json_; }
  // Writes what is still buffered; whether the solve wrote any row.
  bool Finish();
  // errno of the write that failed, or 0.
  int failed_errno() const { return failed_errno_; }
  // JSON's rows again as numbers, in x order, once the run is over. They wait in a temporary
  // file, so that a run of any length keeps none in memory; false when they could not be kept.
  bool ForEachValue(const std::function<void(long double x, long double y)>& each);

 private:
  void Write();
  void KeepValue(long double x, long double y);

  std::ostream& out_;
  bool json_;
  std::string expression_;
  std::string block_;
  std::string row_;
  size_t rows_ = 0;
  size_t flush_at_ = 1;
  int failed_errno_ = 0;
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  std::unique_ptr<std::FILE, FileCloser> values_;
  bool values_lost_ = false;
};

// Thrown by TableStream::AddRow when standard output is closed or failed: the run ends at once.
struct TableStreamClosed {};

}  // namespace quorvex::cli
