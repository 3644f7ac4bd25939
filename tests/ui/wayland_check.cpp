// Plays the real table window on a Wayland compositor: a spit and a card play through the
// window's own input path, then a refused spit whose message box must hold off every click and
// tick of the table. Run by tests/desktop/wayland_native.sh under a headless Weston; it needs a
// display, so it is no part of the Qt Test suite. With a folder given, it takes screenshots through
// the compositor (table.png after the card play, message.png, about.png) and checks that each shows
// the window exactly as Qt drew it. Prints each check; exits 1 when any failed.
// Usage: wayland_check [folder for the screenshots]
#include "draw_pile.h"
#include "table_window_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

int failures = 0;

void check(bool ok, const QString &what)
{
    std::printf("%s %s\n", ok ? "ok  " : "FAIL", qPrintable(what));
    std::fflush(stdout);
    if (!ok)
        ++failures;
}

void note(const QString &what)
{
    std::printf("     %s\n", qPrintable(what));
    std::fflush(stdout);
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Runs the event loop until done() holds or the time is up; true when it held.
bool waitFor(const std::function<bool()> &done, int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// Where the picture of a window, as Qt drew it, lies pixel for pixel in a screenshot of the
// whole output; (-1, -1) when nowhere.
QPoint findOnScreen(const QImage &screenshot, const QImage &window)
{
    const QImage screen = screenshot.convertToFormat(QImage::Format_RGB32);
    const QImage picture = window.convertToFormat(QImage::Format_RGB32);
    const int w = picture.width();
    const int h = picture.height();
    if (w == 0 || h == 0)
        return {-1, -1};
    const auto rowBytes = static_cast<std::size_t>(w) * 4;
    for (int y = 0; y + h <= screen.height(); ++y) {
        for (int x = 0; x + w <= screen.width(); ++x) {
            int row = 0;
            while (row < h
                   && std::memcmp(screen.constScanLine(y + row) + 4 * x, picture.constScanLine(row),
                                  rowBytes)
                       == 0)
                ++row;
            if (row == h)
                return {x, y};
        }
    }
    return {-1, -1};
}

// Counts the mouse presses that reach any widget of the table window.
class PressCounter : public QObject {
public:
    int presses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
            ++presses;
        return false;
    }
};

// What the player sees of the table, to tell whether anything was played: the centre piles, their
// counters and both front rows.
QString tableState(TableWindowFixture &f)
{
    const std::string line = f.table().notation();
    QString state;
    for (const char *name : {"left", "right", "counts"})
        state += QString::fromStdString(fieldOf(line, name)) + u' ';
    for (const Side side : {Side::Red, Side::Blue}) {
        for (int slot = 0; slot < CardTable::kFrontSlots; ++slot)
            state += QString::fromStdString(cardText(f.table().layout(side)[slot]));
        state += u' ';
    }
    return state;
}

// A front slot of the side whose card fits a centre pile, or -1.
int fittingSlot(TableWindowFixture &f, Side side)
{
    const CardTable &t = f.table();
    for (int slot = 0; slot < CardTable::kFrontSlots; ++slot) {
        const Card card = t.layout(side)[slot];
        if (fits(card, t.LeftCard()) || fits(card, t.RightCard()))
            return slot;
    }
    return -1;
}

// A card one rank above the top card (King after Queen, Ace after King).
int nextRank(int top)
{
    return top == 13 ? 1 : top + 1;
}

class Driver {
public:
    QString screenshotFolder; // where to take a picture while the About box is up; none if empty

    int run()
    {
        check(
            QGuiApplication::platformName() == QLatin1String("wayland"),
            QStringLiteral("Qt runs on the platform \"%1\"").arg(QGuiApplication::platformName()));

        f.create();
        TableWindow &window = *f.window;
        const QPoint asked = window.pos();
        window.show();
        check(QTest::qWaitForWindowExposed(&window), QStringLiteral("the table window is exposed"));
        check(window.windowHandle()->title() == QLatin1String("FLUMO"),
              QStringLiteral("its title is \"%1\"").arg(window.windowHandle()->title()));
        const QRect screen = window.screen()->availableGeometry();
        note(QStringLiteral("screen %1; the window asked for %2, Qt reports %3, frame %4")
                 .arg(rectText(screen), QStringLiteral("%1,%2").arg(asked.x()).arg(asked.y()),
                      rectText(window.geometry()), rectText(window.frameGeometry())));
        check(window.centralWidget()->size() == TableElements::kClientSize,
              QStringLiteral("the table measures %1x%2")
                  .arg(window.centralWidget()->width())
                  .arg(window.centralWidget()->height()));
        // Activation is the compositor's to give; the game only reacts when it comes.
        const bool active = waitFor([&] { return window.isActiveWindow(); }, 2000);
        note(QStringLiteral("the compositor %1 the window; the left centre picture measures %2x%3")
                 .arg(active ? QStringLiteral("activated") : QStringLiteral("did not activate"))
                 .arg(f.picture("FlumoLeftImage")->width())
                 .arg(f.picture("FlumoLeftImage")->height()));

        spit();
        playACard();
        screenshotShows(QStringLiteral("played"), window.centralWidget(),
                        QStringLiteral("the table after the spit and the card play"));
        refusedSpitIsModal();
        aboutBoxPlacement();

        std::printf("%s\n", failures == 0 ? "wayland check: all passed" : "wayland check: FAILED");
        return failures == 0 ? 0 : 1;
    }

private:
    TableWindowFixture f;

    // A picture of the whole output by the compositor's own screenshooter, so that it shows what
    // the compositor put on the screen, saved as <name>.png; checks that it holds the widget
    // exactly as Qt draws it now. The screenshooter names its pictures by the second.
    void screenshotShows(const QString &name, QWidget *widget, const QString &showing)
    {
        if (screenshotFolder.isEmpty())
            return;
        QDir folder(screenshotFolder);
        const QString shot = folder.filePath(name + QStringLiteral(".png"));
        QPoint at(-1, -1);
        QImage drawn;
        // A tick of the computer between the screenshot and Qt's picture changes the table: try
        // again, up to three times, while the picture was not the same before and after.
        for (int attempt = 0; attempt < 3 && at.x() < 0; ++attempt) {
            QTest::qWait(1100);
            const QImage before = widget->grab().toImage();
            const QStringList old = folder.entryList({QStringLiteral("wayland-screenshot-*.png")});
            for (const QString &file : old)
                folder.remove(file);
            QProcess shooter;
            shooter.setWorkingDirectory(screenshotFolder);
            shooter.start(QStringLiteral("weston-screenshooter"), {});
            const bool took = shooter.waitForFinished(10000)
                && shooter.exitStatus() == QProcess::NormalExit && shooter.exitCode() == 0;
            const QStringList taken =
                folder.entryList({QStringLiteral("wayland-screenshot-*.png")}, QDir::Files);
            if (!took || taken.size() != 1) {
                check(false,
                      QStringLiteral("weston-screenshooter took a picture of %1").arg(showing));
                return;
            }
            folder.remove(shot);
            folder.rename(taken.first(), shot);
            drawn = widget->grab().toImage();
            if (drawn != before)
                continue;
            at = findOnScreen(QImage(shot), drawn);
        }
        check(at.x() >= 0,
              QStringLiteral("%1 shows %2 (%3x%4) pixel for pixel, at %5,%6 on the screen")
                  .arg(shot, showing)
                  .arg(drawn.width())
                  .arg(drawn.height())
                  .arg(at.x())
                  .arg(at.y()));
    }

    void clickTable(QPoint point)
    {
        const QPoint inWindow = f.window->centralWidget()->mapTo(f.window.get(), point);
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    }
    QString text(const char *label) const
    {
        return f.element<QLabel>(QLatin1String(label))->text();
    }
    QWidget *topOfPlayersStack() const
    {
        QWidget *stack = f.window->elements().drawPile(Side::Blue);
        return stack->isHidden() ? nullptr : stack;
    }

    void spit()
    {
        CardTable &t = f.table();
        const Card computerCard = t.RedDeck().top();
        const Card playerCard = t.BlueDeck().top();
        clickTable(f.element("SpitACard")->geometry().center());
        check(t.LeftCard() == computerCard && t.RightCard() == playerCard,
              QStringLiteral(
                  "a click on the Spit button spat %1 onto the left pile and %2 onto the right")
                  .arg(QString::fromStdString(cardText(t.LeftCard())),
                       QString::fromStdString(cardText(t.RightCard()))));
        check(f.picture("FlumoRightImage")->picture().cacheKey()
                  == f.faceKey(playerCard.rank(), static_cast<int>(playerCard.suit())),
              QStringLiteral("the right centre picture shows the player's card"));
        check(text("lscorex") == QLatin1String("1") && text("rscorex") == QLatin1String("1"),
              QStringLiteral("both pile counters show 1"));
        check(f.element("SpitACard")->isHidden() && f.timer("Timer1")->isActive()
                  && f.timer("Timer2")->isActive(),
              QStringLiteral("the Spit button is hidden and both timers run"));
    }

    void playACard()
    {
        CardTable &t = f.table();
        int slot = fittingSlot(f, Side::Blue);
        if (slot < 0) {
            // The deal left nothing to play: lay a fitting card in front, as a test would.
            slot = 0;
            f.putCard(Side::Blue, 0, nextRank(t.RightCard().rank()), 3);
            note(QStringLiteral("no card fitted after the spit; laid a %1 in front of column 1")
                     .arg(nextRank(t.RightCard().rank())));
        }
        const Card played = t.BlueLayout()[slot];
        const int value = played.rank();
        const int suit = static_cast<int>(played.suit());
        const int before = t.LeftCount() + t.RightCount();
        clickTable(f.element(QStringLiteral("BlueImage_%1").arg(slot))->geometry().center());
        const bool onLeft = t.LeftCard() == played;
        check((onLeft || t.RightCard() == played) && t.LeftCount() + t.RightCount() == before + 1,
              QStringLiteral(
                  "a click on the player's card %1 in column %2 played it onto the %3 pile")
                  .arg(value)
                  .arg(slot + 1)
                  .arg(onLeft ? QStringLiteral("left") : QStringLiteral("right")));
        const char *picture = onLeft ? "FlumoLeftImage" : "FlumoRightImage";
        check(f.picture(picture)->picture().cacheKey() == f.faceKey(value, suit),
              QStringLiteral("the centre picture shows the card played"));
    }

    void refusedSpitIsModal()
    {
        CardTable &t = f.table();
        // The watch finds that the player has a move, so the next spit is refused.
        if (fittingSlot(f, Side::Blue) < 0)
            f.putCard(Side::Blue, 0, nextRank(t.RightCard().rank()), 3);
        const bool watched = waitFor(
            [&] {
                if (fittingSlot(f, Side::Blue) < 0)
                    f.putCard(Side::Blue, 0, nextRank(t.RightCard().rank()), 3);
                return t.TurnStatus() == TurnState::Move;
            },
            5000);
        check(watched, QStringLiteral("the table watch noted that the player has a move"));
        if (!watched)
            return;
        // The computer is given a card it would play on its next tick, so a tick handled while
        // the message is up would show on the table.
        if (fittingSlot(f, Side::Red) < 0)
            f.putCard(Side::Red, 4, nextRank(t.LeftCard().rank()), 0);
        const int playerSlot = fittingSlot(f, Side::Blue);
        const QString before = tableState(f);

        // The counter sees the clicks that do reach the table: one on a bare stretch of it.
        PressCounter counter;
        for (QWidget *widget : f.window->findChildren<QWidget *>())
            widget->installEventFilter(&counter);
        clickTable(QPoint(460, 200));
        check(counter.presses > 0 && tableState(f) == before,
              QStringLiteral("before the message a click on the bare table reaches it"));
        bool checked = false;
        QTimer::singleShot(0, [&] {
            checked = true;
            // Any message box that is up, modal or not, so that it can be answered either way.
            QMessageBox *box = nullptr;
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *message = qobject_cast<QMessageBox *>(widget);
                    message && message->isVisible())
                    box = message;
            }
            check(box && QApplication::activeModalWidget() == box,
                  QStringLiteral("a modal message box is up"));
            if (!box)
                return;
            check(QTest::qWaitForWindowExposed(box), QStringLiteral("the message box is exposed"));
            check(box->text() == QLatin1String("You have a move.")
                      && box->windowTitle() == QLatin1String("FLUMO"),
                  QStringLiteral("it says \"%1\" under the caption \"%2\"")
                      .arg(box->text(), box->windowTitle()));
            check(QGuiApplication::modalWindow() == box->windowHandle()
                      && box->windowHandle()->handle() != nullptr,
                  QStringLiteral("its native window is the application's modal window"));
            note(QStringLiteral("table window at %1, message box at %2")
                     .arg(rectText(f.window->frameGeometry()), rectText(box->frameGeometry())));

            screenshotShows(QStringLiteral("message"), box, QStringLiteral("the message box"));
            // The press that opened the message is behind us; count from here.
            counter.presses = 0;
            clickTable(
                f.element(QStringLiteral("BlueImage_%1").arg(playerSlot))->geometry().center());
            clickTable(topOfPlayersStack()->geometry().center());
            check(counter.presses == 0,
                  QStringLiteral(
                      "clicks on a fitting card and on the stack reach no widget of the table"));
            const int interval = f.timer("Timer1")->interval();
            QTest::qWait(2 * interval + 1000);
            check(f.timer("Timer1")->isActive() && tableState(f) == before,
                  QStringLiteral("over %1 ms with both timers on, nothing moved: %2")
                      .arg(2 * interval + 1000)
                      .arg(tableState(f)));
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        clickTable(topOfPlayersStack()->geometry().center());
        check(checked && QApplication::activeModalWidget() == nullptr,
              QStringLiteral("the refused spit opened the message, and OK closed it"));
        // With the box gone the ticks are handled again: the computer plays its card.
        const bool playedOn = waitFor([&] { return tableState(f) != before; }, 5000);
        check(playedOn, QStringLiteral("after OK the computer plays again: %1").arg(tableState(f)));
    }

    void aboutBoxPlacement()
    {
        QAction *about = f.window->findChild<QAction *>(QStringLiteral("aboutx"));
        about->trigger();
        QWidget *box = nullptr;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("frmAbout") && widget->isVisible())
                box = widget;
        }
        check(box && QTest::qWaitForWindowExposed(box), QStringLiteral("the About box is exposed"));
        if (!box)
            return;
        screenshotShows(QStringLiteral("about"), box, QStringLiteral("the About box"));
        const QPoint centre = f.window->geometry().center();
        note(
            QStringLiteral("About box asked to centre on %1,%2: Qt reports %3, transient parent %4")
                .arg(centre.x())
                .arg(centre.y())
                .arg(rectText(box->frameGeometry()))
                .arg(box->windowHandle()->transientParent() ? QStringLiteral("the table")
                                                            : QStringLiteral("none")));
        box->close();
    }
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.flumogame.flumo"));
    Driver driver;
    if (argc > 1)
        driver.screenshotFolder = QString::fromLocal8Bit(argv[1]);
    return driver.run();
}
