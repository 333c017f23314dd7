#include "ui/widgets/hidden_window_silencer.h"

#include <QAccessible>
#include <QWidget>

namespace quorvex {
namespace {

// The handler that was installed before ours. Qt's hook is a plain function pointer, so this
// cannot live in the silencer itself.
QAccessible::UpdateHandler& Previous() {
  static QAccessible::UpdateHandler previous = nullptr;
  return previous;
}

bool Speaks(QAccessible::Event type) {
  switch (type) {
    case QAccessible::Focus:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::Selection:
    case QAccessible::SelectionAdd:
    case QAccessible::SelectionRemove:
    case QAccessible::SelectionWithin:
    case QAccessible::ValueChanged:
      return true;
    default:
      return false;
  }
}

bool InHiddenWindow(const QObject* object) {
  const auto* widget = qobject_cast<const QWidget*>(object);
  return widget != nullptr && !widget->window()->isVisible();
}

void Filter(QAccessibleEvent* event) {
  if (Speaks(event->type()) && InHiddenWindow(event->object())) return;
  if (const QAccessible::UpdateHandler previous = Previous()) {
    previous(event);
    return;
  }
  // Qt hands an event to the platform only while no handler is installed.
  QAccessible::installUpdateHandler(nullptr);
  QAccessible::updateAccessibility(event);
  QAccessible::installUpdateHandler(&Filter);
}

}  // namespace

HiddenWindowSilencer::HiddenWindowSilencer() {
  const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(&Filter);
  if (current == &Filter) return;  // an outer silencer is at work
  Previous() = current;
  installed_ = true;
}

HiddenWindowSilencer::~HiddenWindowSilencer() {
  if (!installed_) return;
  QAccessible::installUpdateHandler(Previous());
  Previous() = nullptr;
}

}  // namespace quorvex
