#pragma once

// Helpers shared by the settings dialogs: their named controls, editor lines and the reports of
// a file that could not be read or written. The files themselves are Calculator's: the dialogs
// save and reload through it.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "app/calculator.h"
#include "app/seams.h"
#include "common/messages.h"

class QCheckBox;
class QWidget;
class QLineEdit;
class QPushButton;

namespace quorvex {

// Controls with the object names the dialogs' code and tests find them by. Enter presses the
// button that has the focus, and the dialog's default button from anywhere else; an edit keeps to
// one line, its hint may be null.
QPushButton* MakeButton(const char* name, const char* caption, const char* hint);
QLineEdit* MakeEdit(const char* name, const char* hint);
QCheckBox* MakeCheck(const char* name, const char* caption);

// Ctrl+Tab and Ctrl+Shift+Tab on a combo box of dialog turn the pages of the tab widget around
// it, as they do from every other control; a combo box takes them for a search by typing. Safe
// to call again.
void PassPageKeys(QWidget* dialog);

// The lines of a plain-text editor: a final line break adds no empty entry, so the lines
// survive a round trip through LinesToEditorText.
std::vector<std::string> EditorLines(const QString& text);
QString LinesToEditorText(const std::vector<std::string>& lines);

// The two messages of a data file that could not be read back.
void ReportUnreadableFile(Notifier& notifier, const Message& message);

// Whether a reload or a save through the Calculator was done; where not, its failure is
// reported: an unreadable file with the closing notice, a failed write as an error report.
bool ReloadDone(Notifier& notifier, const FileOutcome& reloaded);
bool SaveDone(Notifier& notifier, const FileOutcome& saved);

}  // namespace quorvex
