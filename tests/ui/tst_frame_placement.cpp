// Where a window's frame goes: centred over the screen or over another window, and kept where
// its title bar and menus can be reached.
#include "frame_placement.h"

#include <QTest>

class TestFramePlacement : public QObject {
    Q_OBJECT

private slots:
    void centredFramePosition_data()
    {
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("over");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("topLeft");

        const QRect screen(0, 0, 1280, 1024);
        // The table with a 20-pixel title bar: its frame, not its client area, is centred.
        QTest::newRow("centred on the screen")
            << screen << screen << QSize(576, 418) << QPoint(352, 303);
        QTest::newRow("centred over a window")
            << screen << QRect(352, 303, 576, 418) << QSize(398, 321) << QPoint(441, 351);
        QTest::newRow("odd room rounds towards the top left")
            << screen << QRect(0, 0, 101, 101) << QSize(50, 50) << QPoint(25, 25);
        QTest::newRow("too wide: the left edge stays on the screen")
            << screen << screen << QSize(1724, 418) << QPoint(0, 303);
        QTest::newRow("too tall: the title bar stays on the screen")
            << screen << screen << QSize(576, 1200) << QPoint(352, 0);
        // The table at three times its size on this screen opened at about (-219, -78).
        QTest::newRow("too wide and too tall")
            << screen << screen << QSize(1724, 1180) << QPoint(0, 0);
        const QRect second(1280, 24, 1024, 744); // a second screen under a 24-pixel panel
        QTest::newRow("screen with an offset origin")
            << second << second << QSize(576, 418) << QPoint(1504, 187);
        QTest::newRow("too large for a screen with an offset origin")
            << second << second << QSize(1100, 800) << QPoint(1280, 24);
        const QRect left(-1024, 0, 1024, 768);
        QTest::newRow("screen left of the primary one")
            << left << left << QSize(576, 418) << QPoint(-800, 175);
        // A box over a window that the player has moved partly off the screen comes onto it.
        QTest::newRow("over a window beyond the bottom right corner")
            << screen << QRect(1000, 800, 576, 418) << QSize(398, 321) << QPoint(882, 703);
        QTest::newRow("over a window beyond the top left corner")
            << screen << QRect(-400, -300, 576, 418) << QSize(398, 321) << QPoint(0, 0);
    }

    void centredFramePosition()
    {
        QFETCH(QRect, available);
        QFETCH(QRect, over);
        QFETCH(QSize, frame);
        QFETCH(QPoint, topLeft);
        QCOMPARE(::centredFramePosition(available, over, frame), topLeft);
    }
};

QTEST_MAIN(TestFramePlacement)
#include "tst_frame_placement.moc"
