#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QStringView>

namespace picgen {

// Letters are stroked skeletons of our own, so no picture depends on the fonts a machine has.
struct TextStyle {
    qreal height = 10; // of the ink of a capital, stroke included
    qreal weight = 0.18; // stroke width relative to the capital height
    qreal tracking = 0.12; // extra gap between letters relative to the capital height
    qreal widthScale = 1.0; // narrows the letters without thinning the vertical strokes
};

// The outline of the text with the top left of its ink at the origin; fill it.
QPainterPath textPath(QStringView text, const TextStyle &style);

// The same outline moved so that the middle of its ink lies on centre.
QPainterPath centredTextPath(QStringView text, const TextStyle &style, QPointF centre);

} // namespace picgen
