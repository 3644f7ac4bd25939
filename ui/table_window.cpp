#include "table_window.h"

#include "about_box.h"
#include "card_faces.h"
#include "card_names.h"
#include "card_picture.h"
#include "draw_pile.h"
#include "frame_placement.h"
#include "help_window.h"
#include "message_box.h"
#include "numbers.h"
#include "picture_button.h"
#include "picture_loader.h"
#include "picture_paths.h"
#include "system_info.h"
#include "table_keys.h"
#include "time_source.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

namespace {

QString fromEngine(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QTimer *addTimer(QObject *window, const QString &name, int interval)
{
    auto *timer = new QTimer(window);
    timer->setObjectName(name);
    // A coarse timer may stretch the computer's 100 ms moves by a twentieth; the game is a race.
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    return timer;
}

} // namespace

TableWindow::TableWindow(TableWindowSetup setup)
    : ownRandom_(setup.random ? nullptr : std::make_unique<GameRandom>()),
      ownTimeOfDay_(setup.timeOfDay ? nullptr : std::make_unique<SystemTimeOfDay>()),
      endProgram_(setup.endProgram ? std::move(setup.endProgram)
                                   : std::function<void()>([] { QCoreApplication::exit(0); })),
      table_(*this, setup.random ? *setup.random : *ownRandom_,
             setup.timeOfDay ? *setup.timeOfDay : *ownTimeOfDay_)
{
    setObjectName(QStringLiteral("frmFLUMO"));
    setWindowTitle(QStringLiteral("FLUMO"));
    // The game's icon is the application's, set before any window, and the window shows it
    // without reading the picture again; a window made without it, as in the tests, reads its own.
    if (QGuiApplication::windowIcon().isNull())
        setWindowIcon(QIcon(flumo::pictures::windowIcon()));

    const auto built = [&setup](const char *step) {
        if (setup.built)
            setup.built(step);
    };
    const qreal ratio = setup.pictureRatio > 0 ? setup.pictureRatio : pictureRatio();
    faces_ = std::make_unique<CardFaces>(ratio);
    built("library");
    const QPixmap back = loadPicture(flumo::pictures::back(), ratio);
    const QPixmap spitFace = loadPicture(flumo::pictures::spitButton(), ratio);
    built("pictures");
    auto *table = new QWidget(this);
    elements_ = buildTable(table, back, spitFace);
    setCentralWidget(table);
    for (auto &faces : tableauFaces_)
        faces.fill(kUnset);
    // Every slot and centre picture starts empty, and is read as the card it shows, worked out
    // when the screen reader asks.
    for (Side side : {Side::Red, Side::Blue}) {
        for (int slot = 0; slot < TableElements::kSlots; ++slot) {
            const Face &shown = tableauFaces_[side == Side::Red ? 0 : 1][std::size_t(slot)];
            elements_.tableauImage(side, slot)->setDescription([side, slot, &shown] {
                return tableauDescription(side, Tableau::columnOf(slot), Tableau::depthOf(slot),
                                          shown);
            });
            setTableauImage(side, slot, Card());
        }
    }
    for (Pile pile : {Pile::Left, Pile::Right}) {
        const Face &shown = pileFaces_[pile == Pile::Left ? 0 : 1];
        (pile == Pile::Left ? elements_.flumoLeftImage : elements_.flumoRightImage)
            ->setDescription([pile, &shown] { return pileDescription(pile, shown); });
        setCentreImage(pile, Card());
    }

    timer1_ = addTimer(this, QStringLiteral("Timer1"), 8000);
    timer2_ = addTimer(this, QStringLiteral("Timer2"), 500);
    buildMenus();
    connectEvents();

    // The client area is the table; enlarging the window only uncovers what lies beyond it. The
    // menu bar gets the height its width gives it, as the window's layout asks (a row more than
    // its size hint in the Windows style).
    const int tableWidth = TableElements::kClientSize.width();
    const int menuHeight = menuBar()->heightForWidth(tableWidth);
    resize(tableWidth,
           TableElements::kClientSize.height()
               + (menuHeight > 0 ? menuHeight : menuBar()->sizeHint().height()));
    centreFrame(this,
                [this] { return screen() ? screen()->availableGeometry() : frameGeometry(); });
    built("elements");

    // The window's load: the first round is dealt before the player sees the table.
    table_.StartGame();
    built("deal");
}

TableWindow::~TableWindow()
{
    delete help_;
    delete about_;
}

void TableWindow::buildMenus()
{
    QMenuBar *bar = menuBar();
    QMenu *game = bar->addMenu(QStringLiteral("&Game"));
    game->setObjectName(QStringLiteral("gamex"));
    QAction *deal = game->addAction(QStringLiteral("&Deal"));
    deal->setObjectName(QStringLiteral("dealx"));
    QAction *exit = game->addAction(QStringLiteral("E&xit"));
    exit->setObjectName(QStringLiteral("exitx"));

    QMenu *help = bar->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("helpx"));
    QAction *topics = help->addAction(QStringLiteral("Help &Screen"));
    topics->setObjectName(QStringLiteral("helptopics"));
    QAction *about = help->addAction(QStringLiteral("&About Flumo"));
    about->setObjectName(QStringLiteral("aboutx"));

    // Keep every item where it is: no platform may move Exit or About into a menu of its own.
    for (QAction *action : {deal, exit, topics, about})
        action->setMenuRole(QAction::NoRole);

    connect(deal, &QAction::triggered, this, [this] { forward([this] { table_.NewGame(); }); });
    connect(exit, &QAction::triggered, this, [this] { endProgram(); });
    connect(topics, &QAction::triggered, this, &TableWindow::showHelp);
    connect(about, &QAction::triggered, this, &TableWindow::showAbout);
}

void TableWindow::connectEvents()
{
    for (int slot = 0; slot < TableElements::kSlots; ++slot) {
        connect(elements_.blueImage[static_cast<std::size_t>(slot)], &CardPicture::clicked, this,
                [this, slot] { playBlueCard(slot); });
    }
    // The front cards and the draw pile are what the player can press without a mouse; the
    // screen reader names the key that does the same.
    for (int slot = 0; slot < TableKey::kFrontCards; ++slot)
        elements_.blueImage[static_cast<std::size_t>(slot)]->setActionKey(frontCardKeyName(slot));
    elements_.bDeckImage->setActionKey(spitKeyName());
    connect(elements_.bDeckImage, &CardPicture::clicked, this, &TableWindow::spit);
    connect(elements_.spitACard, &PictureButton::clicked, this, &TableWindow::spit);
    connect(timer1_, &QTimer::timeout, this,
            [this] { forward([this] { table_.ComputerMove(); }); });
    connect(timer2_, &QTimer::timeout, this, [this] { forward([this] { table_.WatchTable(); }); });
}

void TableWindow::playBlueCard(int slot)
{
    forward([this, slot] { table_.PlayBlueCard(slot); });
}

void TableWindow::spit()
{
    forward([this] { table_.SpitCards(); });
}

template<typename Operation> void TableWindow::forward(Operation operation)
{
    // A message box runs its own event loop, in which the timers go on ticking and clicks may
    // still arrive: the operation that opened the box is only suspended, so nothing may start.
    if (ended_ || busy_ || gameMessageOpen())
        return;
    busy_ = true;
    operation();
    busy_ = false;
}

void TableWindow::endProgram()
{
    if (ended_)
        return;
    ended_ = true;
    timer1_->stop();
    timer2_->stop();
    if (help_)
        help_->close();
    if (about_)
        about_->close();
    hide();
    endProgram_();
}

bool TableWindow::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate)
        elements_.flumoLeftImage->resize(faces_->cardSize(0));
    // The request paints everything pending, also when the event loop delivers it.
    if (event->type() == QEvent::UpdateRequest)
        changed_ = false;
    return QMainWindow::event(event);
}

void TableWindow::closeEvent(QCloseEvent *event)
{
    event->accept();
    endProgram();
}

void TableWindow::keyPressEvent(QKeyEvent *event)
{
    static const ScanCodes codes = platformScanCodes();
    const TableKey key = tableKey(*event, codes);
    if (key.kind == TableKey::Kind::None) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    event->accept();
    // Holding a key down plays one card, not a burst; a message box takes the keys itself while
    // it is open, and forward() would drop the operation all the same.
    if (event->isAutoRepeat() || !isActiveWindow() || gameMessageOpen())
        return;
    if (key.kind == TableKey::Kind::FrontCard) {
        playBlueCard(key.slot);
    } else if (elements_.spitACard->isVisible() || elements_.bDeckImage->isVisible()) {
        // The key presses whichever of the two the player could click.
        spit();
    }
}

void TableWindow::showHelp()
{
    if (!help_)
        help_ = new HelpWindow();
    help_->show();
    help_->raise();
    help_->activateWindow();
}

void TableWindow::showAbout()
{
    if (!about_)
        about_ = new AboutBox(makeSystemInfoPlatform(), this);
    about_->show();
    about_->raise();
    about_->activateWindow();
}

void TableWindow::setTableauImage(Side side, int slot, Card card)
{
    // The slot's picture and its description for the screen reader follow from the face alone.
    const Face face = card.face();
    Face &shown = tableauFaces_[side == Side::Red ? 0 : 1][static_cast<std::size_t>(slot)];
    if (shown == face)
        return;
    shown = face;
    CardPicture *picture = elements_.tableauImage(side, slot);
    picture->setPicture(face == kNoFace ? QPixmap() : faces_->face(face));
    picture->descriptionChanged();
    changed_ = true;
}

void TableWindow::setCentreImage(Pile pile, Card card)
{
    const Face face = card.face();
    Face &shown = pileFaces_[pile == Pile::Left ? 0 : 1];
    if (shown == face)
        return;
    shown = face;
    CardPicture *picture =
        pile == Pile::Left ? elements_.flumoLeftImage : elements_.flumoRightImage;
    picture->setPicture(face == kNoFace ? QPixmap() : faces_->face(face));
    picture->descriptionChanged();
    changed_ = true;
}

void TableWindow::setCaption(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    label->setText(text);
    label->setAccessibleName(label->text());
    changed_ = true;
}

void TableWindow::setPileCount(Pile pile, int count)
{
    setCaption(pile == Pile::Left ? elements_.lscorex : elements_.rscorex, QString::number(count));
}

void TableWindow::setDrawPile(Side side, int dealt, int shown)
{
    if (elements_.drawPile(side)->setPile(dealt, shown))
        changed_ = true;
}

void TableWindow::setLevel(int level, int interval)
{
    setCaption(elements_.lblLevel, fromEngine(levelCaption(level, interval)));
}

void TableWindow::setDrawPileTotals(int red, int blue)
{
    setCaption(elements_.redTotal, QString::number(red));
    setCaption(elements_.blueTotal, QString::number(blue));
}

void TableWindow::setSpitButtonVisible(bool visible)
{
    elements_.spitACard->setVisible(visible);
    changed_ = true;
}

void TableWindow::setTimerEnabled(TableTimer timer, bool enabled)
{
    QTimer *t = timer == TableTimer::Timer1 ? timer1_ : timer2_;
    if (!enabled)
        t->stop();
    else if (!t->isActive() && !ended_)
        t->start();
}

void TableWindow::setTimer1Interval(int milliseconds)
{
    timer1_->setInterval(milliseconds);
}

void TableWindow::showMessage(std::string_view text)
{
    showGameMessage(this, fromEngine(text));
}

void TableWindow::catchUp()
{
    // Every setter has already marked what it changed: a new picture or caption its element, a
    // hidden stack picture the table beneath it. An update request, sent rather than posted,
    // paints exactly that pending region and puts it on the screen now, as repaint() would, but
    // without adding the rest of the table to it; it runs no event loop, so no click or tick
    // gets in. Where nothing changed since the last paint, as on most of the computer's
    // ticks, there is nothing to paint and not even the request is sent.
    if (!changed_)
        return;
    QEvent paintNow(QEvent::UpdateRequest);
    QCoreApplication::sendEvent(this, &paintNow);
}

void TableWindow::removeCardBorders()
{
    elements_.flumoLeftImage->setSunkenBorder(false);
    elements_.flumoRightImage->setSunkenBorder(false);
    for (int slot = 0; slot < TableElements::kSlots; ++slot) {
        elements_.redImage[static_cast<std::size_t>(slot)]->setSunkenBorder(false);
        elements_.blueImage[static_cast<std::size_t>(slot)]->setSunkenBorder(false);
    }
    changed_ = true;
}
