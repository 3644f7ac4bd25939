// The reading of a screenshot that the display checks rely on: it must name exactly the cards the
// table shows, and refuse a screen where the table's cards are not drawn as the game draws them.
#include "look.h"
#include "screen_check.h"
#include "table_elements.h"
#include "table_window_fixture.h"

#include <QPainter>
#include <QTest>

namespace {

// A screen with the window's picture somewhere on it, on a dark desktop.
QImage onScreen(const QImage &window, QPoint at)
{
    QImage screen(900, 700, QImage::Format_RGB32);
    screen.fill(QColor(40, 40, 48));
    QPainter(&screen).drawImage(at, window);
    return screen;
}

int face(Card card)
{
    return card.isCard() ? card.face() : ScreenCheck::kEmpty;
}

} // namespace

class TestScreenCheck : public QObject {
    Q_OBJECT

private:
    TableWindowFixture f;

    QImage tableShot()
    {
        f.window->show();
        return f.window->grab().toImage();
    }

    // The table as a screen of the given density shows it. (Below a menu bar of an odd height
    // the table would lie half a pixel off the screen's pixels; the menu bars of Windows are 22
    // points high and put it on them.)
    QImage tableShotAt(qreal ratio)
    {
        f.window->show();
        QWidget *table = f.window->centralWidget();
        QImage shot((QSizeF(table->size()) * ratio).toSize(), QImage::Format_RGB32);
        shot.setDevicePixelRatio(ratio);
        table->render(&shot);
        shot.setDevicePixelRatio(1);
        return shot;
    }

    // The reading names every front card and both centre cards the table holds.
    void readsTheTable(const ScreenCheck &check)
    {
        for (int slot = 0; slot < 5; ++slot) {
            const auto cell = static_cast<std::size_t>(slot);
            QCOMPARE(check.redFront[cell], face(f.table().RedLayout()[slot]));
            QCOMPARE(check.blueFront[cell], face(f.table().BlueLayout()[slot]));
        }
        QCOMPARE(check.left, face(f.table().LeftCard()));
        QCOMPARE(check.right, face(f.table().RightCard()));
    }

private slots:
    void init()
    {
        f.create(1);
        // The table is read after the first spit: both tableaus and both centre piles show cards.
        f.table().SpitCards();
    }
    void cleanup() { f.destroy(); }

    void readsTheCardsTheTableHolds()
    {
        const QPoint at(37, 61);
        const ScreenCheck check = checkScreen(onScreen(tableShot(), at));
        QVERIFY2(check.passed(), qPrintable(check.describe()));
        QCOMPARE(check.scale, 1.0);
        QVERIFY(check.origin.x() == at.x());
        readsTheTable(check);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(!check.spitBar, "the spit hid the Spit bar");
    }

    void readsThePlayersCardsUnderTheSpitBar()
    {
        f.destroy();
        f.create(1); // dealt, not yet spat: the Spit bar lies over the player's front cards
        const ScreenCheck check = checkScreen(onScreen(tableShot(), {5, 5}));
        QVERIFY2(check.passed(), qPrintable(check.describe()));
        QCOMPARE(check.blueFront[0], face(f.table().BlueLayout()[0]));
        QCOMPARE(check.left, ScreenCheck::kEmpty);
        QVERIFY2(check.spitBar, "the deal shows the Spit bar");
    }

    // At every common scale the table is read card for card. Above 100 % the game shows its
    // sharper pictures, scaled smoothly to the screen between 100 % and 200 %; its ordinary ones
    // enlarged are no table of the game's.
    void readsATableAtEachScale_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<qreal>("pictureRatio");
        QTest::addColumn<bool>("read");
        for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
            const int percent = qRound(scale * 100);
            QTest::newRow(
                qPrintable(QStringLiteral("%1 %, the pictures chosen for it").arg(percent)))
                << scale << scale << true;
            if (scale > 1)
                QTest::newRow(
                    qPrintable(QStringLiteral("%1 %, the ordinary pictures enlarged").arg(percent)))
                    << scale << qreal(1) << false;
        }
    }
    void readsATableAtEachScale()
    {
        QFETCH(qreal, scale);
        QFETCH(qreal, pictureRatio);
        QFETCH(bool, read);
        f.destroy();
        f.create(pictureRatio);
        f.table().SpitCards();
        const ScreenCheck check = checkScreen(onScreen(tableShotAt(scale), {3, 7}));
        QVERIFY2(check.passed() == read, qPrintable(check.describe()));
        if (!read)
            return;
        QCOMPARE(check.scale, scale);
        QCOMPARE(check.origin, QPoint(3, 7));
        readsTheTable(check);
    }

    void emptyColumnsReadAsTheBareTable()
    {
        f.putCard(Side::Blue, 2, 0, 0);
        const ScreenCheck check = checkScreen(onScreen(tableShot(), {0, 0}));
        QVERIFY2(check.passed(), qPrintable(check.describe()));
        QCOMPARE(check.blueFront[2], ScreenCheck::kEmpty);
    }

    // Screens that must fail: each spoils the table in one way.
    void refusesASpoiltTable_data()
    {
        QTest::addColumn<QString>("spoil");
        QTest::newRow("a window painted table green") << "green";
        QTest::newRow("no card drawn") << "no cards";
        QTest::newRow("one pixel of a card wrong") << "pixel";
        QTest::newRow("the same face twice") << "twice";
        QTest::newRow("the table drawn scaled") << "scaled";
    }
    void refusesASpoiltTable()
    {
        QFETCH(QString, spoil);
        QImage window = tableShot();
        const ScreenCheck good = checkScreen(onScreen(window, {0, 0}));
        QVERIFY(good.passed());
        const QPoint front = good.origin + slotPosition(Side::Blue, 0);
        if (spoil == "green") {
            window.fill(look::kTableGreen);
        } else if (spoil == "no cards") {
            QPainter painter(&window);
            for (int slot = 0; slot < 5; ++slot)
                for (Side side : {Side::Red, Side::Blue})
                    painter.fillRect(QRect(good.origin + slotPosition(side, slot), QSize(72, 96)),
                                     look::kTableGreen);
            painter.fillRect(QRect(good.origin + QPoint(144, 136), QSize(152, 96)),
                             look::kTableGreen);
        } else if (spoil == "pixel") {
            window.setPixel(front + QPoint(40, 50), qRgb(1, 2, 3));
        } else if (spoil == "twice") {
            const QImage card = window.copy(QRect(front, QSize(72, 96)));
            QPainter(&window).drawImage(good.origin + slotPosition(Side::Blue, 1), card);
        } else if (spoil == "scaled") {
            window = window.scaled(window.size() * 5 / 4);
        }
        const ScreenCheck check = checkScreen(onScreen(window, {0, 0}));
        QVERIFY2(!check.passed(), qPrintable(check.describe()));
    }
};

QTEST_MAIN(TestScreenCheck)
#include "tst_screen_check.moc"
