#include "picture_button.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

PictureButton::PictureButton(QWidget *parent) : QAbstractButton(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureButton::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    update();
}

QSize PictureButton::sizeHint() const
{
    return picture_.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().button());
    const int sink = isDown() ? 1 : 0;
    if (!picture_.isNull())
        painter.drawPixmap(sink, sink, picture_);
    if (hasFocus()) {
        // A dotted frame, as a focused button shows it, inside the picture's edge.
        painter.setPen(QPen(palette().windowText().color(), 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}

void PictureButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses a focused push button on every desktop, as Space does; the toolkit's plain
    // button leaves it to dialogs.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->accept();
        if (!event->isAutoRepeat())
            click();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The toolkit treats the second press of a double-click as a press; the first press and
    // release were the one click.
    event->accept();
}

void PictureButton::hideEvent(QHideEvent *event)
{
    // The toolkit passes the focus on from a widget being hidden only to another one that takes
    // the focus; where there is none, the hidden button would keep it and go on taking keys.
    // A window being minimised hides its widgets only for the while.
    if (!event->spontaneous() && window()->focusWidget() == this)
        clearFocus();
    QAbstractButton::hideEvent(event);
}
