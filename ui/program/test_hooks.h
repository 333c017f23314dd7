#pragma once

#include <QApplication>

namespace quorvex {

class MainWindow;

// Called by main() just before the main window is shown. The shipped program links an empty
// version (no_test_hooks.cpp) and so reads no variable of its own; the test build of the same
// program (quorvex_test_build) links test_hooks.cpp, which the real-window tests drive.
void InstallTestHooks(QApplication& app, MainWindow& window);

}  // namespace quorvex
