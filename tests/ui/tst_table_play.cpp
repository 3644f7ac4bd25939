// Playing through the real window: mouse clicks go to the shown window and find their element
// the way the player's clicks do.
#include "message_catcher.h"
#include "table_window_fixture.h"

#include <QLabel>
#include <QTest>

class TestTablePlay : public QObject {
    Q_OBJECT

private:
    TableWindowFixture f;

    // A click at a point of the table, delivered to the window as the window system does.
    void clickTable(QPoint point)
    {
        const QPoint inWindow = f.window->centralWidget()->mapTo(f.window.get(), point);
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    }
    void clickElement(const char *name)
    {
        QWidget *element = f.element(QLatin1String(name));
        clickTable(element->geometry().center());
    }
    QString text(const char *label) const
    {
        return f.element<QLabel>(QLatin1String(label))->text();
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        f.create();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window.get()));
    }
    void cleanup() { f.destroy(); }

    void clickingAFittingCardPlaysIt()
    {
        CardTable &table = f.table();
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Blue, 2, 8, 2);
        const Card behind = table.BlueLayout()[6];

        clickElement("BlueImage_2");

        QCOMPARE(table.LeftCount(), 1);
        QCOMPARE(text("lscorex"), QStringLiteral("1"));
        QCOMPARE(f.picture("FlumoLeftImage")->picture().cacheKey(), f.faceKey(8, 2));
        // The column closed up: the card behind now lies in front.
        QVERIFY(table.BlueLayout()[2] == behind);
        QCOMPARE(f.picture("BlueImage_2")->picture().cacheKey(),
                 f.faceKey(behind.rank(), static_cast<int>(behind.suit())));
    }

    void spitting_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QPoint>("point");
        QTest::newRow("Spit button") << "SpitACard" << QPoint(200, 236);
        QTest::newRow("top of the player's stack") << "BDeckImage" << QPoint(514, 250);
        QTest::newRow("edge of the player's stack") << "BDeckImage" << QPoint(514, 357);
    }

    void spitting()
    {
        QFETCH(QString, element);
        QFETCH(QPoint, point);
        CardTable &table = f.table();
        const QWidget *hit = f.window->centralWidget()->childAt(point);
        QCOMPARE(hit ? hit->objectName() : QString(), element);
        const int computerCard = table.RedDeck().top().rank();
        const int computerSuit = static_cast<int>(table.RedDeck().top().suit());
        const int playerCard = table.BlueDeck().top().rank();
        const int playerSuit = static_cast<int>(table.BlueDeck().top().suit());
        const int computerPictures = f.visibleStackPictures(Side::Red);
        const int playerPictures = f.visibleStackPictures(Side::Blue);

        clickTable(point);

        QCOMPARE(f.picture("FlumoLeftImage")->picture().cacheKey(),
                 f.faceKey(computerCard, computerSuit));
        QCOMPARE(f.picture("FlumoRightImage")->picture().cacheKey(),
                 f.faceKey(playerCard, playerSuit));
        QCOMPARE(text("lscorex"), QStringLiteral("1"));
        QCOMPARE(text("rscorex"), QStringLiteral("1"));
        QCOMPARE(f.visibleStackPictures(Side::Red), computerPictures - 1);
        QCOMPARE(f.visibleStackPictures(Side::Blue), playerPictures - 1);
        QVERIFY(f.element("SpitACard")->isHidden());
        QVERIFY(f.timer("Timer1")->isActive());
        QVERIFY(f.timer("Timer2")->isActive());
    }

    // Clicks that must not reach the table: TurnStatus would be cleared by a play, and a spit
    // would hide the button and start the timers.
    void clicksThatDoNothing_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("hideSpitButton");
        QTest::newRow("computer's card") << QPoint(44, 80) << false;
        QTest::newRow("computer's stack") << QPoint(514, 100) << false;
        QTest::newRow("pile counter") << QPoint(120, 156) << false;
        QTest::newRow("level") << QPoint(50, 222) << false;
        QTest::newRow("line") << QPoint(300, 133) << false;
        QTest::newRow("bare table") << QPoint(460, 200) << false;
        QTest::newRow("hidden Spit button") << QPoint(50, 230) << true;
    }

    void clicksThatDoNothing()
    {
        QFETCH(QPoint, point);
        QFETCH(bool, hideSpitButton);
        f.window->setSpitButtonVisible(!hideSpitButton);
        f.setField("turn", "spit");
        clickTable(point);
        QCOMPARE(f.table().TurnStatus(), TurnState::Spit);
        QVERIFY(!f.timer("Timer1")->isActive());
        QCOMPARE(f.element("SpitACard")->isHidden(), hideSpitButton);
    }

    // A double-click is one click: its second press does nothing, wherever it lands. The left
    // pile shows a 3 and the player's column 3 holds a 4 with a 5 behind it, so a second press
    // on the column would play the 5 and one on the stack would spit again. Through the window
    // Qt turns the second press into a double-click event; on the element the test sends that
    // sequence itself: press, release, double-click, release.
    void doubleClickIsOneClick_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<bool>("throughWindow");
        QTest::addColumn<int>("leftCount");
        QTest::addColumn<int>("rightCount");
        QTest::addColumn<QString>("frontCard"); // in the player's slot 2 afterwards
        for (const bool window : {true, false}) {
            const char *how = window ? ", through the window" : ", on the element";
            QTest::newRow(qPrintable(QLatin1String("column") + how))
                << "BlueImage_2" << QPoint(220, 300) << window << 1 << 0 << "5";
            QTest::newRow(qPrintable(QLatin1String("player's stack") + how))
                << "BDeckImage" << QPoint(514, 250) << window << 1 << 1 << "4";
            // On its lower edge the Spit button lies over the front card: once the first click
            // has hidden the button, the second press lands on the card.
            QTest::newRow(qPrintable(QLatin1String("Spit button over the column") + how))
                << "SpitACard" << QPoint(220, 244) << window << 1 << 1 << "4";
        }
    }

    void doubleClickIsOneClick()
    {
        QFETCH(QString, element);
        QFETCH(QPoint, point);
        QFETCH(bool, throughWindow);
        QFETCH(int, leftCount);
        QFETCH(int, rightCount);
        QFETCH(QString, frontCard);
        QWidget *target = f.window->centralWidget()->childAt(point);
        QCOMPARE(target ? target->objectName() : QString(), element);
        // Only the clicks count: neither timer would tick by itself within the hour.
        f.window->setTimer1Interval(3'600'000);
        f.timer("Timer2")->setInterval(3'600'000);
        f.putPile(Pile::Left, 3, 1);
        f.putCard(Side::Blue, 2, 4, 2);
        f.putCard(Side::Blue, 6, 5, 2);

        if (throughWindow) {
            const QPoint inWindow = f.window->centralWidget()->mapTo(f.window.get(), point);
            QTest::mouseDClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
        } else {
            const QPoint at = target->mapFrom(f.window->centralWidget(), point);
            QTest::mousePress(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseDClick(target, Qt::LeftButton, Qt::NoModifier, at);
            QTest::mouseRelease(target, Qt::LeftButton, Qt::NoModifier, at);
        }

        QCOMPARE(f.table().LeftCount(), leftCount);
        QCOMPARE(f.table().RightCount(), rightCount);
        QCOMPARE(QString::number(f.table().BlueLayout()[2].rank()), frontCard);
    }

    // Space or Enter presses the Spit button while it is on the table and has the focus, as
    // they press any focused push button. A spit hides the button, and from then on no key spits.
    void keysOnTheSpitButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("afterSpit");
        const QList<std::pair<const char *, Qt::Key>> keys = {
            {"Space", Qt::Key_Space}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
        for (const auto &[name, key] : keys) {
            QTest::newRow(qPrintable(QLatin1String(name) + " on the focused button"))
                << int(key) << false;
            QTest::newRow(qPrintable(QLatin1String(name) + " once a spit has hidden the button"))
                << int(key) << true;
        }
    }

    void keysOnTheSpitButton()
    {
        QFETCH(int, key);
        QFETCH(bool, afterSpit);
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        f.window->setTimer1Interval(3'600'000);
        f.timer("Timer2")->setInterval(3'600'000);
        QWidget *button = f.element("SpitACard");
        if (afterSpit) {
            // The click gives the button the focus, as a click gives it to any push button.
            clickElement("SpitACard");
            QCOMPARE(text("rscorex"), QStringLiteral("1"));
            QVERIFY(button->isHidden());
        } else {
            QTest::keyClick(f.window->windowHandle(), Qt::Key_Tab);
            QVERIFY(button->hasFocus());
        }

        QTest::keyClick(f.window->windowHandle(), Qt::Key(key));

        QCOMPARE(text("rscorex"), QStringLiteral("1"));
        QCOMPARE(f.table().RightCount(), 1);
    }

    void clickOnAnEmptySlotReachesTheTable()
    {
        f.putCard(Side::Blue, 0, 0, 0);
        f.setField("turn", "move");
        clickElement("BlueImage_0");
        QCOMPARE(f.table().TurnStatus(), TurnState::Cleared);
    }

    void refusedSpitTellsThePlayer()
    {
        f.setField("turn", "move");
        MessageCatcher catcher;
        clickElement("SpitACard");
        QCOMPARE(catcher.texts(), QStringList {"You have a move."});
        QVERIFY(f.element("SpitACard")->isHidden());
        QVERIFY(!f.timer("Timer1")->isActive());
    }

    void roundEndShowsTheTotalsThenDeals()
    {
        // The player has cleared the front row, two cards onto the left pile and three onto the
        // right: 10 cards stay in the tableau, 11 in the draw pile; the computer holds 15 and 11.
        // The player takes the smaller pile, 2 cards.
        for (int slot = 0; slot < 5; ++slot) {
            const Card front = f.table().BlueLayout()[slot];
            f.putPile(slot < 2 ? Pile::Left : Pile::Right, front.rank(),
                      static_cast<int>(front.suit()));
        }
        f.setField("counts", "2,3");
        f.window->setTimerEnabled(TableTimer::Timer2, true);

        MessageCatcher catcher;
        TableWindowFixture::tick(f.timer("Timer2"));

        QCOMPARE(catcher.texts(), QStringList {"You:  23 Me:  29"});
        // The next round is dealt by the totals.
        QCOMPARE(f.visibleStackPictures(Side::Red), 29);
        QCOMPARE(f.visibleStackPictures(Side::Blue), 23);
        QCOMPARE(text("lscorex"), QStringLiteral("0"));
        QVERIFY(f.picture("FlumoLeftImage")->picture().isNull());
        QVERIFY(!f.picture("BlueImage_0")->picture().isNull());
    }
};

QTEST_MAIN(TestTablePlay)
#include "tst_table_play.moc"
