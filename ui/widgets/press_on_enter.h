#pragma once

class QAbstractButton;
class QPushButton;

namespace quorvex {

// Enter and Return on the focused button click it, as they do on a dialog's push buttons; a
// tool button otherwise lets the key through to whatever default the window has.
void PressOnEnter(QAbstractButton* button);

// Makes button its dialog's default button again each time the dialog opens. A push button that
// had the focus when its dialog closed would otherwise be the default again, and Enter typed in
// a field of the reopened dialog would press it (Cancel instead of OK).
void KeepDefaultButton(QPushButton* button);

}  // namespace quorvex
