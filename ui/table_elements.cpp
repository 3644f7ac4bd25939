#include "table_elements.h"

#include "card_picture.h"
#include "counter_label.h"
#include "draw_pile.h"
#include "look.h"
#include "picture_button.h"

#include <cassert>
#include <cstddef>

#include <QApplication>
#include <QLabel>
#include <QWidget>

namespace {

constexpr QSize kSlotSize {73, 97};

std::size_t at(int index)
{
    return static_cast<std::size_t>(index);
}

QString indexed(const char *name, int index)
{
    return QLatin1String(name) + u'_' + QString::number(index);
}

CardPicture *addPicture(QWidget *table, const QString &name, const QRect &rect)
{
    auto *picture = new CardPicture(table);
    picture->setObjectName(name);
    picture->setGeometry(rect);
    picture->setBackground(look::kTableGreen);
    // Created with the sunken edge; the game takes it off the card pictures when it starts.
    picture->setSunkenBorder(true);
    return picture;
}

void addLabels(TableElements &e)
{
    using look::Border;
    QWidget *table = e.table;
    // Where they overlap, the level lies over its heading: the heading comes first.
    e.label2 = look::addLabel(table, QStringLiteral("Label2"), {48, 204, 57, 17},
                              QStringLiteral("Level"), Qt::AlignHCenter, Border::None);
    e.label2->setFont(look::gameFont(8.25, true));
    look::paintLabel(e.label2, look::kDarkGreen, look::kTableGreen);
    e.label2->setAccessibleDescription(QStringLiteral("Heading of the level"));

    e.lblLevel = look::addLabel(table, QStringLiteral("lblLevel"), {8, 216, 97, 17},
                                QStringLiteral("1"), Qt::AlignHCenter, Border::Sunken);
    e.lblLevel->setFont(look::gameFont(8.25, true));
    look::paintLabel(e.lblLevel, look::kBrightGreen, look::kTableGreen);
    e.lblLevel->setAccessibleDescription(QStringLiteral("Level and the computer's interval"));

    // Each pile counter is aligned towards its pile. A computer's move changes a counter as
    // often as it changes a card: the counters lay each number out once and keep it.
    e.lscorex = new CounterLabel(table);
    look::setUpLabel(e.lscorex, QStringLiteral("lscorex"), {104, 140, 33, 33}, QStringLiteral("0"),
                     Qt::AlignRight, Border::Sunken);
    e.rscorex = new CounterLabel(table);
    look::setUpLabel(e.rscorex, QStringLiteral("rscorex"), {304, 140, 33, 33}, QStringLiteral("0"),
                     Qt::AlignLeft, Border::Sunken);
    for (QLabel *counter : {e.lscorex, e.rscorex}) {
        QFont font = look::gameFont(18, true);
        // The bitmap face fitted two digits into the 29 pixels inside the edge; the scalable
        // faces need their narrower cut for that.
        font.setStretch(QFont::SemiCondensed);
        counter->setFont(font);
        look::paintLabel(counter, Qt::black, Qt::white);
    }
    e.lscorex->setAccessibleDescription(QStringLiteral("Cards played on the left pile"));
    e.rscorex->setAccessibleDescription(QStringLiteral("Cards played on the right pile"));

    // Beyond the 574 x 374 table: seen only when the player enlarges the window.
    e.label1 = look::addLabel(table, QStringLiteral("Label1"), {456, 432, 25, 25},
                              QStringLiteral("Level:"), Qt::AlignLeft, Border::None);
    e.label1->setFont(look::gameFont(12, true));
    e.label1->setAccessibleDescription(QStringLiteral("Level heading beyond the table"));
    e.redTotal = look::addLabel(table, QStringLiteral("RedTotal"), {640, 160, 49, 41}, {},
                                Qt::AlignLeft, Border::Sunken);
    e.blueTotal = look::addLabel(table, QStringLiteral("BlueTotal"), {640, 368, 49, 41}, {},
                                 Qt::AlignLeft, Border::Sunken);
    // The only captions in the table's plain face. The pictures draw no text, so the table itself
    // keeps the application's font, and the first paint opens no face that it does not draw.
    const QFont plain = look::gameFont(8.25);
    e.redTotal->setFont(plain);
    e.blueTotal->setFont(plain);
    // These three keep the system's label colours rather than the table's green.
    const QPalette system = QApplication::palette(e.label1);
    for (QLabel *label : {e.label1, e.redTotal, e.blueTotal})
        look::paintLabel(label, system.color(QPalette::WindowText), system.color(QPalette::Window));
    e.redTotal->setAccessibleDescription(
        QStringLiteral("Cards in the computer's draw pile at the end of the round"));
    e.blueTotal->setAccessibleDescription(
        QStringLiteral("Cards in your draw pile at the end of the round"));
}

} // namespace

QPoint slotPosition(Side side, int slot)
{
    const int x = 8 + 88 * Tableau::columnOf(slot);
    const int step = 8 * Tableau::depthOf(slot);
    return {x, side == Side::Red ? 32 - step : 244 + step};
}

CardPicture *TableElements::tableauImage(Side side, int slot) const
{
    return (side == Side::Red ? redImage : blueImage).at(at(slot));
}

DrawPileStack *TableElements::drawPile(Side side) const
{
    return side == Side::Red ? rDeckImage : bDeckImage;
}

TableElements buildTable(QWidget *table, const QPixmap &cardBack, const QPixmap &spitFace)
{
    TableElements e;
    e.table = table;
    table->setObjectName(QStringLiteral("table"));
    QPalette palette = table->palette();
    palette.setColor(QPalette::Window, look::kTableGreen);
    table->setPalette(palette);
    table->setAutoFillBackground(true);

    // The lines and labels are painted on the table itself, beneath everything else.
    e.line1 = look::addLine(table, QStringLiteral("Line1"), {8, 132, 425, 2}, look::kBrightGreen);
    e.line2 = look::addLine(table, QStringLiteral("Line2"), {8, 240, 425, 2}, look::kBrightGreen);
    addLabels(e);

    // Deepest slots first, so that in every column a card lies over the ones behind it.
    for (int slot = TableElements::kSlots - 1; slot >= 0; --slot) {
        for (Side side : {Side::Red, Side::Blue}) {
            const char *name = side == Side::Red ? "RedImage" : "BlueImage";
            auto *picture =
                addPicture(table, indexed(name, slot), QRect(slotPosition(side, slot), kSlotSize));
            (side == Side::Red ? e.redImage : e.blueImage)[at(slot)] = picture;
        }
    }
    e.flumoLeftImage =
        addPicture(table, QStringLiteral("FlumoLeftImage"), QRect({144, 136}, kSlotSize));
    e.flumoRightImage =
        addPicture(table, QStringLiteral("FlumoRightImage"), QRect({224, 136}, kSlotSize));

    // The stacks, the player's over the computer's where both reach the centre band.
    e.rDeckImage = new DrawPileStack(Side::Red, cardBack, table);
    e.bDeckImage = new DrawPileStack(Side::Blue, cardBack, table);

    e.spitACard = new PictureButton(table);
    e.spitACard->setObjectName(QStringLiteral("SpitACard"));
    e.spitACard->setGeometry(8, 228, 425, 17);
    e.spitACard->setPicture(spitFace);
    e.spitACard->setAccessibleName(QStringLiteral("Spit"));
    return e;
}
