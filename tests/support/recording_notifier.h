#pragma once

// A notifier that records the messages and error reports instead of showing boxes.

#include <string>
#include <string_view>
#include <vector>

#include "app/seams.h"

namespace quorvex::testing_support {

class RecordingNotifier : public Notifier {
 public:
  void ShowMessage(const Message& message) override {
    messages.push_back(message.text);
    kinds.push_back(message.kind);
  }
  void ShowErrorReport(std::string_view text) override { error_reports.emplace_back(text); }

  std::vector<std::string> messages;
  std::vector<MessageKind> kinds;  // of each message, in the same order
  std::vector<std::string> error_reports;
};

}  // namespace quorvex::testing_support
