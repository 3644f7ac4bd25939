#pragma once

#include <functional>

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The top-left corner of a window's frame of the given size, centred over `over` and then moved
// into `available` as far as it fits. A frame larger than `available` keeps its top-left corner
// inside it, so that the title bar and the menus stay within reach.
QPoint centredFramePosition(const QRect &available, const QRect &over, const QSize &frame);

// Centres the frame of the top-level `window` over the rectangle that `over` gives, within the
// available area of the screen that holds that rectangle's centre: now, and again when the
// window first appears. Where the window system adds the frame only as it maps the window
// (X11), its size is known only then; until then the frame of `framedLike`, a window already on
// the screen, stands in for it.
void centreFrame(QWidget *window, std::function<QRect()> over, const QWidget *framedLike = nullptr);
