/*
 * Provides an InstallTestHooks that leaves the application and the window untouched.
 */
#include "ui/program/test_hooks.h"

namespace quorvex {

void InstallTestHooks(QApplication&, MainWindow&) {}

}  // namespace quorvex
