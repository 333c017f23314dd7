#pragma once

class QWidget;

namespace quorvex {

// The first field of a window in its keyboard order: the first visible, enabled control that
// takes Tab focus and holds a value (a tab bar or a push button is not a field). nullptr when
// the window has none.
QWidget* FirstField(QWidget* window);

// Gives the first field the focus, so a dialog reopens where a user starts typing rather than
// on the control used last (an OK button there would make the next Enter save and close).
void FocusFirstField(QWidget* window);

}  // namespace quorvex
