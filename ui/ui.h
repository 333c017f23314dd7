// ui: the Qt windows over one Calculator; the only folder that sees Qt. Every window is one
// class; its Qt objectName is the window's given name, by which tests find it.
//
// Folders (one class or helper per .h/.cpp pair):
//   main_window/  MainWindow and its parts: the panels, the menus, the keyboard shortcuts
//   options/      the settings dialogs, the variables dialog and wizard, the item editor, and
//                 what the dialogs share (dialog_support.h, first_field.h)
//   browsers/     the functions and constants browsers
//   graph/        the graph window, the chart's view, painter and zoom, the value table's
//                 window, browser, CSV text and row list
//   secondary/    splash, welcome, tutorial, the long-operation reminder, the simple mode
//   widgets/      small pieces every window uses: labels, single-line edits, contrast and dark
//                 palette, icons, reader names and announcements, placement, saving a file,
//                 the Windows-1252 text conversion
//   seams/        the core's seams in Qt (Notifier, GraphHost, Clock) and the desktop links
//   program/      main.cpp, the command line, single-instance hand-over, the test hooks, the
//                 project-info template and the man page
//   here          this map, resources.qrc and pictures/ (compiled into the program by rcc)
//
// Windows (MainWindow owns and creates all others, and starts every command):
//   TForm1  MainWindow          main_window.h: InputPanel (inputbox), EvaluatePanel
//                               (evaluatebox), AnswerPanel (answerbox, gauge bar, solutionbox),
//                               StatusPanels (status), MainMenus (menus and evaluatemenu)
//   TForm2  EditItemDialog      TForm15 SimpleModeWindow  (solves through the main window)
//   TForm3  MaskOptionsDialog   TForm7  GraphOptionsDialog  TForm10 GeneralOptionsDialog
//           (each edits its settings record in Calculator: OK hands the edited record to
//           Calculator::Save..., every close reloads it through Calculator::Reload..., so
//           outside the dialog record and file are equal; no window touches a data file)
//   TForm5  VariablesDialog     TForm16 VariableWizard (hands one variable to TForm5)
//   TForm4  FunctionsBrowser    TForm9  ConstantsBrowser (both a TableBrowser)
//   TForm6  GraphWindow         ChartView paints the ChartModel through PaintChart
//   TForm13 TableStatsWindow    the ValueTable of the last run
//   TForm11 ReminderDialog      the long-operation reminder of a graph run
//   TForm8  SplashWindow        TForm12 TutorialWindow  TForm14 WelcomeWindow
//
// Seams: the core asks the outside world through interfaces handed to Calculator. QtNotifier
// (qt_notifier.h) is the Notifier: message boxes, whose icon follows the message kind's severity,
// and the general error report. QtGraphHost and QtClock (qt_graph_host.h) are the GraphHost and
// Clock of a running graph: the reminder and the gauge.
//
// How a solve flows: solveClick (button, menu or F2) hands the evaluate list and the selected
// item to Calculator::Solve. The engine tokenizes, substitutes and reduces; an expression with
// x becomes a graph run, which calls QtGraphHost for the gauge, the reminder (modal) and
// KeepAlive, where the window paints and answers its desktop but takes no input while the run's
// workers calculate. Solve returns a SolveOutcome, which ShowSolveOutcome writes
// into answer; after a completed run it then opens the modal GraphWindow over what the run left
// (the answer box shows the timing message meanwhile), and on its close writes solution and
// status panel 0 (and an untrapped fault into the error report). Nothing in the core touches a
// widget.
//
// Starting (main.cpp): command_line.h answers --help and --version before any display exists;
// single_instance.h hands a start on a folder whose window is open over to that window, which
// comes forward; otherwise the start listens for later starts and opens MainWindow.
//
// Text crosses between the core's Windows-1252 and Qt's Unicode only in text_convert.h.
//
// Names: Qt's overrides and signals, the handlers named after a control and its event
// (`okClick`, `inputChange`) and the accessors and setters of a member (`answer()`,
// `setSample()`) keep Qt's lower camel case; every other method of our own is `DoThing()`.
//
// Keyboard and reader: dialogs open on their first field (first_field.h); answers reach the
// answer boxes through ShowAnswer (answer_announcer.h), which tells assistive technology every
// time. What every window keeps for keyboard, high-DPI, dark and reader users, and the tests
// that hold it: docs/windows-checklist.md.
//
// Two programs from one main.cpp: `quorvex` links no_test_hooks.cpp and reads no environment
// variable of its own; `quorvex_test_build` links test_hooks.cpp (the probe file, a quit timer,
// a short reminder) for the real-window tests and is never installed.
#pragma once

#include "ui/main_window/main_window.h"
#include "ui/seams/qt_graph_host.h"
#include "ui/seams/qt_notifier.h"
