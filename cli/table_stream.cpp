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
  flush_at_ = 1;
}

void TableStream::AddRow(const long double& x, const long double& y, const MaskSettings& mask) {
  row_.clear();
  AppendPointRow(x, y, mask, row_);
  if (json_) {
    if (rows_ == 0) {
      block_ += "{\"expression\":";
      block_ += nlohmann::json(expression_)
                    .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      block_ += ",\"graph\":{\"table\":[";
    } else {
      block_ += ',';
    }
    block_ += nlohmann::json(Cp1252ToUtf8(row_)).dump();
  } else {
    AppendCp1252AsUtf8(row_, block_);
    block_ += '\n';
  }
  ++rows_;
  if (block_.size() < flush_at_) return;
  flush_at_ = std::min(flush_at_ * 2, kBlockBytes);
  Write();
  // Nobody reads the rest (| head): the run has no reason to go on.
  if (failed_errno_ != 0) throw TableStreamClosed{};
}

bool TableStream::Finish() {
  Write();
  return rows_ > 0;
}

void TableStream::Write() {
  if (block_.empty() || failed_errno_ != 0) return;
  errno = 0;
  out_ << block_;
  out_.flush();
  block_.clear();
  if (out_.fail()) failed_errno_ = errno != 0 ? errno : EIO;
}

}  // namespace quorvex::cli
