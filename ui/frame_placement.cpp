/*
 * Positions a window in two passes through one shared closure. centreFrame runs the closure at
 * once with the best frame size known, then hands a copy to a FrameCentring, which waits for the
 * window's show and exposure events and runs it again. Each run asks for the target rectangle anew
 * and clamps each axis separately.
 */
#include "frame_placement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace {

// One axis: centred over [start, start + length), then kept inside [first, first + room).
int place(int start, int length, int first, int room, int frame)
{
    // With start 1700, length 300, frame 400, first 0 and room 1920, centred is 1650 and the far
    // limit 1520, so 1520 wins. The outer max makes the near edge win when the frame exceeds the
    // room.
    const int centred = start + (length - frame) / 2;
    return std::max(first, std::min(centred, first + room - frame));
}

QMargins marginsOf(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
            frame.bottom() - inner.bottom()};
}

// Places the window once more on its first exposure, when its frame is known, then goes.
class FrameCentring : public QObject {
public:
    FrameCentring(QWidget *window, std::function<void()> centre)
        : QObject(window), window_(window), centre_(std::move(centre))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The platform window exists from the show event on; the frame from its exposure on.
        if (watched == window_ && event->type() == QEvent::Show && window_->windowHandle())
            window_->windowHandle()->installEventFilter(this);
        else if (watched != window_ && event->type() == QEvent::Expose
                 && window_->windowHandle()->isExposed()) {
            centre_();
            // Deferred, because this object is still inside its own event filter; its destruction
            // also removes both filters.
            deleteLater();
        }
        return false;
    }

private:
    QWidget *window_;
    std::function<void()> centre_;
};

} // namespace

QPoint centredFramePosition(const QRect &available, const QRect &over, const QSize &frame)
{
    return {place(over.x(), over.width(), available.x(), available.width(), frame.width()),
            place(over.y(), over.height(), available.y(), available.height(), frame.height())};
}

void centreFrame(QWidget *window, std::function<QRect()> over, const QWidget *framedLike)
{
    // Becomes null if that window is destroyed before the second pass.
    QPointer<const QWidget> stand(framedLike);
    const auto centre = [window, over = std::move(over), stand] {
        const QRect target = over();
        const QScreen *screen = QGuiApplication::screenAt(target.center());
        if (!screen)
            screen = window->screen();
        if (!screen)
            return;
        QSize frame = window->frameGeometry().size();
        // A visible window skips this, so the second pass uses its own frame.
        if (!window->isVisible() && frame == window->size() && stand)
            frame = frame.grownBy(marginsOf(stand));
        window->move(centredFramePosition(screen->availableGeometry(), target, frame));
    };
    centre();
    new FrameCentring(window, centre);
}
