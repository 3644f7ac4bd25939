// The help window: its text, layout and button.
#include "help_window.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

// Each test builds its own HelpWindow and finds the label and button by object name, so a renamed
// child fails here even if it looks the same.
class TestHelpWindow : public QObject {
    Q_OBJECT

private slots:
    // Rows below close the only open window; this keeps that from asking the application to quit
    // while later rows still need its event loop.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::newRow("Label1") << "Label1" << QRect(8, 12, 289, 129);
        // The button starts at y 164, 23 pixels below the label's last row at 140, and ends at
        // 200, inside the window's height of 213.
        QTest::newRow("Command1") << "Command1" << QRect(120, 164, 81, 37);
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        HelpWindow help;
        QWidget *element = help.findChild<QWidget *>(name);
        // A failed QVERIFY leaves the test, so a missing child is never dereferenced below.
        QVERIFY(element);
        QCOMPARE(element->geometry(), rect);
    }

    void window()
    {
        HelpWindow help;
        QCOMPARE(help.objectName(), QStringLiteral("zhelp"));
        QCOMPARE(help.windowTitle(), QStringLiteral("Flumo Help"));
        QCOMPARE(help.size(), QSize(312, 213));
        QCOMPARE(help.parentWidget(), nullptr);
        QCOMPARE(help.windowModality(), Qt::NonModal);
        QVERIFY(help.maximumSize().width() > 312); // the player may resize it
        auto *text = help.findChild<QLabel *>(QStringLiteral("Label1"));
        QVERIFY(text->wordWrap());
        QCOMPARE(text->text(),
                 QStringLiteral("Race against the computer. Click on the Flumo button. Then pick a "
                                "card that is in the next order of either center card. The first "
                                "player to get rid of all their cards gets the smaller stack. The "
                                "first player to get rid of all their cards wins!"));
        QCOMPARE(help.findChild<QPushButton *>(QStringLiteral("Command1"))->text(),
                 QStringLiteral("&Ok"));
    }

    // OK, by the mouse or a key, and Escape, as in every dialog of the desktop.
    void okHasTheFocusAndItOrEscapeClosesTheWindow_data()
    {
        // No Qt::Key has the value 0, so it can stand for the mouse.
        QTest::addColumn<int>("key"); // 0: a click of the mouse
        QTest::newRow("mouse") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void okHasTheFocusAndItOrEscapeClosesTheWindow()
    {
        QFETCH(int, key);
        // On the heap, because closing must delete the window; nothing here deletes it.
        auto *help = new HelpWindow;
        QPointer<HelpWindow> open(help);
        help->show();
        // focusWidget() is null until the window is active, so the wait comes first.
        QVERIFY(QTest::qWaitForWindowActive(help));
        auto *ok = help->findChild<QPushButton *>(QStringLiteral("Command1"));
        QCOMPARE(QApplication::focusWidget(), ok);
        if (key == 0)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::keyClick(ok, Qt::Key(key));
        // A deferred deletion waits for the event loop, which this test does not re-enter;
        // delivering it here clears the QPointer before the check.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(open.isNull());
    }
};

QTEST_MAIN(TestHelpWindow)
#include "tst_help_window.moc"
