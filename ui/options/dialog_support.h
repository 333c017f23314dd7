#pragma once

// Helpers shared by the settings dialogs: editor lines and the unreadable-file report. The
// files themselves are Calculator's: the dialogs save and reload through it.

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "app/seams.h"
#include "common/messages.h"

namespace quorvex {

// The lines of a plain-text editor: a final line break adds no empty entry, so the lines
// survive a round trip through LinesToEditorText.
std::vector<std::string> EditorLines(const QString& text);
QString LinesToEditorText(const std::vector<std::string>& lines);

// The two messages of a data file that could not be read back.
void ReportUnreadableFile(Notifier& notifier, const Message& message);

}  // namespace quorvex
