#pragma once

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QPainter;
class QWidget;

// The colours, fonts, edges and plain elements shared by the game's windows. Every position and
// size is in logical pixels of the 96-dpi layout.
namespace look {

inline constexpr QColor kTableGreen {0, 128, 0};
inline constexpr QColor kBrightGreen {0, 192, 0}; // the level label and the two lines
inline constexpr QColor kDarkGreen {0, 64, 0}; // the "Level" heading
inline constexpr QColor kLightGrey {192, 192, 192};

// Width of the window system's 3-D sunken edge on each side of an element.
inline constexpr int kSunkenEdge = 2;

// The game's sans-serif face at a point size (8.25 is the windows' ordinary text).
QFont gameFont(qreal points, bool bold = false);

// Draws the 3-D sunken edge, kSunkenEdge pixels wide, just inside rect.
void drawSunkenEdge(QPainter &painter, const QRect &rect);

enum class Border { None, Sunken };

// A text label at rect, showing its text unchanged (plain text, no mnemonics); the text is also
// its accessible name.
QLabel *addLabel(QWidget *parent, const QString &name, const QRect &rect, const QString &text,
                 Qt::Alignment alignment, Border border);
// The same for a label already made, of QLabel or a class of its own.
void setUpLabel(QLabel *label, const QString &name, const QRect &rect, const QString &text,
                Qt::Alignment alignment, Border border);
// Gives a label its own text and background colours.
void paintLabel(QLabel *label, const QColor &text, const QColor &background);

// A straight line drawn as a filled strip of the given rect.
QWidget *addLine(QWidget *parent, const QString &name, const QRect &rect, const QColor &colour);

} // namespace look
