#pragma once

#include <QByteArray>

namespace quorvex {

// Tells the desktop that the start with this startup notification id (DESKTOP_STARTUP_ID) is
// complete, so its busy cursor ends. For a start that handed over to a window that was already
// shown: the toolkit completes only the id a program was started with, at its first window.
// Does nothing off X11.
void CompleteStartupNotification(const QByteArray& startup_id);

}  // namespace quorvex
