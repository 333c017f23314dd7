#include "ui/widgets/answer_announcer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QString>

namespace quorvex {

void ShowAnswer(QLineEdit* box, const QString& text) {
  // Some versions of Qt tell an unchanged text again and some do not; emptied first, the box
  // reports each answer as one insertion, so a repeated answer is told exactly once.
  if (box->text() == text) box->clear();
  box->setText(text);
  box->setCursorPosition(0);
}

void MakeAnswerBoxReadable(QLineEdit* box) {
  box->setReadOnly(true);
  box->setFocusPolicy(Qt::StrongFocus);
  if (box->accessibleName().isEmpty()) box->setAccessibleName(QStringLiteral("Answer"));
}

namespace {

QAccessibleInterface* RoleFor(const QString& class_name, QObject* object) {
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget == nullptr) return nullptr;
  if (class_name == QLatin1String("quorvex::LinkLabel")) {
    return new QAccessibleWidget(widget, QAccessible::Link);
  }
  if (class_name == QLatin1String("quorvex::SimpleModeWindow")) {
    return new QAccessibleWidget(widget, QAccessible::Window);
  }
  return nullptr;
}

}  // namespace

void InstallAccessibleRoles() {
  static const bool installed = [] {
    QAccessible::installFactory(&RoleFor);
    return true;
  }();
  (void)installed;
}

}  // namespace quorvex
