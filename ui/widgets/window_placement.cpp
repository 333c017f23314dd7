/*
 * Positions top-level windows. CentreOn centres a window on a visible widget's frame, or on its
 * screen's free area, then passes it to FitOnScreen. FitOnScreen shrinks and shifts the frame to
 * lie inside that area.
 */
#include "ui/widgets/window_placement.h"

#include <QScreen>

namespace quorvex {

void CentreOn(QWidget* window, const QWidget* over) {
  QRect area;
  if (over != nullptr && over->isVisible()) {
    area = over->frameGeometry();
  } else if (QScreen* screen = window->screen()) {
    area = screen->availableGeometry();
  } else {
    return;
  }
  // Sizing comes first so the frame centred below already has its final size.
  window->adjustSize();
  QRect frame = window->frameGeometry();
  frame.moveCenter(area.center());
  window->move(frame.topLeft());
  FitOnScreen(window);
}

void FitOnScreen(QWidget* window) {
  const QScreen* screen = window->screen();
  if (screen == nullptr || window->isMaximized()) return;
  const QRect free = screen->availableGeometry();
  const QRect frame = window->frameGeometry();
  // The frame's extra over the client size; subtracting it makes the whole frame fit. With
  // 1920x1040 free and a 2x30 border, the client gets at most 1918x1010.
  const QSize border = frame.size() - window->size();
  const QSize fitted = window->size().boundedTo(free.size() - border);
  // The minimum size still wins, so such a window can stay larger than the screen.
  if (fitted != window->size()) window->resize(fitted.expandedTo(window->minimumSize()));
  QRect placed = window->frameGeometry();
  // Right and bottom are corrected before left and top, so a frame larger than the area keeps its
  // top-left corner, and its title bar, on screen.
  if (placed.right() > free.right()) placed.moveRight(free.right());
  if (placed.bottom() > free.bottom()) placed.moveBottom(free.bottom());
  if (placed.left() < free.left()) placed.moveLeft(free.left());
  if (placed.top() < free.top()) placed.moveTop(free.top());
  if (placed.topLeft() != window->frameGeometry().topLeft()) window->move(placed.topLeft());
}

}  // namespace quorvex
