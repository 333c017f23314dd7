/*
 * Builds the general options dialog on three tabs and moves GeneralSettings between its controls
 * and the Calculator. ShowSettings and EditedSettings pass the dialog and the kGeneralFields table
 * to ShowSettingFields and ReadSettingFields. Controls such as logcheck or autocomplete are kept
 * in no member, so only the object names given here tie them to that table. The SettingsDialog
 * overrides either show the Calculator's record or hand a reload or save outcome to ReloadDone or
 * SaveDone. The log viewer is handled apart: LoadLogViewer and clearClick go through the
 * Calculator's log calls, and each emits reloadFailed when the log file is unreadable.
 */
#include "ui/options/general_options_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "common/messages.h"
#include "ui/options/dialog_support.h"
#include "ui/options/setting_controls.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/contrast.h"
#include "ui/widgets/drop_down_list.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {
namespace {

// A red note made darker or lighter as far as the window colour needs for it to stay readable,
// on a light palette as on a dark one.
class NoteLabel : public QLabel {
 public:
  explicit NoteLabel(const QString& text) : QLabel(text) { Recolour(); }

 protected:
  void changeEvent(QEvent* event) override {
    QLabel::changeEvent(event);
    // recolouring_ breaks a loop: setPalette inside Recolour raises PaletteChange itself, and
    // without the flag that event would call Recolour again without end.
    if (event->type() == QEvent::PaletteChange && !recolouring_) Recolour();
  }

 private:
  void Recolour() {
    recolouring_ = true;
    QPalette colours = palette();
    // Only WindowText is replaced. It is red adjusted against the same palette's Window colour, so
    // a theme change reaches here again through changeEvent.
    colours.setColor(QPalette::WindowText, ReadableOn(colours.color(QPalette::Window), Qt::red));
    setPalette(colours);
    recolouring_ = false;
  }

  bool recolouring_ = false;
};

QLabel* MakeNote(const char* text) {
  auto* note = new NoteLabel(QString::fromLatin1(text));
  note->setWordWrap(true);
  // The 20-pixel left margin sets the note in under the check box added just before it.
  note->setContentsMargins(20, 0, 0, 6);
  return note;
}

}  // namespace

GeneralOptionsDialog::GeneralOptionsDialog(Calculator& calculator, Notifier& notifier,
                                           QWidget* parent)
    : SettingsDialog(parent), calculator_(calculator), notifier_(notifier) {
  setObjectName(QStringLiteral("TForm10"));
  setWindowTitle(QStringLiteral("General options"));

  auto* tabs = new QTabWidget;
  tabs->setObjectName(QStringLiteral("tabs"));

  // Log
  log_ = new QPlainTextEdit;
  log_->setObjectName(QStringLiteral("log"));
  log_->setReadOnly(true);
  log_->setLineWrapMode(QPlainTextEdit::NoWrap);
  log_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  log_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  clear_ = MakeButton("clear", "Clear", "Clear log (cannot be undo)");
  // Stays disabled until ShowLog is given at least one line.
  clear_->setEnabled(false);
  QCheckBox* logcheck = MakeCheck("logcheck", "Log calculated input");
  auto* logbox = new QGroupBox(QStringLiteral("Log options"));
  auto* logrow = new QHBoxLayout;
  logrow->addWidget(log_, 1);
  auto* clearcolumn = new QVBoxLayout;
  clearcolumn->addWidget(clear_);
  clearcolumn->addStretch();
  logrow->addLayout(clearcolumn);
  auto* loglayout = new QVBoxLayout(logbox);
  loglayout->addLayout(logrow, 1);
  loglayout->addWidget(logcheck);
  auto* logpage = new QWidget;
  (new QVBoxLayout(logpage))->addWidget(logbox);
  tabs->addTab(logpage, QStringLiteral("Log"));

  // Mode
  numbersys_ = new DropDownList;
  numbersys_->setObjectName(QStringLiteral("numbersys"));
  // Items follow the order of kNumberSystemNames, so a combo index is a position in that list;
  // numbersysChange compares it with kDecimal.
  for (std::string_view name : kNumberSystemNames) numbersys_->addItem(ToQString(name));
  scicheck_ = MakeCheck("scicheck", "Scientific notation");
  auto* modebox = new QGroupBox(QStringLiteral("Calculation mode"));
  auto* modelayout = new QVBoxLayout(modebox);
  auto* systemrow = new QHBoxLayout;
  auto* systemlabel = new QLabel(QStringLiteral("Number system:"));
  systemlabel->setBuddy(numbersys_);
  systemrow->addWidget(systemlabel);
  systemrow->addWidget(numbersys_);
  systemrow->addStretch();
  modelayout->addLayout(systemrow);
  modelayout->addWidget(scicheck_);
  modelayout->addStretch();
  auto* modepage = new QWidget;
  (new QVBoxLayout(modepage))->addWidget(modebox);
  tabs->addTab(modepage, QStringLiteral("Mode"));

  // Other
  QCheckBox* autocomplete = MakeCheck("autocomplete", "AutoComplete");
  QCheckBox* storeinput = MakeCheck("storeinput", "Store input value");
  QCheckBox* solcheck = MakeCheck("solcheck", "Get solution");
  QCheckBox* tscheck = MakeCheck("tscheck", "Get table and stats");
  auto* otherbox = new QGroupBox(QStringLiteral("Other preferences"));
  auto* otherlayout = new QVBoxLayout(otherbox);
  otherlayout->addWidget(autocomplete);
  otherlayout->addWidget(storeinput);
  otherlayout->addWidget(solcheck);
  otherlayout->addWidget(
      MakeNote("Uncheck 'Get solution' if you want to speed up large calculations"));
  otherlayout->addWidget(tscheck);
  otherlayout->addWidget(
      MakeNote("Uncheck 'Get table and stats' if you want to speed up large graph calculations"));
  otherlayout->addStretch();
  auto* otherpage = new QWidget;
  (new QVBoxLayout(otherpage))->addWidget(otherbox);
  tabs->addTab(otherpage, QStringLiteral("Other"));

  // Defaults change only the controls; nothing reaches the Calculator or the file until a save.
  auto* buttons = MakeButtonRow([this] { default2Click(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs, 1);
  layout->addLayout(buttons);
  resize(420, 340);

  connect(clear_, &QPushButton::clicked, this, &GeneralOptionsDialog::clearClick);
  connect(numbersys_, &QComboBox::currentIndexChanged, this,
          &GeneralOptionsDialog::numbersysChange);

  // ShowSettings also sets scicheck's enabled state through ScientificAvailable, so a non-decimal
  // record opens with the box greyed.
  ShowSettings(calculator_.general());
  NameControls(this);
}

bool GeneralOptionsDialog::LoadLogViewer() {
  std::vector<std::string> lines;
  // ReadLog fills lines. A done outcome can still carry a notice, which is shown after the viewer
  // is filled.
  const FileOutcome read = calculator_.ReadLog(lines);
  if (!read.done()) {
    // On failure the viewer keeps its earlier text and Clear keeps its state, because ShowLog is
    // never reached.
    ReportUnreadableFile(notifier_, read.message);
    Q_EMIT reloadFailed();
    return false;
  }
  ShowLog(lines);
  if (read.notice) notifier_.ShowMessage(*read.notice);
  return true;
}

void GeneralOptionsDialog::ShowRecord() { ShowSettings(calculator_.general()); }

bool GeneralOptionsDialog::ReloadRecord() {
  return ReloadDone(notifier_, calculator_.ReloadGeneral());
}

bool GeneralOptionsDialog::SaveEdited() {
  return SaveDone(notifier_, calculator_.SaveGeneral(EditedSettings()));
}

void GeneralOptionsDialog::default2Click() {
  ShowSettings(GeneralSettings{});
  // Runs after ShowSettings, so scicheck is enabled here whatever ScientificAvailable returned for
  // the default settings.
  scicheck_->setEnabled(true);
}

void GeneralOptionsDialog::clearClick() {
  // ClearLog receives the viewer's current lines in viewer, and that same vector is what ShowLog
  // displays afterwards.
  std::vector<std::string> viewer = EditorLines(log_->toPlainText());
  const FileOutcome cleared = calculator_.ClearLog(viewer);
  // A failed write returns before ShowLog, so the viewer and the Clear button stay as they were.
  if (cleared.kind == FileOutcome::kWriteFailed) {
    notifier_.ShowErrorReport(cleared.message.text);
    return;
  }
  ShowLog(viewer);
  // Unreadable is reported only after the lines are shown, so the viewer reflects what ClearLog
  // left in viewer.
  if (cleared.kind == FileOutcome::kUnreadable) {
    ReportUnreadableFile(notifier_, cleared.message);
    Q_EMIT reloadFailed();
  }
}

void GeneralOptionsDialog::numbersysChange() {
  // For example, choosing any index other than kDecimal greys out Scientific notation. setEnabled
  // leaves its checked state as it was.
  scicheck_->setEnabled(numbersys_->currentIndex() == kDecimal);
}

void GeneralOptionsDialog::ShowSettings(const GeneralSettings& settings) {
  ShowSettingFields<GeneralSettings>(this, kGeneralFields, settings);
  scicheck_->setEnabled(ScientificAvailable(settings));
}

GeneralSettings GeneralOptionsDialog::EditedSettings() const {
  GeneralSettings settings;
  ReadSettingFields<GeneralSettings>(this, kGeneralFields, settings);
  return settings;
}

void GeneralOptionsDialog::ShowLog(const std::vector<std::string>& lines) {
  log_->setPlainText(LinesToEditorText(lines));
  // An empty log leaves nothing to clear, so Clear is off; for example, after a successful clear
  // that leaves viewer empty.
  clear_->setEnabled(!lines.empty());
}

}  // namespace quorvex
