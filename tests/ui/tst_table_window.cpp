// The table window: its elements, menus, timers and events, on a table dealt from a known deck.
#include "about_box.h"
#include "draw_pile.h"
#include "fake_system_info.h"
#include "message_catcher.h"
#include "picture_button.h"
#include "picture_paths.h"
#include "table_window_fixture.h"

#include <map>
#include <tuple>

#include <QAction>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWindow>

// Makes Side usable as a column type of a data table: stackLooksAsItsBackPictures_data() adds a
// Side column and the test fetches it under the same type. It stands ahead of the class because
// the declaration has to come before the first use of the type in addColumn.
Q_DECLARE_METATYPE(Side)

class TestTableWindow : public QObject {
    Q_OBJECT

private:
    // One fixture serves every test. init() makes its window and cleanup() destroys it, so a test
    // may move cards, timers and elements without restoring them. A test that needs another
    // density or another application icon creates the window again itself; pointers into the
    // window must be taken after that.
    TableWindowFixture f;

    // Finds windows by object name among the application's top-level widgets, which is where the
    // parentless help and About windows are. Hidden windows are listed too, so an empty result
    // means that the widget has been destroyed, not merely closed.
    static QList<QWidget *> topLevels(const QString &name)
    {
        QList<QWidget *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == name)
                found << widget;
        }
        return found;
    }

private slots:
    // Tests show and close windows within one process. By default Qt quits the application when
    // the last visible window closes, which must not happen between two tests.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init() { f.create(); }
    void cleanup() { f.destroy(); }

    void startState()
    {
        TableWindow &window = *f.window;
        QCOMPARE(window.objectName(), QStringLiteral("frmFLUMO"));
        QCOMPARE(window.windowTitle(), QStringLiteral("FLUMO"));
        QVERIFY(!window.windowIcon().isNull());
        // The window has not been shown yet, so isVisible() would be false for every element.
        // isVisibleTo() tells whether the button would appear once the window does.
        QVERIFY(f.element("SpitACard")->isVisibleTo(&window));
        for (const char *name : {"Timer1", "Timer2"}) {
            QVERIFY2(!f.timer(name)->isActive(), name);
            // A precise timer keeps to the millisecond where it can; Qt's default coarse timer may
            // be off by 5 percent, 40 ms on an interval of 800.
            QCOMPARE(f.timer(name)->timerType(), Qt::PreciseTimer);
        }
        QCOMPARE(f.timer("Timer1")->interval(), 800);
        QCOMPARE(f.timer("Timer2")->interval(), 500);
        QCOMPARE(f.element<QLabel>("lscorex")->text(), QStringLiteral("0"));
        QCOMPARE(f.element<QLabel>("rscorex")->text(), QStringLiteral("0"));
        // The caption joins the level, 7, and the interval that Timer1 is checked for above, 800.
        // Other tests use this 7 to tell that no new deal has taken place.
        QCOMPARE(f.element<QLabel>("lblLevel")->text(), QStringLiteral(" 7  800"));

        // Every slot shows the card the engine dealt into it, in the library's own pixmap.
        CardTable &table = f.table();
        for (Side side : {Side::Red, Side::Blue}) {
            // Counts the side's cards in two steps: one for each of the 15 slots, then the size of
            // its draw pile. With 11 cards in the pile that makes 26, the number of backs the
            // stack has to show.
            int held = 0;
            for (int slot = 0; slot < 15; ++slot) {
                const Card card = table.layout(side)[slot];
                const QPixmap &shown = window.elements().tableauImage(side, slot)->picture();
                QVERIFY(card.isCard());
                QVERIFY(!shown.isNull());
                // Equal cache keys mean that the slot shares the library's pixmap. A copy with the
                // same pixels but data of its own would fail here.
                QCOMPARE(shown.cacheKey(), f.faceKey(card.rank(), static_cast<int>(card.suit())));
                ++held;
            }
            held += table.deck(side).size();
            // The stack shows the side's whole hand, tableau cards included.
            QCOMPARE(f.visibleStackPictures(side), held);
        }
        QVERIFY(f.picture("FlumoLeftImage")->picture().isNull());
        QVERIFY(f.picture("FlumoRightImage")->picture().isNull());

        // The card pictures lose their sunken edge when the game starts; the stacks keep theirs.
        for (const char *name : {"FlumoLeftImage", "FlumoRightImage", "RedImage_0", "RedImage_14",
                                 "BlueImage_0", "BlueImage_14"})
            QVERIFY2(!f.picture(name)->hasSunkenBorder(), name);
        for (const char *name : {"RDeckImage", "BDeckImage"})
            QVERIFY2(f.picture(name)->hasSunkenBorder(), name);

        const QScreen *screen = window.screen();
        // Before the window is shown it has no frame to measure, so this compares the client area,
        // in whole pixels. framesAreCentred() repeats the check with the title bar included, on a
        // shown window.
        QCOMPARE(window.geometry().center(), screen->availableGeometry().center());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The central widget gets its final size from the window's layout, so it is measured only
        // after the window has been exposed.
        QCOMPARE(window.centralWidget()->size(), QSize(574, 374));
    }

    // Sets the application's icon before the window is made and expects the window to report the
    // very same icon. The cache key shows this: an icon built again from the same file would have
    // a different key.
    void windowShowsTheApplicationsIconWithoutDecodingItAgain()
    {
        f.destroy();
        const QIcon game(flumo::pictures::windowIcon());
        QApplication::setWindowIcon(game);
        f.create();
        // The key is read before the application's icon is reset, because a window without an icon
        // of its own reports the application's. The reset comes before the comparison, since a
        // failing QCOMPARE leaves the test at once and the icon would stay set for the tests after
        // it.
        const qint64 shown = f.window->windowIcon().cacheKey();
        QApplication::setWindowIcon(QIcon());
        QCOMPARE(shown, game.cacheKey());
    }

    void elementGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        // The tableau slots run row by row: 0 to 4 are the front cards, 5 to 8 lie behind columns
        // 2 to 5, 9 to 11 behind columns 3 to 5, then 12 and 13, then 14. Columns are 88 pixels
        // apart and each row lies 8 pixels further back. Slot 9 is thus two rows deep in column 3:
        // x = 8 + 2 * 88 = 184, y = 244 + 2 * 8 = 260. The computer's rows go upwards from 32
        // instead, so slot 14 ends at y = 32 - 4 * 8 = 0.
        const QList<std::pair<const char *, QRect>> rows = {
            {"SpitACard", {8, 228, 425, 17}},
            {"RedImage_0", {8, 32, 73, 97}},
            {"RedImage_5", {96, 24, 73, 97}},
            {"RedImage_12", {272, 8, 73, 97}},
            {"RedImage_14", {360, 0, 73, 97}},
            {"BlueImage_0", {8, 244, 73, 97}},
            {"BlueImage_9", {184, 260, 73, 97}},
            {"BlueImage_14", {360, 276, 73, 97}},
            {"FlumoLeftImage", {144, 136, 73, 97}},
            {"FlumoRightImage", {224, 136, 73, 97}},
            {"lscorex", {104, 140, 33, 33}},
            {"rscorex", {304, 140, 33, 33}},
            {"lblLevel", {8, 216, 97, 17}},
            {"Label2", {48, 204, 57, 17}},
            {"Line1", {8, 132, 425, 2}},
            {"Line2", {8, 240, 425, 2}},
            {"Label1", {456, 432, 25, 25}},
            {"RedTotal", {640, 160, 49, 41}},
            {"BlueTotal", {640, 368, 49, 41}},
            // The 26 backs of the first deal, 2 pixels apart.
            {"RDeckImage", {476, 1, 76, 150}},
            {"BDeckImage", {476, 210, 76, 150}},
        };
        for (const auto &[name, rect] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << rect;
    }

    void elementGeometry()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QWidget *element = f.element(name);
        QVERIFY(element);
        // The rectangles of the table are relative to the central widget, so an element with
        // another parent could match the numbers and still lie elsewhere.
        QCOMPARE(element->parentWidget(), f.window->centralWidget());
        QCOMPARE(element->geometry(), rect);
    }

    // Which element a click at a point of the table lands on, after the first deal.
    void stacking_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QString>("expected");
        // The button covers rows 228 to 244 and the front row of cards begins at 244, so the two
        // share just this one row of pixels. The button has to win there.
        QTest::newRow("Spit button over the player's front row") << QPoint(100, 244) << "SpitACard";
        QTest::newRow("Spit button over the level") << QPoint(50, 230) << "SpitACard";
        QTest::newRow("level over its heading") << QPoint(60, 218) << "lblLevel";
        QTest::newRow("front card over the card behind") << QPoint(120, 300) << "BlueImage_1";
        // The front card of column 2 ends at row 340 and slot 5, 8 pixels lower, at row 348. Row
        // 345 therefore falls in the strip that the front card leaves uncovered.
        QTest::newRow("strip of a covered card") << QPoint(120, 345) << "BlueImage_5";
        // Slot 14 reaches down to row 372 while the card before it ends at 364, so row 370 belongs
        // to the deepest card alone.
        QTest::newRow("deepest strip of the last column") << QPoint(390, 370) << "BlueImage_14";
        QTest::newRow("computer's deepest strip") << QPoint(390, 3) << "RedImage_14";
        QTest::newRow("computer's front card") << QPoint(390, 100) << "RedImage_4";
        QTest::newRow("whole card back of the player's stack") << QPoint(500, 215) << "BDeckImage";
        QTest::newRow("edges of the player's stack") << QPoint(500, 355) << "BDeckImage";
        QTest::newRow("edges of the computer's stack") << QPoint(500, 5) << "RDeckImage";
        QTest::newRow("whole card back of the computer's stack")
            << QPoint(500, 140) << "RDeckImage";
        QTest::newRow("left counter") << QPoint(120, 150) << "lscorex";
        QTest::newRow("bare table") << QPoint(460, 200) << "";
    }

    void stacking()
    {
        QFETCH(QPoint, point);
        QFETCH(QString, expected);
        // Only elements on a shown window can be hit.
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // childAt() returns the topmost visible child at the point, or null where there is only
        // the table. Null is turned into an empty name, which is what the row for the bare table
        // expects.
        QWidget *hit = f.window->centralWidget()->childAt(point);
        QCOMPARE(hit ? hit->objectName() : QString(), expected);
    }

    void labelLooks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<QColor>("text");
        QTest::addColumn<QColor>("background");
        QTest::addColumn<bool>("sunken");
        // Label1 and RedTotal are expected in the platform's own label colours. These differ
        // between systems, so they are read when the test runs; the other rows name fixed colours.
        const QPalette system = QApplication::palette("QLabel");
        const QColor green(0, 128, 0);
        QTest::newRow("lscorex") << "lscorex" << 18.0 << true << int(Qt::AlignRight)
                                 << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("rscorex") << "rscorex" << 18.0 << true << int(Qt::AlignLeft)
                                 << QColor(Qt::black) << QColor(Qt::white) << true;
        QTest::newRow("lblLevel") << "lblLevel" << 8.25 << true << int(Qt::AlignHCenter)
                                  << QColor(0, 192, 0) << green << true;
        QTest::newRow("Label2") << "Label2" << 8.25 << true << int(Qt::AlignHCenter)
                                << QColor(0, 64, 0) << green << false;
        QTest::newRow("Label1") << "Label1" << 12.0 << true << int(Qt::AlignLeft)
                                << system.color(QPalette::WindowText)
                                << system.color(QPalette::Window) << false;
        QTest::newRow("RedTotal") << "RedTotal" << 8.25 << false << int(Qt::AlignLeft)
                                  << system.color(QPalette::WindowText)
                                  << system.color(QPalette::Window) << true;
    }

    void labelLooks()
    {
        QFETCH(QString, name);
        QFETCH(qreal, points);
        QFETCH(bool, bold);
        QFETCH(int, alignment);
        QFETCH(QColor, text);
        QFETCH(QColor, background);
        QFETCH(bool, sunken);
        auto *label = f.element<QLabel>(name);
        QVERIFY(label);
        QCOMPARE(label->font().pointSizeF(), points);
        QCOMPARE(label->font().bold(), bold);
        // alignment() also carries the vertical flag. The mask leaves the horizontal part, which
        // is all that the data rows give.
        QCOMPARE(int(label->alignment() & Qt::AlignHorizontal_Mask), alignment);
        QCOMPARE(label->palette().color(QPalette::WindowText), text);
        // A label paints its palette's background only if it fills itself. Without this check the
        // colour below could match while the table showed through.
        QVERIFY(label->autoFillBackground());
        QCOMPARE(label->palette().color(QPalette::Window), background);
        QCOMPARE(label->frameWidth(), sunken ? 2 : 0);
        // The shadow style matters only where there is a frame to draw, so it is checked for the
        // labels with the 2 pixel edge and not for those of frame width 0.
        if (sunken)
            QCOMPARE(label->frameShadow(), QFrame::Sunken);
        // With Qt's default, automatic format, a caption that looks like markup would be rendered
        // as rich text.
        QCOMPARE(label->textFormat(), Qt::PlainText);
    }

    // A picture is drawn unscaled from the element's top-left corner (inside the sunken edge of
    // a stack picture); the rest of a 73 x 97 slot, and an empty slot, show the table green.
    void picturesSitUnscaledAtTheTopLeftCorner()
    {
        // Brings every image to one format before it is compared, because two QImages of different
        // formats are unequal even where they show the same colours.
        const auto rgb = [](const QImage &image) {
            return image.convertToFormat(QImage::Format_RGB32);
        };
        const QColor green(0, 128, 0);
        f.putCard(Side::Blue, 0, 8, 2);
        const QImage slot = rgb(f.picture("BlueImage_0")->grab().toImage());
        QCOMPARE(slot.size(), QSize(73, 97));
        QCOMPARE(slot.copy(0, 0, 72, 96),
                 rgb(f.window->cardFaces().face(FaceIndex(8, 2)).toImage()));
        // The picture is 72 x 96 and fills columns 0 to 71 and rows 0 to 95. Column 72 and row 96
        // are all that remains of the slot, and they are checked pixel by pixel.
        for (int y = 0; y < 97; ++y)
            QCOMPARE(slot.pixelColor(72, y), green);
        for (int x = 0; x < 73; ++x)
            QCOMPARE(slot.pixelColor(x, 96), green);

        // The player's stack as dealt: its top back whole at its upper end.
        const QImage stack = rgb(f.picture("BDeckImage")->grab().toImage());
        const QImage back = rgb(f.picture("BDeckImage")->picture().toImage());
        // One back is 76 x 100: the 72 x 96 picture and 2 pixels of edge on each side, hence the
        // copy from (2, 2) below. Each of the other 25 backs adds 2 pixels to the height: 100 + 25
        // * 2 = 150.
        QCOMPARE(stack.size(), QSize(76, 150));
        QCOMPARE(stack.copy(2, 2, 72, 96), back);
        // The sunken edge: dark grey outside and black inside at the top left, white outside and
        // light grey inside at the bottom right.
        QCOMPARE(stack.pixelColor(0, 0), QColor(128, 128, 128));
        QCOMPARE(stack.pixelColor(1, 1), QColor(Qt::black));
        // The top back takes rows 0 to 99 of the element, so its outer corner is at (75, 99) and
        // the inner one at (74, 98). The rows from 100 on show only the edges of the backs
        // beneath.
        QCOMPARE(stack.pixelColor(75, 99), QColor(Qt::white));
        QCOMPARE(stack.pixelColor(74, 98), QColor(192, 192, 192));

        // Value 0 with suit 0 empties the slot. The whole 73 x 97 area must then be green, with
        // nothing left of the eight drawn before.
        f.putCard(Side::Blue, 0, 0, 0);
        const QImage empty = rgb(f.picture("BlueImage_0")->grab().toImage());
        QImage bare(empty.size(), QImage::Format_RGB32);
        bare.fill(green);
        QCOMPARE(empty, bare);
    }

    // The part of a widget as it is drawn at a density, on magenta where it leaves a pixel out.
    static QImage renderedAt(qreal ratio, QWidget &widget, const QRect &part)
    {
        // The image is sized in device pixels and then told its density, so the widget paints in
        // its own coordinates: a part of 76 x 150 at density 2 gives 152 x 300 pixels. The part's
        // top-left corner lands at the image's origin, which lets parts from different places be
        // compared directly.
        QImage image(part.size() * ratio, QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        widget.render(&image, QPoint(), QRegion(part));
        return image;
    }

    // A plain label that draws as `from` does, but for its size and text.
    static void sameLook(const QLabel &from, QLabel &label)
    {
        label.setFont(from.font());
        label.setFrameStyle(from.frameStyle());
        label.setIndent(from.indent());
        label.setAlignment(from.alignment());
        label.setPalette(from.palette());
        // The counters fill their own background, but a new QLabel does not. Without this the
        // plain label would differ from the counter in every pixel of its background.
        label.setAutoFillBackground(true);
    }

    // The counters keep what they drew for each number: a number shown again, at either
    // density, looks just as a plain label of the same settings draws it, also after a new font.
    void pileCountersDrawAsPlainLabels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qreal>("ratio");
        for (const char *name : {"lscorex", "rscorex"}) {
            QTest::addRow("%s, 1x", name) << QString::fromLatin1(name) << 1.0;
            QTest::addRow("%s, 2x", name) << QString::fromLatin1(name) << 2.0;
        }
    }

    void pileCountersDrawAsPlainLabels()
    {
        QFETCH(QString, name);
        QFETCH(qreal, ratio);
        auto *counter = f.element<QLabel>(name);
        QLabel plain;
        sameLook(*counter, plain);
        plain.resize(counter->size());
        const auto rendered = [ratio](QLabel &label) {
            return renderedAt(ratio, label, label.rect());
        };
        const Pile pile = name == QLatin1String("lscorex") ? Pile::Left : Pile::Right;
        // 7, 0 and 12 each come twice with other numbers in between, so their second showing can
        // come from what was kept. The sequence also mixes one and two digits, so remains of a
        // wider number would show up beside a narrower one.
        for (const int count : {0, 7, 12, 7, 52, 0, 12}) {
            f.window->setPileCount(pile, count);
            plain.setText(QString::number(count));
            QCOMPARE(rendered(*counter), rendered(plain));
        }
        // The count stays at 12, a number already drawn in the old font. A kept drawing that was
        // not dropped with the font would differ from the plain label here.
        QFont smaller = counter->font();
        smaller.setPointSizeF(9);
        counter->setFont(smaller);
        plain.setFont(smaller);
        QCOMPARE(rendered(*counter), rendered(plain));
    }

    // A pile can count up to 52 cards: both counters show every count whole, its digits as wide
    // as on a label with room to spare.
    void pileCountersShowTwoDigits_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("lscorex") << "lscorex";
        QTest::newRow("rscorex") << "rscorex";
    }

    void pileCountersShowTwoDigits()
    {
        QFETCH(QString, name);
        auto *counter = f.element<QLabel>(name);
        QLabel roomy;
        sameLook(*counter, roomy);
        roomy.resize(200, counter->height());
        // How many pixel columns inside the edge carry dark ink.
        const auto inkColumns = [](QLabel &label) {
            const QImage image = label.grab().toImage();
            const QRect inside = label.contentsRect();
            int columns = 0;
            for (int x = inside.left(); x <= inside.right(); ++x) {
                for (int y = inside.top(); y <= inside.bottom(); ++y) {
                    if (qGray(image.pixel(x, y)) < 128) {
                        ++columns;
                        break;
                    }
                }
            }
            return columns;
        };
        for (int count = 0; count <= 52; ++count) {
            const QString text = QString::number(count);
            f.window->setPileCount(name == QLatin1String("lscorex") ? Pile::Left : Pile::Right,
                                   count);
            roomy.setText(text);
            // Only the number of inked columns is compared, not their position, since the text
            // sits elsewhere in the wider label. A difference of one column is accepted.
            QVERIFY2(qAbs(inkColumns(*counter) - inkColumns(roomy)) <= 1, qPrintable(text));
        }
    }

    // Each draw-pile stack, painted as one element, shows just what its backs would show as
    // pictures of their own, each inside its sunken edge and a higher one over a lower one.
    void stackLooksAsItsBackPictures_data()
    {
        QTest::addColumn<qreal>("ratio");
        QTest::addColumn<Side>("side");
        QTest::addColumn<int>("dealt");
        QTest::addColumn<int>("shown");
        for (const qreal ratio : {1.0, 2.0}) {
            for (const Side side : {Side::Red, Side::Blue}) {
                // The highest number of backs tried differs by side: 52 for the computer and 53
                // for the player.
                const int all = side == Side::Red ? 52 : 53;
                const auto row = [&](const char *what, int dealt, int shown) {
                    QTest::addRow("%s, %s, %gx", side == Side::Red ? "computer" : "player", what,
                                  ratio)
                        << ratio << side << dealt << shown;
                };
                row("as dealt", 26, 26);
                row("all backs", all, all);
                // With everything dealt and one back shown, only the highest back is left, at the
                // far end of the stack's full length. This catches an element that places its
                // backs by the number shown instead of by their number in the deal.
                row("the last back of a full deal", all, 1);
                row("after some spits", 40, 17);
            }
        }
    }

    void stackLooksAsItsBackPictures()
    {
        QFETCH(qreal, ratio);
        QFETCH(Side, side);
        QFETCH(int, dealt);
        QFETCH(int, shown);
        // Replaces the window that init() made by one at the row's density. It has to come before
        // anything is taken from the window.
        f.create(ratio);
        // The other stack out of the way, so that only the table lies beneath this one.
        f.window->setDrawPile(side == Side::Red ? Side::Blue : Side::Red, 0, 0);
        f.window->setDrawPile(side, dealt, shown);
        const DrawPileStack *stack = f.window->elements().drawPile(side);
        QVERIFY(stack->isVisibleTo(f.window->centralWidget()));
        const QRect area = stack->geometry();

        QWidget backs;
        backs.resize(area.size());
        QPalette green = backs.palette();
        green.setColor(QPalette::Window, QColor(0, 128, 0));
        backs.setPalette(green);
        backs.setAutoFillBackground(true);
        // The backs shown are the highest ones of the deal. With 40 dealt and 17 shown, k runs
        // from 23 to 39; with 26 and 26 it runs from 0 to 25.
        for (int k = dealt - shown; k < dealt; ++k) {
            // Qt stacks a new child above its earlier siblings, so making the pictures in rising
            // order puts each higher back over the lower ones.
            auto *picture = new CardPicture(&backs);
            // backRect() is in the table's coordinates. Moving it by the stack's top-left corner
            // gives the place inside the stand-alone widget, whose origin is that corner.
            picture->setGeometry(DrawPileStack::backRect(side, k).translated(-area.topLeft()));
            picture->setBackground(QColor(0, 128, 0));
            picture->setSunkenBorder(true);
            picture->setPicture(stack->picture());
        }
        // Renders the table's area and not the stack alone, so that whatever the stack leaves
        // unpainted shows the table's green, as it does between the separate pictures.
        QCOMPARE(renderedAt(ratio, *f.window->centralWidget(), area),
                 renderedAt(ratio, backs, backs.rect()));
    }

    // On a double-density screen the table shows the sharper pictures in the same places.
    void doubleDensityKeepsTheLayout()
    {
        f.create(2.0);
        for (const char *name : {"BlueImage_0", "RedImage_14", "BDeckImage"}) {
            const QPixmap &shown = f.picture(name)->picture();
            // Density 2 and a size of 72 x 96 in table units together mean 144 x 192 real pixels:
            // the picture is sharper and takes up no more room.
            QCOMPARE(shown.devicePixelRatio(), 2.0);
            QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(72, 96));
        }
        QCOMPARE(f.picture("BlueImage_0")->geometry(), QRect(8, 244, 73, 97));
        QCOMPARE(f.window->cardFaces().cardSize(0), QSize(76, 100));
    }

    void menus()
    {
        struct Item {
            const char *name;
            const char *caption;
        };
        struct Menu {
            const char *name;
            const char *title;
            QList<Item> items;
        };
        const QList<Menu> expected = {
            {"gamex", "&Game", {{"dealx", "&Deal"}, {"exitx", "E&xit"}}},
            {"helpx", "&Help", {{"helptopics", "Help &Screen"}, {"aboutx", "&About Flumo"}}},
        };
        const QList<QAction *> bar = f.window->menuBar()->actions();
        // The number of menus is compared first, and a failing QCOMPARE leaves the test, so the
        // indexing by m below cannot run past the shorter list. The same holds for the actions of
        // each menu.
        QCOMPARE(bar.size(), expected.size());
        for (qsizetype m = 0; m < expected.size(); ++m) {
            auto *menu = f.element<QMenu>(QLatin1String(expected[m].name));
            QVERIFY(menu);
            // Comparing by position also fixes the order in the menu bar: Game, then Help.
            QCOMPARE(bar[m], menu->menuAction());
            QCOMPARE(menu->title(), QLatin1String(expected[m].title));
            const QList<QAction *> actions = menu->actions();
            QCOMPARE(actions.size(), expected[m].items.size());
            for (qsizetype i = 0; i < actions.size(); ++i) {
                QCOMPARE(actions[i]->objectName(), QLatin1String(expected[m].items[i].name));
                QCOMPARE(actions[i]->text(), QLatin1String(expected[m].items[i].caption));
                QVERIFY(actions[i]->shortcut().isEmpty());
                QVERIFY(!actions[i]->isSeparator());
                QVERIFY(!actions[i]->isCheckable());
            }
        }
    }

    void gameDealStartsAtLevelOne()
    {
        // Nine cards of the computer's draw pile have gone onto the left pile.
        for (int n = 0; n < 9; ++n) {
            // The top card is read afresh in every round, because putPile() takes the card it lays
            // from where it was. The pile thus receives nine different cards.
            const Card next = f.table().RedDeck().top();
            f.putPile(Pile::Left, next.rank(), static_cast<int>(next.suit()));
        }
        // The field takes the left count first, then the right. putPile() lays cards without
        // counting them, so the counter has to be set separately.
        f.setField("counts", "9,0");
        QCOMPARE(f.element<QLabel>("lscorex")->text(), QStringLiteral("9"));
        f.element<QAction>("dealx")->trigger();
        // The window starts at level 7 with 800 ms, so level 1 and 5000 can only come from the
        // menu's deal. The timer's interval below has to agree with the caption.
        QCOMPARE(f.element<QLabel>("lblLevel")->text(), QStringLiteral(" 1  5000"));
        QCOMPARE(f.timer("Timer1")->interval(), 5000);
        QCOMPARE(f.element<QLabel>("lscorex")->text(), QStringLiteral("0"));
        QCOMPARE(f.element<QLabel>("rscorex")->text(), QStringLiteral("0"));
        QCOMPARE(f.table().Level(), 1);
    }

    void timer1TickIsTheComputersMove()
    {
        // The 7 laid here is not counted. The 1 expected for the left pile after the tick is
        // therefore the computer's 8 alone, played from the front card of its column 5.
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Red, 4, 8, 0);
        f.setField("skip", "0");
        f.window->setTimerEnabled(TableTimer::Timer1, true);
        TableWindowFixture::tick(f.timer("Timer1"));
        QCOMPARE(f.table().LeftCount(), 1);
        QCOMPARE(f.picture("FlumoLeftImage")->picture().cacheKey(), f.faceKey(8, 0));
    }

    void timer2TickWatchesTheTable()
    {
        // Both centre piles are empty after the deal: nobody can move, the Spit button returns.
        f.window->setSpitButtonVisible(false);
        f.window->setTimerEnabled(TableTimer::Timer2, true);
        TableWindowFixture::tick(f.timer("Timer2"));
        QCOMPARE(f.table().TurnStatus(), TurnState::Spit);
        QVERIFY(!f.element("SpitACard")->isHidden());
    }

    void messageHoldsOffTicksAndClicks_data()
    {
        QTest::addColumn<bool>("fromAbout");
        QTest::addColumn<QString>("text");
        // A spit while the player has a move is refused with a message.
        QTest::newRow("the engine's message") << false << "You have a move.";
        QTest::newRow("the About box's message")
            << true << "System Information Is Unavailable At This Time";
    }

    void messageHoldsOffTicksAndClicks()
    {
        QFETCH(bool, fromAbout);
        QFETCH(QString, text);
        // The computer could play its 8 and the player the 6 onto the 7 of the left pile.
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Red, 0, 8, 0);
        f.putCard(Side::Blue, 0, 6, 2);
        f.setField("skip", "0");
        f.setField("turn", "move");
        // Only the ticks this test gives count: Timer1 would not tick by itself within the hour.
        f.window->setTimer1Interval(3'600'000);
        f.window->setTimerEnabled(TableTimer::Timer1, true);
        f.window->setTimerEnabled(TableTimer::Timer2, true);
        int ticksDuringMessage = 0;
        // A second receiver on the same signal counts the ticks. It shows that Timer1 really fired
        // during the message, so an unchanged table means the tick was held off and not that it
        // never came.
        connect(f.timer("Timer1"), &QTimer::timeout, this, [&] { ++ticksDuringMessage; });
        // System Info with nothing to find fails with a message; the game goes on meanwhile.
        AboutBox about(std::make_unique<FakeSystemInfo>(), f.window.get());
        about.show();

        MessageCatcher catcher;
        // Runs while the message is open. The card's signal and the menu action are triggered
        // directly, because real mouse input would already be stopped by the modal box. This way
        // the table's own handling of clicks and deals is what gets tested.
        catcher.whileOpen = [&] {
            TableWindowFixture::tick(f.timer("Timer1"));
            TableWindowFixture::tick(f.timer("Timer2"));
            emit f.picture("BlueImage_0")->clicked();
            f.element<QAction>("dealx")->trigger();
        };
        if (fromAbout)
            QTest::mouseClick(about.findChild<QWidget *>(QStringLiteral("cmdSysInfo")),
                              Qt::LeftButton);
        else
            QTest::mouseClick(f.element("SpitACard"), Qt::LeftButton);

        QCOMPARE(catcher.messages.size(), 1);
        const MessageCatcher::Message &message = catcher.messages.front();
        QCOMPARE(message.text, text);
        QCOMPARE(message.title, QStringLiteral("FLUMO"));
        QCOMPARE(message.icon, QMessageBox::NoIcon);
        QCOMPARE(message.buttons, 1);
        QVERIFY(message.hasOk);
        // The tick came, but neither it, the click nor the deal reached the table.
        QCOMPARE(ticksDuringMessage, 1);
        // Each input would have left its own trace: the computer's tick an 8 on the left pile, the
        // player's click a 6, and the deal level 1 instead of 7.
        QCOMPARE(f.table().LeftCount(), 0);
        QCOMPARE(f.table().RedLayout()[0].rank(), 8);
        QCOMPARE(f.table().BlueLayout()[0].rank(), 6);
        QCOMPARE(f.table().Level(), 7);

        // Once the box is closed the computer's tick gets through again.
        TableWindowFixture::tick(f.timer("Timer1"));
        QCOMPARE(f.table().LeftCount(), 1);
        QCOMPARE(f.table().LeftCard().rank(), 8);
    }

    void activationSizesTheLeftCentrePicture()
    {
        TableWindow &window = *f.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The left picture starts at 73 x 97 like its neighbour. Activating the window enlarges it
        // to the size of a picture with its edge, 72 + 4 by 96 + 4, while the right one keeps its
        // size.
        QCOMPARE(f.picture("FlumoLeftImage")->size(), QSize(76, 100));
        QCOMPARE(f.picture("FlumoRightImage")->size(), QSize(73, 97));

        // Again on coming back from the help window.
        f.picture("FlumoLeftImage")->resize(73, 97);
        f.element<QAction>("helptopics")->trigger();
        // value(0) gives null for an empty list, where indexing would be out of bounds. The
        // QVERIFY below then reports the missing window.
        QWidget *help = topLevels(QStringLiteral("zhelp")).value(0);
        QVERIFY(help);
        QVERIFY(QTest::qWaitForWindowActive(help));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QCOMPARE(f.picture("FlumoLeftImage")->size(), QSize(76, 100));
        QCOMPARE(f.picture("FlumoLeftImage")->pos(), QPoint(144, 136));
    }

    void enlargingUncoversOnlyTheLabelsBeyondTheTable()
    {
        TableWindow &window = *f.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget *table = window.centralWidget();
        // Keeps every element's rectangle under its name. The comparison after the resize covers
        // all of them, so an element that stretches or moves with the window is found.
        std::map<QString, QRect> before;
        for (QWidget *element : table->findChildren<QWidget *>())
            before[element->objectName()] = element->geometry();
        const QStringList beyond = {"Label1", "RedTotal", "BlueTotal"};
        // At its first size the table is 574 x 374. Label1 begins at row 432 and both totals at
        // column 640, so none of the three reaches into it.
        for (const QString &name : beyond)
            QVERIFY(!table->rect().intersects(f.element(name)->geometry()));

        window.resize(800, 600);
        // The menu bar takes its height from the window's 600 rows and the table gets the rest.
        QCOMPARE(table->size(), QSize(800, 600 - window.menuBar()->height()));
        for (QWidget *element : table->findChildren<QWidget *>())
            QCOMPARE(element->geometry(), before[element->objectName()]);
        for (const QString &name : beyond)
            QVERIFY(table->rect().contains(f.element(name)->geometry()));
    }

    void helpAndAboutOpenOnce_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        QTest::newRow("Help Screen") << "helptopics"
                                     << "zhelp";
        QTest::newRow("About Flumo") << "aboutx"
                                     << "frmAbout";
    }

    void helpAndAboutOpenOnce()
    {
        QFETCH(QString, action);
        QFETCH(QString, window);
        QAction *open = f.element<QAction>(action);
        open->trigger();
        // The second trigger comes while the window is still open and must not make another one;
        // the count below stays at 1.
        open->trigger();
        QList<QWidget *> opened = topLevels(window);
        QCOMPARE(opened.size(), 1);
        QWidget *first = opened.front();
        QVERIFY(first->isVisible());
        QCOMPARE(first->parentWidget(), nullptr);
        QCOMPARE(first->windowModality(), Qt::NonModal);

        // Closed, it is gone; opened again, it is made afresh.
        QPointer<QWidget> closed(first);
        first->close();
        // Closing only schedules the deletion, and the test does not return to an event loop that
        // would carry it out. Sending the deferred deletes by hand makes the window go now.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QVERIFY(topLevels(window).isEmpty());
        open->trigger();
        QCOMPARE(topLevels(window).size(), 1);
    }

    void framesAreCentred()
    {
        // The frames, title bars included, not the client areas; a half pixel is the rounding.
        const auto centre = [](const QWidget *window) {
            // QRectF keeps the half pixel of an odd or even size, where QRect::center() rounds to
            // a whole one: for a width of 574 from 0 it gives 287, QRect gives 286. The tolerance
            // in `near` then has only the placing of the window to allow for.
            return QRectF(window->frameGeometry()).center();
        };
        const auto near = [](QPointF a, QPointF b) {
            return qAbs(a.x() - b.x()) <= 0.5 && qAbs(a.y() - b.y()) <= 0.5;
        };
        TableWindow &window = *f.window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QRect available = window.screen()->availableGeometry();
        QVERIFY(available.contains(window.frameGeometry()));
        QVERIFY2(near(centre(&window), QRectF(available).center()),
                 qPrintable(QStringLiteral("table frame %1,%2 %3x%4")
                                .arg(window.frameGeometry().x())
                                .arg(window.frameGeometry().y())
                                .arg(window.frameGeometry().width())
                                .arg(window.frameGeometry().height())));

        f.element<QAction>("aboutx")->trigger();
        QWidget *about = topLevels(QStringLiteral("frmAbout")).value(0);
        QVERIFY(about);
        QVERIFY(QTest::qWaitForWindowExposed(about));
        QVERIFY(about->frameGeometry().size() != about->size()); // the frame is known by now
        // The About box is centred on the table window's frame, not on the screen. As the table is
        // itself in the middle of the screen, both would give the same point here, give or take
        // rounding.
        QVERIFY2(near(centre(about), centre(&window)),
                 qPrintable(QStringLiteral("About box frame %1,%2 %3x%4")
                                .arg(about->frameGeometry().x())
                                .arg(about->frameGeometry().y())
                                .arg(about->frameGeometry().width())
                                .arg(about->frameGeometry().height())));
        // Independent of the table: not owned by it, so not kept above it; not modal. On Windows
        // its owner is a hidden window of its own, which keeps it out of the task bar.
        QCOMPARE(about->windowType(), Qt::Dialog);
        const QWindow *owner = about->windowHandle()->transientParent();
#ifdef Q_OS_WIN
        QVERIFY(owner && owner != window.windowHandle() && !owner->isVisible());
#else
        QCOMPARE(owner, nullptr);
#endif
        QVERIFY(!(about->windowFlags() & Qt::WindowStaysOnTopHint));
        QCOMPARE(about->windowModality(), Qt::NonModal);
    }

    void helpWindowLeavesTheGameRunning()
    {
        f.element<QAction>("helptopics")->trigger();
        QWidget *help = topLevels(QStringLiteral("zhelp")).value(0);
        QVERIFY(help);
        // The computer's 9 fits the 10 on the right pile. Its being played shows that Timer1's
        // tick reaches the table while the help window is open, unlike during a message.
        f.putPile(Pile::Right, 10, 2);
        f.putCard(Side::Red, 2, 9, 1);
        f.setField("skip", "0");
        f.window->setTimerEnabled(TableTimer::Timer1, true);
        TableWindowFixture::tick(f.timer("Timer1"));
        QCOMPARE(f.table().RightCount(), 1);

        QPointer<QWidget> closed(help);
        // The help window's own button must close that window alone: the program end is not
        // reported and Timer1 keeps running.
        QTest::mouseClick(help->findChild<QWidget *>(QStringLiteral("Command1")), Qt::LeftButton);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(closed.isNull());
        QCOMPARE(f.programEnds, 0);
        QVERIFY(f.timer("Timer1")->isActive());
    }

    void endingTheProgram_data()
    {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("Game > Exit") << true;
        QTest::newRow("close request") << false;
    }

    void endingTheProgram()
    {
        QFETCH(bool, fromMenu);
        f.element<QAction>("helptopics")->trigger();
        f.element<QAction>("aboutx")->trigger();
        QPointer<QWidget> help = topLevels(QStringLiteral("zhelp")).value(0);
        QPointer<QWidget> about = topLevels(QStringLiteral("frmAbout")).value(0);
        // Both windows must be open beforehand, or the checks after the end would pass on null
        // pointers without showing anything.
        QVERIFY(help && about);
        f.window->setTimerEnabled(TableTimer::Timer1, true);
        f.window->setTimerEnabled(TableTimer::Timer2, true);

        if (fromMenu)
            f.element<QAction>("exitx")->trigger();
        else
            QVERIFY(f.window->close());

        // Either way of ending has to report the end exactly once, although the menu's way also
        // closes windows. The last lines choose Exit again and expect the number to stay at 1.
        QCOMPARE(f.programEnds, 1);
        QVERIFY(f.window->programEnded());
        QVERIFY(!f.timer("Timer1")->isActive());
        QVERIFY(!f.timer("Timer2")->isActive());
        // The windows may be gone already or only closed and waiting for deletion; both are
        // accepted, but neither may still be on the screen.
        QVERIFY(!help || !help->isVisible());
        QVERIFY(!about || !about->isVisible());

        // Nothing reaches the table any more: no spit, and the timers stay off.
        f.setField("turn", "spit");
        QTest::mouseClick(f.element("SpitACard"), Qt::LeftButton);
        QCOMPARE(f.table().TurnStatus(), TurnState::Spit);
        // After the end a request to start the timer is ignored, so a late call from the engine
        // cannot set the game going again.
        f.window->setTimerEnabled(TableTimer::Timer1, true);
        QVERIFY(!f.timer("Timer1")->isActive());
        f.element<QAction>("exitx")->trigger();
        QCOMPARE(f.programEnds, 1);
    }

    void gameOverEndsTheProgram()
    {
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // The computer has cleared its tableau and holds no other card; neither pile counted.
        for (int slot = 0; slot < 15; ++slot)
            f.putCard(Side::Red, slot, 0, 0);
        // A dash empties the computer's draw pile. With its 15 slots cleared as well the computer
        // holds 0 cards, while the player still has 15 + 11 = 26; these are the numbers in the
        // first message.
        f.setField("reddeck", "-");
        const int playerPictures = f.visibleStackPictures(Side::Blue);
        f.window->setTimerEnabled(TableTimer::Timer2, true);

        MessageCatcher catcher;
        QStringList whileOpen;
        // Notes at each message whether the table is on the screen and whether the end has been
        // reported. Two messages give two entries, so both the totals and "Game Over" are checked.
        catcher.whileOpen = [&] {
            whileOpen << QStringLiteral("table %1, program %2")
                             .arg(f.window->isVisible() ? "shown" : "hidden",
                                  f.programEnds == 0 ? "running" : "ended");
        };
        TableWindowFixture::tick(f.timer("Timer2"));

        QCOMPARE(catcher.texts(), QStringList({"Me:  0 You:  26", "Game Over"}));
        // The player reads "Game Over" over the table; the program ends once it is closed.
        QCOMPARE(whileOpen,
                 QStringList({"table shown, program running", "table shown, program running"}));
        QCOMPARE(f.programEnds, 1);
        QVERIFY(!f.window->isVisible());
        QVERIFY(!f.timer("Timer2")->isActive());
        // No deal follows.
        QCOMPARE(f.visibleStackPictures(Side::Blue), playerPictures);
    }

    // With the game's own random source, the cards dealt follow the time of day the game starts
    // at, and nothing else: the seed is taken before the deal, at the window's load and on
    // Game > Deal alike.
    void dealFollowsTheTimeOfDay_data()
    {
        QTest::addColumn<bool>("gameDeal");
        QTest::newRow("the window's load") << false;
        QTest::newRow("Game > Deal") << true;
    }

    void dealFollowsTheTimeOfDay()
    {
        QFETCH(bool, gameDeal);
        // Makes a window of its own whose clock stands at the given second and returns both hands
        // as one string. With no prepared deck in the setup, the cards depend on the clock.
        const auto dealtAt = [gameDeal](double seconds) {
            FixedTimeOfDay clock;
            // For Game > Deal the window loads at 10:00 in every call (36000 seconds) and the
            // clock is moved only afterwards. Differences between the results then come from the
            // time of the menu's deal and not from the load.
            clock.seconds = gameDeal ? 36000.0 : seconds;
            TableWindowSetup setup;
            // The window is given a pointer to the clock, so changing clock.seconds later reaches
            // it. The clock is declared before the window and therefore outlives it.
            setup.timeOfDay = &clock;
            setup.endProgram = [] {
            };
            TableWindow window(setup);
            if (gameDeal) {
                clock.seconds = seconds;
                window.findChild<QAction *>(QStringLiteral("dealx"))->trigger();
            }
            // Every card of both hands, rank and suit, in tableau and draw-pile order.
            const std::string line = window.cardTable().notation();
            QString cards;
            for (const char *name : {"red", "blue", "reddeck", "bluedeck"})
                cards += QString::fromStdString(fieldOf(line, name)) + u' ';
            return cards;
        };
        // 43200 is twelve hours of 3600 seconds. The same moment must give the same cards, a
        // second later others; the row with .75 shows that half a second is enough, so the
        // fraction counts as well.
        const QString atNoon = dealtAt(43200.25);
        QCOMPARE(dealtAt(43200.25), atNoon);
        QVERIFY(dealtAt(43201.25) != atNoon);
        QVERIFY(dealtAt(43200.75) != atNoon);
    }

    void accessibleNamesFollowTheCards_data()
    {
        QTest::addColumn<bool>("computer");
        QTest::addColumn<int>("slot");
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("suit");
        QTest::addColumn<QString>("name");
        // The slot gives column and depth: slot 3 is the front card of column 4. Slot 9 opens the
        // third row, which begins at column 3, so it reads as column 3, covered card 2. Slot 14 is
        // four cards deep in column 5. Among the values, 1 is the ace, 12 the queen, 13 the king
        // and 0 an empty slot.
        QTest::newRow("player's front card")
            << false << 3 << 7 << 1 << "Your column 4: seven of hearts";
        QTest::newRow("computer's front card")
            << true << 0 << 12 << 3 << "Computer's column 1: queen of spades";
        QTest::newRow("computer's deepest card")
            << true << 14 << 13 << 3 << "Computer's column 5, covered card 4: king of spades";
        QTest::newRow("player's covered ace")
            << false << 9 << 1 << 2 << "Your column 3, covered card 2: ace of clubs";
        QTest::newRow("emptied slot")
            << false << 5 << 0 << 0 << "Your column 2, covered card 1: empty";
    }

    void accessibleNamesFollowTheCards()
    {
        QFETCH(bool, computer);
        QFETCH(int, slot);
        QFETCH(int, value);
        QFETCH(int, suit);
        QFETCH(QString, name);
        const Side side = computer ? Side::Red : Side::Blue;
        f.putCard(side, slot, value, suit);
        QCOMPARE(readName(f.window->elements().tableauImage(side, slot)), name);
    }

    void accessibleNamesOfTheRest()
    {
        f.putPile(Pile::Left, 12, 3);
        QCOMPARE(readName(f.picture("FlumoLeftImage")),
                 QStringLiteral("Left pile: queen of spades"));
        QCOMPARE(readName(f.picture("FlumoRightImage")), QStringLiteral("Right pile: empty"));
        QCOMPARE(readName(f.element("SpitACard")), QStringLiteral("Spit"));
        // Each stack is read as its pile with the number of backs it shows.
        for (auto [side, dealt, shown, name, count] :
             {std::tuple {Side::Red, 26, 26, "Computer's draw pile", "26 cards"},
              std::tuple {Side::Blue, 53, 53, "Your draw pile", "53 cards"},
              std::tuple {Side::Blue, 53, 1, "Your draw pile", "1 card"},
              std::tuple {Side::Red, 52, 0, "Computer's draw pile", "0 cards"}}) {
            // The description counts the backs shown, not those dealt: 53 dealt with 1 shown reads
            // "1 card", in the singular. At 0 the stack is hidden but keeps its name and reads "0
            // cards".
            f.window->setDrawPile(side, dealt, shown);
            DrawPileStack *stack = f.window->elements().drawPile(side);
            QCOMPARE(readName(stack), QLatin1String(name));
            QCOMPARE(QAccessible::queryAccessibleInterface(stack)->text(QAccessible::Description),
                     QLatin1String(count));
            QCOMPARE(stack->isHidden(), shown == 0);
        }

        f.window->setPileCount(Pile::Left, 12);
        auto *counter = f.element<QLabel>("lscorex");
        // The name that is read out is the label's own text, so it follows the number. What the
        // number means is in the description, which stays the same.
        QCOMPARE(readName(counter), QStringLiteral("12"));
        QCOMPARE(counter->accessibleDescription(), QStringLiteral("Cards played on the left pile"));
        auto *level = f.element<QLabel>("lblLevel");
        QCOMPARE(readName(level), QStringLiteral(" 7  800"));
        QCOMPARE(level->accessibleDescription(),
                 QStringLiteral("Level and the computer's interval"));
    }

    // The captions show the numbers they are told: the counters and totals as plain digits, the
    // level and the interval each with a blank where a sign would be.
    void captionsShowTheNumbersTheyAreTold()
    {
        f.window->setPileCount(Pile::Right, 52);
        QCOMPARE(f.element<QLabel>("rscorex")->text(), QStringLiteral("52"));
        // The computer's total comes first, then the player's.
        f.window->setDrawPileTotals(0, 17);
        QCOMPARE(f.element<QLabel>("RedTotal")->text(), QStringLiteral("0"));
        QCOMPARE(f.element<QLabel>("BlueTotal")->text(), QStringLiteral("17"));
        f.window->setLevel(14, 100);
        QCOMPARE(f.element<QLabel>("lblLevel")->text(), QStringLiteral(" 14  100"));
        // A minus takes the place of the leading blank. The caption is "-2", one separating blank,
        // and 8000 with the blank for its own sign, hence two blanks in the middle.
        f.window->setLevel(-2, 8000);
        QCOMPARE(f.element<QLabel>("lblLevel")->text(), QStringLiteral("-2  8000"));
    }
};

// Supplies main() with the application object and runs the private slots as tests, with init() and
// cleanup() around each data row. The moc output is included after it because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestTableWindow)
#include "tst_table_window.moc"
