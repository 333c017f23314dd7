#pragma once

class QLineEdit;
class QString;

namespace quorvex {

// Shows an answer or message in a read-only answer box, from its start, and tells assistive
// technology about it once every time, also when it is the same answer as before.
void ShowAnswer(QLineEdit* box, const QString& text);

// Makes a read-only answer box reachable by Tab, so a keyboard user can move through an answer
// longer than the box, and gives it the name a reader says.
void MakeAnswerBoxReadable(QLineEdit* box);

// Roles a reader needs that Qt does not give: the text links are links and a plain top-level
// widget is a window (not a filler). Safe to call more than once.
void InstallAccessibleRoles();

}  // namespace quorvex
