#pragma once

#include <QString>

#include "common/messages.h"

class QStatusBar;

namespace quorvex {

// Says in the status bar that a copy or save was done, for a few seconds. The bar's accessible
// name is its message, so a screen reader hears the change as well. value goes in for %1; it is
// a QString so that a file name keeps every character.
void ConfirmInStatusBar(QStatusBar* bar, MessageKind kind, const QString& value = QString());

}  // namespace quorvex
