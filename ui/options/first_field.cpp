/*
 * Finds the first control a user would type into, following a window's Tab order, and gives it the
 * focus. FirstField walks the circular focus chain from the window. It skips widgets of other
 * windows, hidden or disabled widgets, widgets without Tab focus and widgets with a focus proxy.
 * IsField then rejects tab bars and push-style buttons, but keeps check boxes, radio buttons and
 * any other widget.
 */
#include "ui/options/first_field.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QTabBar>
#include <QWidget>

namespace quorvex {
namespace {

bool IsField(const QWidget* widget) {
  if (qobject_cast<const QTabBar*>(widget) != nullptr) return false;
  if (qobject_cast<const QAbstractButton*>(widget) != nullptr) {
    return qobject_cast<const QCheckBox*>(widget) != nullptr ||
           qobject_cast<const QRadioButton*>(widget) != nullptr;
  }
  return true;
}

}  // namespace

QWidget* FirstField(QWidget* window) {
  if (window == nullptr) return nullptr;
  // The focus chain is circular and starts at the window itself.
  for (QWidget* widget = window->nextInFocusChain(); widget != window;
       widget = widget->nextInFocusChain()) {
    if (widget->window() != window) continue;
    if (!widget->isVisibleTo(window) || !widget->isEnabled()) continue;
    if ((widget->focusPolicy() & Qt::TabFocus) == 0) continue;
    if (widget->focusProxy() != nullptr) continue;
    if (IsField(widget)) return widget;
  }
  return nullptr;
}

void FocusFirstField(QWidget* window) {
  if (QWidget* field = FirstField(window)) field->setFocus(Qt::TabFocusReason);
}

}  // namespace quorvex
