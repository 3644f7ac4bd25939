// The display catch-up in the middle of an operation: it paints at once what changed on the shown
// table, and only that, and it takes no click or tick.
#include "draw_pile.h"
#include "table_window_fixture.h"

#include <functional>
#include <map>

#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QTest>

namespace {

// Every paint of an element of the table window, with the area painted in table coordinates.
class PaintRecorder : public QObject {
public:
    explicit PaintRecorder(QWidget *table) : table_(table) { qApp->installEventFilter(this); }

    std::map<QString, int> paints;
    QRegion painted;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto *widget = static_cast<QWidget *>(watched);
            if (widget == table_ || table_->isAncestorOf(widget)) {
                ++paints[widget->objectName()];
                const QRegion region = static_cast<QPaintEvent *>(event)->region();
                painted += region.translated(widget->mapTo(table_, QPoint()));
            }
        }
        return false;
    }

private:
    QWidget *table_;
};

} // namespace

class TestTableCatchUp : public QObject {
    Q_OBJECT

private:
    TableWindowFixture f;

    QWidget *table() const { return f.window->centralWidget(); }
    const DrawPileStack *playersStack() const { return f.window->elements().drawPile(Side::Blue); }
    // The lowest-numbered back of the player's stack still on the table, the one the spit takes
    // away next; -1 when none is.
    int nextStackPicture() const
    {
        const DrawPileStack *stack = playersStack();
        return stack->isHidden() ? -1 : stack->dealt() - stack->shown();
    }
    // How many backs the deal put down.
    int dealtStackPictures() const
    {
        return playersStack()->isHidden() ? 0 : playersStack()->dealt();
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        f.create();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
        // Whatever the showing left to paint is painted now: the table starts clean.
        QCoreApplication::processEvents();
        f.window->catchUp();
    }
    void cleanup() { f.destroy(); }

    void paintsWhatChangedAndNothingElse_data()
    {
        using Change = std::function<void(TableWindowFixture &)>;
        QTest::addColumn<Change>("change");
        // The element whose look changed; "table" for a picture taken off the table.
        QTest::addColumn<QString>("changed");

        QTest::newRow("centre card") << Change([](TableWindowFixture &t) {
            t.window->setCentreImage(Pile::Left, Card(7, Suit::Hearts));
        }) << "FlumoLeftImage";
        QTest::newRow("front card taken away") << Change([](TableWindowFixture &t) {
            t.window->setTableauImage(Side::Blue, 2, Card());
        }) << "BlueImage_2";
        QTest::newRow("covered card shown") << Change([](TableWindowFixture &t) {
            t.window->setTableauImage(Side::Red, 14, Card(13, Suit::Spades));
        }) << "RedImage_14";
        QTest::newRow("pile counter")
            << Change([](TableWindowFixture &t) { t.window->setPileCount(Pile::Right, 12); })
            << "rscorex";
        QTest::newRow("level") << Change([](TableWindowFixture &t) { t.window->setLevel(8, 700); })
                               << "lblLevel";
        QTest::newRow("Spit button hidden")
            << Change([](TableWindowFixture &t) { t.window->setSpitButtonVisible(false); })
            << "table";
    }

    void paintsWhatChangedAndNothingElse()
    {
        QFETCH(std::function<void(TableWindowFixture &)>, change);
        QFETCH(QString, changed);
        QWidget *element =
            changed == QLatin1String("table") ? f.element("SpitACard") : f.element(changed);
        QVERIFY(element);
        const QRect where = element->geometry();

        PaintRecorder recorder(table());
        change(f);
        f.window->catchUp();

        QVERIFY2(recorder.paints[changed] >= 1, qPrintable(changed + " was not painted"));
        // The painted area stays within the changed element: no other card, label or stack
        // picture was painted again.
        QVERIFY2((recorder.painted - QRegion(where)).isEmpty(),
                 qPrintable(QStringLiteral("painted beyond %1").arg(changed)));
        for (const auto &[name, count] : recorder.paints) {
            if (name == changed)
                continue;
            // Only what lies under or over the changed element may share its paint.
            QWidget *other = name == QLatin1String("table") ? table() : f.element(name);
            QVERIFY2(other == table() || other->geometry().intersects(where),
                     qPrintable(name + " was painted though it did not change"));
        }
    }

    void stackPictureTakenOffUncoversTheTableBeneath()
    {
        // The player's stack as dealt: hiding its next picture shows the table at its lower end.
        const int next = nextStackPicture();
        QVERIFY(next >= 0);
        const QRect where = DrawPileStack::backRect(Side::Blue, next);

        const int dealt = dealtStackPictures();
        PaintRecorder recorder(table());
        f.window->setDrawPile(Side::Blue, dealt, dealt - next - 1);
        f.window->catchUp();

        QVERIFY(recorder.paints[QStringLiteral("table")] >= 1);
        QVERIFY((recorder.painted - QRegion(where)).isEmpty());
        // The strip that only the hidden picture covered is painted again as table.
        const QRect uncovered(where.left(), where.bottom() - 1, where.width(), 2);
        QVERIFY(recorder.painted.contains(uncovered));
    }

    void smallerHandUncoversTheTableWhereTheLastBacksLay()
    {
        // The next deal gives the player six cards fewer: the six highest backs leave the table,
        // and only the stack is painted again, the table where they lay among it.
        const int dealt = dealtStackPictures();
        QVERIFY(dealt > 6);
        QRegion was;
        for (int k = dealt - 6; k < dealt; ++k)
            was += DrawPileStack::backRect(Side::Blue, k);
        const QRect stackWas = playersStack()->geometry();

        PaintRecorder recorder(table());
        f.window->setDrawPile(Side::Blue, dealt - 6, dealt - 6);
        f.window->catchUp();

        QCOMPARE(dealtStackPictures(), dealt - 6);
        QCOMPARE(nextStackPicture(), 0);
        QVERIFY(recorder.paints[QStringLiteral("table")] >= 1);
        QVERIFY(((was - QRegion(playersStack()->geometry())) - recorder.painted).isEmpty());
        QVERIFY((recorder.painted - QRegion(stackWas)).isEmpty());
    }

    void nothingChangedPaintsNothing()
    {
        f.window->setTableauImage(Side::Blue, 0, Card());
        f.window->catchUp();

        PaintRecorder recorder(table());
        // The same picture, the same caption and the same stack again change nothing on the
        // screen.
        f.window->setTableauImage(Side::Blue, 0, Card());
        f.window->setPileCount(Pile::Left, 0);
        const int dealt = dealtStackPictures();
        f.window->setDrawPile(Side::Blue, dealt, dealt - nextStackPicture());
        f.window->catchUp();
        QVERIFY(recorder.paints.empty());
    }

    void takesNoClickOrTick()
    {
        // The player's 6 fits only the 7 on the left pile, the computer's 9 only the 10 on the
        // right pile, whichever of the two comes first.
        f.putPile(Pile::Left, 7, 1);
        f.putPile(Pile::Right, 10, 1);
        f.putCard(Side::Blue, 0, 6, 2);
        f.putCard(Side::Red, 4, 9, 0);
        f.setField("skip", "0");
        QWidget *slot = f.element("BlueImage_0");
        const QPointF at = QRectF(slot->rect()).center();
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held =
                type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
            QCoreApplication::postEvent(slot,
                                        new QMouseEvent(type, at, slot->mapToGlobal(at),
                                                        Qt::LeftButton, held, Qt::NoModifier));
        }
        f.window->setTimer1Interval(0);
        f.window->setTimerEnabled(TableTimer::Timer1, true);

        f.window->catchUp();
        QCOMPARE(f.table().LeftCount(), 0);
        QCOMPARE(f.table().RightCount(), 0);
        QCOMPARE(f.table().BlueLayout()[0].rank(), 6);
        QCOMPARE(f.table().RedLayout()[4].rank(), 9);

        // The click and the tick were waiting: the event loop hands them on.
        QVERIFY(QTest::qWaitFor(
            [&] { return f.table().LeftCount() == 1 && f.table().RightCount() >= 1; }, 5000));
        QCOMPARE(f.table().LeftCard().rank(), 6);
    }
};

QTEST_MAIN(TestTableCatchUp)
#include "tst_table_catch_up.moc"
