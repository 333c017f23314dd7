#include "ui/options/dialog_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include "common/messages.h"
#include "ui/widgets/single_line.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {

QPushButton* MakeButton(const char* name, const char* caption, const char* hint) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  button->setAutoDefault(false);
  return button;
}

QLineEdit* MakeEdit(const char* name, const char* hint) {
  auto* edit = new QLineEdit;
  edit->setObjectName(QString::fromLatin1(name));
  KeepSingleLine(edit);
  if (hint != nullptr) edit->setToolTip(QString::fromLatin1(hint));
  return edit;
}

QCheckBox* MakeCheck(const char* name, const char* caption) {
  auto* box = new QCheckBox(QString::fromLatin1(caption));
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

std::vector<std::string> EditorLines(const QString& text) {
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  // A pasted CR LF or lone CR is a line break too; no line may keep one.
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList parts = unified.split(QLatin1Char('\n'));
  if (parts.back().isEmpty()) parts.removeLast();
  lines.reserve(parts.size());
  for (const QString& part : parts) lines.push_back(ToCp1252(part));
  return lines;
}

QString LinesToEditorText(const std::vector<std::string>& lines) {
  QStringList parts;
  for (const std::string& line : lines) parts.append(ToQString(line));
  QString text = parts.join(QLatin1Char('\n'));
  // A last empty line needs its own break, or reading the text back would drop it.
  if (!lines.empty() && lines.back().empty()) text += QLatin1Char('\n');
  return text;
}

void ReportUnreadableFile(Notifier& notifier, const Message& message) {
  notifier.ShowMessage(message);
  notifier.ShowMessage(MakeMessage(MessageKind::kWillBeClosed));
}

bool ReloadDone(Notifier& notifier, const FileOutcome& reloaded) {
  if (!reloaded.done()) ReportUnreadableFile(notifier, reloaded.message);
  return reloaded.done();
}

bool SaveDone(Notifier& notifier, const FileOutcome& saved) {
  if (!saved.done()) notifier.ShowErrorReport(saved.message.text);
  return saved.done();
}

}  // namespace quorvex
