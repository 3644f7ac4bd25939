#include "look.h"

#include <QFontDatabase>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QWidget>
#include <qdrawutil.h>

namespace look {

namespace {

// "MS Sans Serif" is a Windows bitmap face; these scalable faces come closest in weight and
// width, the first that is installed wins.
QStringList gameFamilies()
{
    return {QStringLiteral("DejaVu Sans"), QStringLiteral("Microsoft Sans Serif"),
            QStringLiteral("Arial"), QStringLiteral("Liberation Sans")};
}

// The winner, found once: the first font that names the whole list takes the font system a
// third of a millisecond longer to open than one that names the installed family alone.
QString installedGameFamily()
{
    static const QString family = [] {
        for (const QString &name : gameFamilies()) {
            if (QFontDatabase::hasFamily(name))
                return name;
        }
        return QString();
    }();
    return family;
}

} // namespace

QFont gameFont(qreal points, bool bold)
{
    QFont font;
    const QString family = installedGameFamily();
    if (family.isEmpty())
        font.setFamilies(gameFamilies());
    else
        font.setFamily(family);
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

namespace {

// The classic window system's edge shades, whatever the style's own palette says.
QPalette edgePalette(QPalette palette)
{
    palette.setColor(QPalette::Dark, QColor(128, 128, 128));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::Light, Qt::white);
    palette.setColor(QPalette::Midlight, kLightGrey);
    return palette;
}

} // namespace

void drawSunkenEdge(QPainter &painter, const QRect &rect)
{
    static const QPalette palette = edgePalette(QPalette());
    qDrawWinPanel(&painter, rect, palette, true);
}

QLabel *addLabel(QWidget *parent, const QString &name, const QRect &rect, const QString &text,
                 Qt::Alignment alignment, Border border)
{
    auto *label = new QLabel(parent);
    setUpLabel(label, name, rect, text, alignment, border);
    return label;
}

void setUpLabel(QLabel *label, const QString &name, const QRect &rect, const QString &text,
                Qt::Alignment alignment, Border border)
{
    label->setObjectName(name);
    label->setGeometry(rect);
    // A caption never changes its size: a new text then asks the table for no new layout.
    label->setFixedSize(rect.size());
    label->setTextFormat(Qt::PlainText);
    // A caption is drawn from the top of the label, as the window system's labels do.
    label->setAlignment(alignment | Qt::AlignTop);
    // The text starts right inside the edge, without the extra indent Qt gives framed labels.
    label->setIndent(0);
    label->setPalette(edgePalette(label->palette()));
    if (border == Border::Sunken)
        label->setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    label->setText(text);
    label->setAccessibleName(text);
}

void paintLabel(QLabel *label, const QColor &text, const QColor &background)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Window, background);
    label->setPalette(palette);
    label->setAutoFillBackground(true);
}

QWidget *addLine(QWidget *parent, const QString &name, const QRect &rect, const QColor &colour)
{
    auto *line = new QWidget(parent);
    line->setObjectName(name);
    line->setGeometry(rect);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, colour);
    line->setPalette(palette);
    line->setAutoFillBackground(true);
    return line;
}

} // namespace look
