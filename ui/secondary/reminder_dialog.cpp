/*
 * Builds the reminder a graph run shows after a long calculation: a question icon, the
 * kLongRunReminder text in a "Reminder" group, and Continue and Stop buttons. Ask clears stopped_,
 * runs the dialog modally and reports the result. Only stopClick sets stopped_, so Continue,
 * Escape and the title bar's close button all let the run go on.
 */
#include "ui/secondary/reminder_dialog.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "common/messages.h"
#include "ui/widgets/accessible_names.h"
#include "ui/widgets/press_on_enter.h"
#include "ui/widgets/text_convert.h"

namespace quorvex {

ReminderDialog::ReminderDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("TForm11"));
  setWindowTitle(QStringLiteral("Quorvex"));
  // A title bar with a close button only, with no minimise or maximise buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowCloseButtonHint);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("icon"));
  icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, this).pixmap(32));
  icon->setFixedSize(32, 32);

  auto* group = new QGroupBox(QStringLiteral("Reminder"), this);
  group->setObjectName(QStringLiteral("reminder"));
  auto* text = new QLabel(ToQString(MessageTemplate(MessageKind::kLongRunReminder)), group);
  text->setObjectName(QStringLiteral("text"));
  text->setWordWrap(true);
  // Word wrap without a minimum width could squeeze the text into a narrow, tall column.
  text->setMinimumWidth(300);
  auto* group_layout = new QVBoxLayout(group);
  group_layout->addWidget(text);

  continue2_ = new QPushButton(QStringLiteral("Continue"), this);
  continue2_->setObjectName(QStringLiteral("continue2"));
  continue2_->setToolTip(QStringLiteral("Continue the requested operation"));
  KeepDefaultButton(continue2_);
  stop_ = new QPushButton(QStringLiteral("Stop"), this);
  stop_->setObjectName(QStringLiteral("stop"));
  stop_->setToolTip(QStringLiteral("Stop the requested operation immediately"));

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addWidget(group, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(continue2_);
  buttons->addWidget(stop_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(buttons);
  // A fixed size that still fits the text in any font.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(continue2_, &QPushButton::clicked, this, &ReminderDialog::continue2Click);
  connect(stop_, &QPushButton::clicked, this, &ReminderDialog::stopClick);
  NameControls(this);
}

bool ReminderDialog::Ask() {
  // The host creates the dialog once and reuses it for every reminder, so the previous answer must
  // be cleared first.
  stopped_ = false;
  // Enter and Space then mean Continue unless the user moves the focus.
  continue2_->setFocus();
  exec();
  // The result of exec is ignored because Escape and closing also reject; only stopped_ tells Stop
  // apart from those.
  return !stopped_;
}

void ReminderDialog::continue2Click() { accept(); }

void ReminderDialog::stopClick() {
  stopped_ = true;
  reject();
}

}  // namespace quorvex
