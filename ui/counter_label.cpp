#include "counter_label.h"

#include <QEvent>
#include <QImage>
#include <QPainter>

void CounterLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // The density of what is painted on: the screen's, or another where the table is rendered
    // into a picture (which the painter then scales to).
    const qreal ratio = painter.deviceTransform().m11();
    if (ratio != drawnRatio_ || size() != drawnSize_) {
        drawn_.clear();
        drawnRatio_ = ratio;
        drawnSize_ = size();
    }
    auto drawn = drawn_.constFind(text());
    if (drawn == drawn_.constEnd())
        drawn = drawn_.insert(text(), drawnText(ratio));
    painter.drawPixmap(0, 0, *drawn);
}

QPixmap CounterLabel::drawnText(qreal ratio)
{
    // A plain label of the same look draws the text once, background and edge included; a
    // widget cannot render itself while it paints. It is made on the first number drawn.
    if (!drawer_)
        drawer_ = std::make_unique<QLabel>();
    QLabel &drawer = *drawer_;
    drawer.setFont(font());
    drawer.setPalette(palette());
    drawer.setAutoFillBackground(autoFillBackground());
    drawer.setFrameStyle(frameStyle());
    drawer.setLineWidth(lineWidth());
    drawer.setMidLineWidth(midLineWidth());
    drawer.setContentsMargins(contentsMargins());
    drawer.setMargin(margin());
    drawer.setIndent(indent());
    drawer.setAlignment(alignment());
    drawer.setLayoutDirection(layoutDirection());
    drawer.setTextFormat(textFormat());
    drawer.setText(text());
    drawer.resize(size());
    QImage picture(size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    drawer.render(&picture, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    return QPixmap::fromImage(std::move(picture));
}

void CounterLabel::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::PaletteChange:
    case QEvent::StyleChange:
        drawn_.clear();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
}
