/*
 * Draws a label's text cut to its width with a trailing ellipsis, and shows the whole text as a
 * tooltip only while it is cut. The size hints let layouts squeeze the label down to the ellipsis,
 * so long text never widens the window. A separate event filter gives line edits the same hover
 * tooltip without changing how they draw.
 */
#include "ui/widgets/elided_label.h"

#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QToolTip>
#include <algorithm>

namespace quorvex {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// The label may shrink until only the ellipsis fits, so a long text never holds its window wide.
QSize ElidedLabel::minimumSizeHint() const {
  return QSize(fontMetrics().horizontalAdvance(QStringLiteral("...")),
               QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
  // Never more than a screenful, whatever the text.
  const QSize full = QLabel::sizeHint();
  return QSize(std::min(full.width(), 400), full.height());
}

bool ElidedLabel::Elided() const {
  // Uses the same full-text width and contents rect as paintEvent, so the tooltip appears exactly
  // when the painted text is cut.
  return fontMetrics().horizontalAdvance(text()) > contentsRect().width();
}

void ElidedLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect area = contentsRect();
  const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
  style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(),
                        shown, foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
  // A tooltip set by the caller wins; QLabel shows it as usual.
  if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (Elided()) {
      QToolTip::showText(help->globalPos(), text(), this);
    } else {
      // Hides a tip left from when the text was cut but now fits.
      QToolTip::hideText();
    }
    // Consumed, so QLabel does not show its own tooltip.
    return true;
  }
  return QLabel::event(event);
}

namespace {

class FullTextTip : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr || event->type() != QEvent::ToolTip) return false;
    const QString text = box->text();
    // Room for the text: the box less its frame and the text margins.
    const int room = box->contentsRect().width() - 8;
    if (!text.isEmpty() && box->fontMetrics().horizontalAdvance(text) > room) {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, box);
      return true;
    }
    return false;
  }
};

}  // namespace

// The filter is parented to the box and is deleted with it.
void ShowFullTextOnHover(QLineEdit* box) { box->installEventFilter(new FullTextTip(box)); }

}  // namespace quorvex
