/*
 * Builds the lower part of the main window: the answer line with the Solve and Clear buttons, a
 * progress bar, and a group of fixed height that holds the step lines. Both buttons start disabled
 * and the bar starts hidden; callers enable and show them. After construction, ShrinkSolution is
 * the only code here that changes the solution group's height, so it can give up room on a short
 * screen.
 */
#include "ui/main_window/answer_panel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "ui/widgets/answer_announcer.h"
#include "ui/widgets/elided_label.h"

namespace quorvex {

AnswerPanel::AnswerPanel(QWidget* parent) : QWidget(parent) {
  auto* answerbox = new QGroupBox(QStringLiteral("Answer"), this);
  answerbox->setObjectName(QStringLiteral("answerbox"));
  answer_ = new QLineEdit(answerbox);
  answer_->setObjectName(QStringLiteral("answer"));
  MakeAnswerBoxReadable(answer_);
  ShowFullTextOnHover(answer_);
  solve_ = new QPushButton(QStringLiteral("Solve"), answerbox);
  solve_->setObjectName(QStringLiteral("solve"));
  solve_->setToolTip(QStringLiteral("Solve selected mathematical expression"));
  solve_->setEnabled(false);
  // Enter on the focused button presses it.
  solve_->setAutoDefault(true);
  clear_ = new QPushButton(QStringLiteral("Clear"), answerbox);
  clear_->setObjectName(QStringLiteral("clear"));
  clear_->setToolTip(QStringLiteral("Clear evaluate"));
  clear_->setEnabled(false);
  clear_->setAutoDefault(true);
  auto* answer_layout = new QHBoxLayout(answerbox);
  answer_layout->addWidget(answer_, 1);
  answer_layout->addWidget(solve_);
  answer_layout->addWidget(clear_);

  bar_ = new QProgressBar(this);
  bar_->setObjectName(QStringLiteral("bar"));
  bar_->setOrientation(Qt::Horizontal);
  bar_->setTextVisible(false);
  // Hidden until a caller shows it, so the bar takes no room while no run is going on.
  bar_->hide();

  auto* solutionbox = new QGroupBox(QStringLiteral("Solution"), this);
  solutionbox->setObjectName(QStringLiteral("solutionbox"));
  solution_ = new QPlainTextEdit(solutionbox);
  solution_->setObjectName(QStringLiteral("solution"));
  solution_->setReadOnly(true);
  solution_->setLineWrapMode(QPlainTextEdit::NoWrap);
  solution_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  solution_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  auto* solution_layout = new QVBoxLayout(solutionbox);
  solution_layout->addWidget(solution_);
  // A fixed height keeps this box from growing with the panel. ShrinkSolution reads it back as
  // maximumHeight, so the box starts at 127.
  solutionbox->setFixedHeight(127);
  solutionbox_ = solutionbox;

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(answerbox);
  layout->addWidget(bar_);
  layout->addWidget(solutionbox);
}

int AnswerPanel::ShrinkSolution(int by) {
  const int before = solutionbox_->maximumHeight();
  // The group's own least height still shows a step line with its scroll bars.
  const int least = std::min(solutionbox_->minimumSizeHint().height(), before);
  // Example: before 127, by 50 and a least height of 90 give max(90, 77) = 90, so 37 is returned.
  // A negative by counts as 0, and least is capped at before, so the box never grows.
  const int after = std::max(least, before - std::max(by, 0));
  solutionbox_->setFixedHeight(after);
  return before - after;
}

}  // namespace quorvex
