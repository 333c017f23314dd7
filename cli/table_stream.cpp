/*
 * Streams a graph run's rows to the output, either as plain UTF-8 lines or as the start of one
 * JSON line. Rows collect in block_ and go out once it reaches flush_at_, a threshold that doubles
 * from 1 byte up to kBlockBytes. Begin resets the state for each solve, AddRow formats and buffers
 * each row, and Finish writes whatever is left. In JSON mode each x, y pair is also kept in a
 * temporary file, which ForEachValue replays afterwards.
 */
#include "cli/table_stream.h"

#include <cerrno>
#include <nlohmann/json.hpp>

#include "common/cp1252.h"
#include "graph/value_table.h"

namespace quorvex::cli {
namespace {

constexpr size_t kBlockBytes = 65536;

}  // namespace

void TableStream::Begin(const std::string& expression) {
  expression_ = expression;
  block_.clear();
  rows_ = 0;
  // A threshold of one byte sends the first row out at once.
  flush_at_ = 1;
  values_.reset();
  values_lost_ = false;
}

void TableStream::AddRow(const long double& x, const long double& y, const MaskSettings& mask) {
  row_.clear();
  AppendPointRow(x, y, mask, row_);
  if (json_) {
    if (rows_ == 0) {
      block_ += "{\"expression\":";
      // The replace handler swaps invalid UTF-8 in the expression instead of throwing.
      block_ += nlohmann::json(expression_)
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      block_ += ",\"graph\":{\"table\":[";
    } else {
      block_ += ',';
    }
    block_ += nlohmann::json(Cp1252ToUtf8(row_)).dump();
    KeepValue(x, y);
  } else {
    AppendCp1252AsUtf8(row_, block_);
    block_ += '\n';
  }
  ++rows_;
  if (block_.size() < flush_at_) return;
  // For example, with 20-byte rows each row is written alone while the threshold steps 1, 2, 4, 8,
  // 16; at 32 two rows go together.
  flush_at_ = std::min(flush_at_ * 2, kBlockBytes);
  Write();
  // Nobody reads the rest (| head): the run has no reason to go on.
  if (failed_errno_ != 0) throw TableStreamClosed{};
}

void TableStream::KeepValue(long double x, long double y) {
  if (values_lost_) return;
  if (!values_) values_.reset(std::tmpfile());
  const long double pair[2] = {x, y};
  // Once the file cannot be opened or written, values_lost_ stays set until Begin, so ForEachValue
  // reports false instead of a partial list.
  if (!values_ || std::fwrite(pair, sizeof pair, 1, values_.get()) != 1) values_lost_ = true;
}

bool TableStream::ForEachValue(const std::function<void(long double, long double)>& each) {
  if (values_lost_) return false;
  if (!values_) return true;
  // Written data must be flushed and the file rewound before the same stream can read it back.
  if (std::fflush(values_.get()) != 0 || std::fseek(values_.get(), 0, SEEK_SET) != 0) return false;
  long double pair[2];
  while (std::fread(pair, sizeof pair, 1, values_.get()) == 1) each(pair[0], pair[1]);
  return std::ferror(values_.get()) == 0;
}

bool TableStream::Finish() {
  Write();
  return rows_ > 0;
}

void TableStream::Write() {
  // After one failed write nothing more is written.
  if (block_.empty() || failed_errno_ != 0) return;
  // errno is cleared so that an older error is not reported; a failure that sets none is reported
  // as EIO.
  errno = 0;
  out_ << block_;
  out_.flush();
  block_.clear();
  if (out_.fail()) failed_errno_ = errno != 0 ? errno : EIO;
}

}  // namespace quorvex::cli
