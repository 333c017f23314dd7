/*
 * A small always-on-top window for simple mode, with an input line, a solve button, an answer line
 * and a button back to standard mode. It does no calculation of its own: RunSimpleSolve puts the
 * input into the hidden main window, drives that window's insert and solve handlers, and shows the
 * first line of its answer. Closing by the button, Escape, the simple-mode key or the title bar
 * all pass through closeEvent, which shows and activates the main window again.
 */
#include "ui/secondary/simple_mode_window.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QShortcut>
#include <QToolButton>

#include "ui/main_window/main_window.h"
#include "ui/main_window/shortcuts.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/answer_announcer.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/hidden_window_silencer.h"
#include "ui/widgets/icons.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/single_line.h"

namespace quorvex {
namespace {

// Makes one of the two icon buttons: a 16-pixel icon, flat until hovered, at a fixed 23 by 22 so
// the grid keeps its size.
QToolButton* PictureButton(QWidget* parent, const char* name, const char* hint, const char* theme,
                           const char* picture) {
  auto* button = new QToolButton(parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setToolTip(QString::fromLatin1(hint));
  button->setIcon(ThemeIcon(theme, picture));
  button->setIconSize(QSize(16, 16));
  button->setFixedSize(23, 22);
  button->setAutoRaise(true);
  PressOnEnter(button);
  return button;
}

}  // namespace

// Has no parent, so it is a top-level window of its own. The flags give a title bar with system
// menu, minimise and close but no maximise, and keep it above other windows.
SimpleModeWindow::SimpleModeWindow(MainWindow& main)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                           Qt::WindowCloseButtonHint | Qt::WindowStaysOnTopHint),
      main_(main) {
  setObjectName(QStringLiteral("TForm15"));
  setWindowTitle(QStringLiteral("Quorvex [Simple]"));

  input_ = new QLineEdit(this);
  input_->setObjectName(QStringLiteral("input"));
  KeepSingleLine(input_);
  input_->setToolTip(QStringLiteral("Type in a mathematical expression"));
  input_->setFrame(false);
  input_->setFixedWidth(225);
  answer_ = new QLineEdit(this);
  answer_->setObjectName(QStringLiteral("answer"));
  answer_->setFrame(false);
  MakeAnswerBoxReadable(answer_);
  answer_->setFixedWidth(225);
  ShowFullTextOnHover(answer_);
  solve_ = PictureButton(this, "solve", "Solve selected mathematical expression",
                         "media-playback-start", "solve");
  // Stays disabled until inputChange sees text.
  solve_->setEnabled(false);
  standardmode_ = PictureButton(this, "standardmode", "Switch to standard mode", "view-fullscreen",
                                "standardmode");

  auto* layout = new QGridLayout(this);
  // With no margins or spacing, the window is just the four controls, and SetFixedSize stops any
  // resizing.
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(input_, 0, 0);
  layout->addWidget(solve_, 0, 1);
  layout->addWidget(answer_, 1, 0);
  layout->addWidget(standardmode_, 1, 1);
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setMinimumSize(249, 43);

  connect(input_, &QLineEdit::textChanged, this, &SimpleModeWindow::inputChange);
  // Return and Enter in the input are caught by eventFilter rather than through a signal.
  input_->installEventFilter(this);
  connect(solve_, &QToolButton::clicked, this, &SimpleModeWindow::solveClick);
  connect(standardmode_, &QToolButton::clicked, this, &SimpleModeWindow::standardmodeClick);
  // The key that entered simple mode leaves it again, and so does Escape.
  for (const QKeySequence& key :
       {QKeySequence(Qt::Key_Escape), QKeySequence(CommandKeysFor("simplemodemenu").key)}) {
    auto* leave = new QShortcut(key, this);
    connect(leave, &QShortcut::activated, this, &SimpleModeWindow::standardmodeClick);
  }
  NameControls(this);
}

// setText emits textChanged only when the text differs, so inputChange is called directly to cover
// an unchanged text.
void SimpleModeWindow::Enter(const QString& text) {
  input_->setText(text);
  inputChange();
  input_->setFocus();
}

void SimpleModeWindow::inputChange() { solve_->setEnabled(!input_->text().isEmpty()); }

void SimpleModeWindow::solveClick() { RunSimpleSolve(); }

void SimpleModeWindow::RunSimpleSolve() {
  {
    // The solve runs through the hidden main window, which must not speak for it; the answer
    // is told here, and a graph window or message the solve opens still speaks.
    const HiddenWindowSilencer silencer;
    main_.input()->setEditText(input_->text());
    main_.insertClick();
    main_.solveClick();
  }
  // This runs after the silencer's scope has ended, so the answer is still announced. The box is
  // one line, so only the first line is shown: an answer of "x\ny" shows "x".
  ShowAnswer(answer_, main_.answer()->text().section(QLatin1Char('\n'), 0, 0));
}

// close rather than hide, so closeEvent runs FormClose and the main window comes back.
void SimpleModeWindow::standardmodeClick() { close(); }

void SimpleModeWindow::FormClose() {
  main_.show();
  main_.activateWindow();
}

// Every way of closing, the title bar's button included, ends up here.
void SimpleModeWindow::closeEvent(QCloseEvent* event) {
  FormClose();
  QWidget::closeEvent(event);
}

bool SimpleModeWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == input_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    // Both Return and keypad Enter are consumed even when the input is empty, so an empty line
    // does nothing rather than passing the key on.
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
      if (!input_->text().isEmpty()) RunSimpleSolve();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace quorvex
