#include "card_picture.h"

#include "look.h"

#include <QMouseEvent>
#include <QPainter>

CardPicture::CardPicture(QWidget *parent) : QWidget(parent)
{
    // Every pixel is painted below, so the window system need not clear the element first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CardPicture::setPicture(const QPixmap &picture)
{
    // A column closing up sets many slots to the picture they already show (mostly none): the
    // shared pixmap's key spares those slots a repaint. Null pixmaps all have the key 0.
    if (picture_.cacheKey() == picture.cacheKey())
        return;
    picture_ = picture;
    update();
}

void CardPicture::setSunkenBorder(bool sunken)
{
    if (sunken_ == sunken)
        return;
    sunken_ = sunken;
    update();
}

void CardPicture::setBackground(const QColor &colour)
{
    background_ = colour;
    update();
}

void CardPicture::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), background_);
    const int inset = sunken_ ? look::kSunkenEdge : 0;
    if (!picture_.isNull())
        painter.drawPixmap(inset, inset, picture_);
    if (sunken_)
        look::drawSunkenEdge(painter, rect());
}

void CardPicture::mousePressEvent(QMouseEvent *event)
{
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

void CardPicture::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click)
        emit clicked();
}
