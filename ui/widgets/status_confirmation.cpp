#include "ui/widgets/status_confirmation.h"

#include <QStatusBar>

#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

constexpr int kConfirmationMs = 5000;

}  // namespace

void ConfirmInStatusBar(QStatusBar* bar, MessageKind kind, const QString& value) {
  QString text = ToQString(MessageTemplate(kind));
  if (text.contains(QLatin1String("%1"))) text = text.arg(value);
  // The same text twice (a second copy) must be told again: clear it first.
  bar->clearMessage();
  bar->showMessage(text, kConfirmationMs);
}

}  // namespace quorvex
