#include "ui/widgets/press_on_enter.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QObject>
#include <QPushButton>

namespace quorvex {
namespace {

class EnterPresser : public QObject {
 public:
  explicit EnterPresser(QAbstractButton* button) : QObject(button), button_(button) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_ || event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!enter || !plain) return false;
    // A disabled button cannot hold the focus; the key is still not the window's to take.
    if (button_->isEnabled()) button_->click();
    return true;
  }

 private:
  QAbstractButton* button_;
};

// Watches the button, not the dialog: it is shown and hidden with its dialog, also when it was
// made before it joined the dialog.
class DefaultKeeper : public QObject {
 public:
  explicit DefaultKeeper(QPushButton* button) : QObject(button), button_(button) {
    button->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != button_) return false;
    if (event->type() == QEvent::Hide) {
      // The dialog gives its last focused control the focus again when it opens, and a push
      // button that gets it becomes the default; so none keeps it.
      auto* focused = qobject_cast<QPushButton*>(button_->window()->focusWidget());
      if (focused != nullptr && focused->autoDefault()) focused->clearFocus();
    } else if (event->type() == QEvent::Show) {
      button_->setDefault(true);
    }
    return false;
  }

 private:
  QPushButton* button_;
};

}  // namespace

void PressOnEnter(QAbstractButton* button) { button->installEventFilter(new EnterPresser(button)); }

void KeepDefaultButton(QPushButton* button) {
  button->setDefault(true);
  new DefaultKeeper(button);
}

}  // namespace quorvex
