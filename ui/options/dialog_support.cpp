/*
 * Supplies the option dialogs' shared pieces: factories for named buttons, edits and check boxes,
 * a filter that lets Ctrl+Tab turn tab pages from a combo box, conversion between editor text and
 * stored lines, and the reporting of file outcomes through a Notifier. The factories create
 * widgets without a parent, so the caller's layout or parent must take ownership.
 */
#include "ui/options/dialog_support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>

#include "common/messages.h"
#include "ui/widgets/single_line.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

// Forwards Ctrl+Tab and Ctrl+Shift+Tab from a watched widget to its nearest QTabWidget ancestor
// and swallows the original key. With no such ancestor, the key goes on as usual.
class PageKeyPasser : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool page_key = (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) &&
                          (key->modifiers() & Qt::ControlModifier) != 0;
    if (!page_key) return false;
    for (QObject* up = watched->parent(); up != nullptr; up = up->parent()) {
      if (auto* tabs = qobject_cast<QTabWidget*>(up)) {
        QKeyEvent copy(QEvent::KeyPress, key->key(), key->modifiers(), key->text());
        QCoreApplication::sendEvent(tabs, &copy);
        return true;
      }
    }
    return false;
  }
};

}  // namespace

QPushButton* MakeButton(const char* name, const char* caption, const char* hint) {
  auto* button = new QPushButton(QString::fromLatin1(caption));
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  // Enter on the focused button presses it; elsewhere it presses the dialog's default.
  button->setAutoDefault(true);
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

void PassPageKeys(QWidget* dialog) {
  const QString name = QStringLiteral("pagekeypasser");
  // Each dialog has one passer, found by its object name among its direct children, so repeated
  // calls reuse it. Only the combo boxes that exist at the time of the call get the filter.
  QObject* passer = dialog->findChild<QObject*>(name, Qt::FindDirectChildrenOnly);
  if (passer == nullptr) {
    passer = new PageKeyPasser(dialog);
    passer->setObjectName(name);
  }
  // Installing a filter twice keeps one.
  for (QComboBox* combo : dialog->findChildren<QComboBox*>()) combo->installEventFilter(passer);
}

std::vector<std::string> EditorLines(const QString& text) {
  std::vector<std::string> lines;
  if (text.isEmpty()) return lines;
  // A pasted CR LF or lone CR is a line break too; no line may keep one.
  QString unified = text;
  unified.replace(QLatin1String("\r\n"), QLatin1String("\n"))
      .replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList parts = unified.split(QLatin1Char('\n'));
  // Only one trailing break is dropped: "a\r\nb\r" becomes "a\nb\n", which splits into a, b and an
  // empty part and yields two lines. A lone "\n" yields one empty line.
  if (parts.back().isEmpty()) parts.removeLast();
  lines.reserve(parts.size());
  for (const QString& part : parts) lines.push_back(ToCp1252(part));
  return lines;
}

// Reverses EditorLines: the lines [a, empty] become "a\n\n", which EditorLines reads back as the
// same two lines. An empty vector gives empty text.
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

// On failure it shows the read error and the closing notice and returns false, and the caller does
// the closing. SaveDone, by contrast, shows only an error report.
bool ReloadDone(Notifier& notifier, const FileOutcome& reloaded) {
  if (!reloaded.done()) ReportUnreadableFile(notifier, reloaded.message);
  return reloaded.done();
}

bool SaveDone(Notifier& notifier, const FileOutcome& saved) {
  if (!saved.done()) notifier.ShowErrorReport(saved.message.text);
  return saved.done();
}

}  // namespace quorvex
