// The table's keys and a screen reader's press action: each does what the click on the same
// element does, on every keyboard layout, and only when the player could click.
#include "message_catcher.h"
#include "table_keys.h"
#include "table_window_fixture.h"

#include <QAccessibleActionInterface>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>

Q_DECLARE_METATYPE(ScanCodes)
Q_DECLARE_METATYPE(TableKey::Kind)

namespace {

// Where the top row's 1 to 5 and the key J lie, in each numbering of the keys' places.
struct Places {
    ScanCodes codes;
    const char *name;
    std::array<quint32, 6> keys; // 1, 2, 3, 4, 5, J
};
constexpr std::array<Places, 3> kPlaces {{
    {ScanCodes::Xkb, "X11/Wayland", {10, 11, 12, 13, 14, 44}},
    {ScanCodes::Windows, "Windows", {0x02, 0x03, 0x04, 0x05, 0x06, 0x24}},
    {ScanCodes::None, "no place", {0, 0, 0, 0, 0, 0}},
}};

// What each layout's keys in those places give: the key, its text and the modifiers held.
struct Layout {
    const char *name;
    std::array<std::pair<Qt::Key, const char *>, 6> keys;
    Qt::KeyboardModifiers modifiers;
};
const std::array<Layout, 5> kLayouts {{
    {"US QWERTY",
     {{{Qt::Key_1, "1"},
       {Qt::Key_2, "2"},
       {Qt::Key_3, "3"},
       {Qt::Key_4, "4"},
       {Qt::Key_5, "5"},
       {Qt::Key_J, "j"}}},
     Qt::NoModifier},
    {"UK QWERTY",
     {{{Qt::Key_1, "1"},
       {Qt::Key_2, "2"},
       {Qt::Key_3, "3"},
       {Qt::Key_4, "4"},
       {Qt::Key_5, "5"},
       {Qt::Key_J, "j"}}},
     Qt::NoModifier},
    {"German QWERTZ",
     {{{Qt::Key_1, "1"},
       {Qt::Key_2, "2"},
       {Qt::Key_3, "3"},
       {Qt::Key_4, "4"},
       {Qt::Key_5, "5"},
       {Qt::Key_J, "j"}}},
     Qt::NoModifier},
    {"French AZERTY",
     {{{Qt::Key_Ampersand, "&"},
       {Qt::Key_Eacute, "\u00e9"},
       {Qt::Key_QuoteDbl, "\""},
       {Qt::Key_Apostrophe, "'"},
       {Qt::Key_ParenLeft, "("},
       {Qt::Key_J, "j"}}},
     Qt::NoModifier},
    {"French AZERTY with Shift",
     {{{Qt::Key_1, "1"},
       {Qt::Key_2, "2"},
       {Qt::Key_3, "3"},
       {Qt::Key_4, "4"},
       {Qt::Key_5, "5"},
       {Qt::Key_J, "J"}}},
     Qt::ShiftModifier},
}};

void addKeyColumns()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("scanCode");
    QTest::addColumn<ScanCodes>("codes");
    QTest::addColumn<TableKey::Kind>("kind");
    QTest::addColumn<int>("slot");
}

} // namespace

class TestTableKeys : public QObject {
    Q_OBJECT

private:
    TableWindowFixture f;

    // A key press as the window system delivers it to the focused element, from where it goes up
    // to the window unless an element takes it.
    void press(int key, const QString &text, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
               bool autoRepeat = false)
    {
        QKeyEvent event(QEvent::KeyPress, key, modifiers, text, autoRepeat);
        QWidget *target = f.window->focusWidget() ? f.window->focusWidget() : f.window.get();
        QApplication::sendEvent(target, &event);
    }
    void click(const QString &name)
    {
        QWidget *element = f.element(name);
        const QPoint inWindow = element->mapTo(f.window.get(), element->rect().center());
        QTest::mouseClick(f.window->windowHandle(), Qt::LeftButton, Qt::NoModifier, inWindow);
    }
    QAccessibleActionInterface *actions(const QString &name) const
    {
        QAccessibleInterface *read = QAccessible::queryAccessibleInterface(f.element(name));
        return read ? read->actionInterface() : nullptr;
    }
    QString text(const char *label) const
    {
        return f.element<QLabel>(QLatin1String(label))->text();
    }
    // Only the keys and clicks count: neither timer ticks by itself within the hour.
    void stopTheClock()
    {
        f.window->setTimer1Interval(3'600'000);
        f.timer("Timer2")->setInterval(3'600'000);
    }

private slots:
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }
    void init()
    {
        f.create();
        f.window->show();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        stopTheClock();
    }
    void cleanup() { f.destroy(); }

    // Each layout's keys in the places of 1 to 5 and J, as each window system numbers the
    // places and where none is known.
    void keyTable_data()
    {
        addKeyColumns();
        for (const Places &places : kPlaces) {
            for (const Layout &layout : kLayouts) {
                for (std::size_t i = 0; i < 6; ++i) {
                    const auto &[key, keyText] = layout.keys[i];
                    const bool spit = i == 5;
                    QTest::addRow("%s, %s: %s", layout.name, places.name, keyText)
                        << int(key) << layout.modifiers << QString::fromUtf8(keyText)
                        << places.keys[i] << places.codes
                        << (spit ? TableKey::Kind::Spit : TableKey::Kind::FrontCard)
                        << (spit ? 0 : int(i));
                }
            }
        }
        using K = TableKey::Kind;
        const auto none = Qt::NoModifier;
        const auto pad = Qt::KeypadModifier;
        // AZERTY's characters lie elsewhere on the other layouts: there they are no table key.
        QTest::newRow("US Shift+7 (&)")
            << int(Qt::Key_Ampersand) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "&" << 16u
            << ScanCodes::Xkb << K::None << 0;
        QTest::newRow("US ' beside ;") << int(Qt::Key_Apostrophe) << Qt::KeyboardModifiers(none)
                                       << "'" << 0x28u << ScanCodes::Windows << K::None << 0;
        QTest::newRow("German Shift+8 (()")
            << int(Qt::Key_ParenLeft) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "(" << 17u
            << ScanCodes::Xkb << K::None << 0;
        QTest::newRow("6") << int(Qt::Key_6) << Qt::KeyboardModifiers(none) << "6" << 15u
                           << ScanCodes::Xkb << K::None << 0;
        QTest::newRow("H beside J") << int(Qt::Key_H) << Qt::KeyboardModifiers(none) << "h" << 43u
                                    << ScanCodes::Xkb << K::None << 0;
        // Other top rows count by their place; a virtual keyboard's own places do not make a
        // letter, a blank or a key without a character a table key.
        QTest::newRow("Czech + in the place of 1")
            << int(Qt::Key_Plus) << Qt::KeyboardModifiers(none) << "+" << 10u << ScanCodes::Xkb
            << K::FrontCard << 0;
        QTest::newRow("Czech \u011b in the place of 2")
            << 0x11a << Qt::KeyboardModifiers(none) << "\u011b" << 0x03u << ScanCodes::Windows
            << K::FrontCard << 1;
        QTest::newRow("virtual h in the place of 1")
            << int(Qt::Key_H) << Qt::KeyboardModifiers(none) << "h" << 10u << ScanCodes::Xkb
            << K::None << 0;
        QTest::newRow("virtual Space in the place of 2")
            << int(Qt::Key_Space) << Qt::KeyboardModifiers(none) << " " << 11u << ScanCodes::Xkb
            << K::None << 0;
        QTest::newRow("virtual Escape in the place of 3")
            << int(Qt::Key_Escape) << Qt::KeyboardModifiers(none) << "\x1b" << 12u << ScanCodes::Xkb
            << K::None << 0;
        QTest::newRow("virtual j in the place of 4")
            << int(Qt::Key_J) << Qt::KeyboardModifiers(none) << "j" << 13u << ScanCodes::Xkb
            << K::Spit << 0;
        QTest::newRow("virtual 5 in the place of 1")
            << int(Qt::Key_5) << Qt::KeyboardModifiers(none) << "5" << 10u << ScanCodes::Xkb
            << K::FrontCard << 4;
        // Keys held with Ctrl, Alt or Meta belong to the menus and the desktop.
        QTest::newRow("Ctrl+1") << int(Qt::Key_1) << Qt::KeyboardModifiers(Qt::ControlModifier)
                                << "" << 10u << ScanCodes::Xkb << K::None << 0;
        QTest::newRow("Alt+J") << int(Qt::Key_J) << Qt::KeyboardModifiers(Qt::AltModifier) << ""
                               << 0x24u << ScanCodes::Windows << K::None << 0;
        QTest::newRow("Meta+3") << int(Qt::Key_3) << Qt::KeyboardModifiers(Qt::MetaModifier) << ""
                                << 0u << ScanCodes::None << K::None << 0;
        // The FLUMO bar's keys stay the bar's.
        QTest::newRow("Space") << int(Qt::Key_Space) << Qt::KeyboardModifiers(none) << " " << 65u
                               << ScanCodes::Xkb << K::None << 0;
        QTest::newRow("Return") << int(Qt::Key_Return) << Qt::KeyboardModifiers(none) << "\r"
                                << 0x1cu << ScanCodes::Windows << K::None << 0;
        QTest::newRow("Enter") << int(Qt::Key_Enter) << Qt::KeyboardModifiers(pad) << "\r" << 104u
                               << ScanCodes::Xkb << K::None << 0;
        // The keypad, with Num Lock on and off, in its own places.
        QTest::newRow("keypad 1") << int(Qt::Key_1) << Qt::KeyboardModifiers(pad) << "1" << 87u
                                  << ScanCodes::Xkb << K::FrontCard << 0;
        QTest::newRow("keypad End") << int(Qt::Key_End) << Qt::KeyboardModifiers(pad) << "" << 0x4fu
                                    << ScanCodes::Windows << K::FrontCard << 0;
        QTest::newRow("keypad 3") << int(Qt::Key_3) << Qt::KeyboardModifiers(pad) << "3" << 0u
                                  << ScanCodes::None << K::FrontCard << 2;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << Qt::KeyboardModifiers(pad) << "5" << 84u
                                  << ScanCodes::Xkb << K::FrontCard << 4;
        QTest::newRow("keypad Clear") << int(Qt::Key_Clear) << Qt::KeyboardModifiers(pad) << ""
                                      << 84u << ScanCodes::Xkb << K::FrontCard << 4;
        QTest::newRow("keypad 0") << int(Qt::Key_0) << Qt::KeyboardModifiers(pad) << "0" << 90u
                                  << ScanCodes::Xkb << K::Spit << 0;
        QTest::newRow("keypad Insert") << int(Qt::Key_Insert) << Qt::KeyboardModifiers(pad) << ""
                                       << 0x52u << ScanCodes::Windows << K::Spit << 0;
        QTest::newRow("keypad 6") << int(Qt::Key_6) << Qt::KeyboardModifiers(pad) << "6" << 85u
                                  << ScanCodes::Xkb << K::None << 0;
    }

    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, text);
        QFETCH(quint32, scanCode);
        QFETCH(ScanCodes, codes);
        QFETCH(TableKey::Kind, kind);
        QFETCH(int, slot);
        const QKeyEvent event(QEvent::KeyPress, key, modifiers, scanCode, 0, 0, text);
        const TableKey found = tableKey(event, codes);
        QCOMPARE(found.kind, kind);
        if (kind == TableKey::Kind::FrontCard)
            QCOMPARE(found.slot, slot);
    }

    // The same table, once played by a click and once by the key: the table ends up the same,
    // with the same messages. The left pile shows a 7; the player's column 3 holds an 8 in front
    // of a 9 and column 1 nothing.
    void keyDoesWhatTheClickDoes_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("keyText");
        QTest::addColumn<QString>("turn");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("tableChanges");
        QTest::newRow("a fitting card") << "BlueImage_2" << int(Qt::Key_3) << "3"
                                        << "spit" << QStringList() << true;
        QTest::newRow("a fitting card, AZERTY") << "BlueImage_2" << int(Qt::Key_QuoteDbl) << "\""
                                                << "spit" << QStringList() << true;
        // The click clears the watch's finding, as any click on a slot does.
        QTest::newRow("a card that fits nothing") << "BlueImage_3" << int(Qt::Key_4) << "4"
                                                  << "move" << QStringList() << true;
        QTest::newRow("an empty slot") << "BlueImage_0" << int(Qt::Key_1) << "1"
                                       << "move" << QStringList() << true;
        QTest::newRow("a spit by the bar") << "SpitACard" << int(Qt::Key_J) << "j"
                                           << "spit" << QStringList() << true;
        QTest::newRow("a spit by the draw pile") << "BDeckImage" << int(Qt::Key_J) << "j"
                                                 << "spit" << QStringList() << true;
        QTest::newRow("a refused spit") << "SpitACard" << int(Qt::Key_J) << "j"
                                        << "move" << QStringList {"You have a move."} << false;
    }

    void keyDoesWhatTheClickDoes()
    {
        QFETCH(QString, element);
        QFETCH(int, key);
        QFETCH(QString, keyText);
        QFETCH(QString, turn);
        QFETCH(QStringList, messages);
        QFETCH(bool, tableChanges);
        const auto layOut = [&] {
            f.putPile(Pile::Left, 7, 1);
            f.putCard(Side::Blue, 2, 8, 2);
            f.putCard(Side::Blue, 6, 9, 2);
            f.putCard(Side::Blue, 3, 1, 2);
            f.putCard(Side::Blue, 0, 0, 0);
            f.setField("turn", turn.toStdString());
        };
        std::string afterClick;
        bool barAfterClick = false;
        {
            layOut();
            MessageCatcher catcher;
            click(element);
            QCOMPARE(catcher.texts(), messages);
            afterClick = f.table().notation();
            barAfterClick = f.element("SpitACard")->isVisible();
        }
        cleanup();
        init();
        layOut();
        const std::string before = f.table().notation();
        MessageCatcher catcher;
        press(key, keyText);
        QCOMPARE(catcher.texts(), messages);
        QCOMPARE(f.table().notation(), afterClick);
        QCOMPARE(f.element("SpitACard")->isVisible(), barAfterClick);
        QCOMPARE(f.table().notation() != before, tableChanges);
    }

    // The Spit key presses what the player could click: the FLUMO bar or a picture of the
    // draw pile. With neither on the table it does nothing, and the game goes on unspat.
    void spitKeyNeedsTheBarOrThePile_data()
    {
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("pile");
        QTest::addColumn<bool>("spits");
        QTest::newRow("bar and pile") << true << true << true;
        QTest::newRow("bar hidden, pile shown") << false << true << true;
        QTest::newRow("bar shown, no pile picture") << true << false << true;
        QTest::newRow("neither") << false << false << false;
    }

    void spitKeyNeedsTheBarOrThePile()
    {
        QFETCH(bool, bar);
        QFETCH(bool, pile);
        QFETCH(bool, spits);
        f.setField("turn", "spit");
        f.window->setSpitButtonVisible(bar);
        if (!pile)
            f.window->setDrawPile(Side::Blue, f.window->elements().bDeckImage->dealt(), 0);
        QCOMPARE(f.visibleStackPictures(Side::Blue) > 0, pile);

        press(Qt::Key_J, QStringLiteral("j"));

        QCOMPARE(f.table().RightCount(), spits ? 1 : 0);
        QCOMPARE(text("rscorex"), spits ? QStringLiteral("1") : QStringLiteral("0"));
        QCOMPARE(f.timer("Timer1")->isActive(), spits);
    }

    // With the FLUMO bar focused the table's keys still play; the bar keeps Space for itself.
    void keysWithTheBarFocused()
    {
        QTest::keyClick(f.window->windowHandle(), Qt::Key_Tab);
        QVERIFY(f.element("SpitACard")->hasFocus());
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Blue, 4, 6, 2);

        QTest::keyClick(f.window->windowHandle(), Qt::Key_5);
        QCOMPARE(f.table().LeftCount(), 1);
        QCOMPARE(f.table().RightCount(), 0);

        QTest::keyClick(f.window->windowHandle(), Qt::Key_Space);
        QCOMPARE(f.table().RightCount(), 1);
    }

    // Holding a key down plays one card: the repeats that follow the press do nothing. Column 2
    // holds a 4 in front of a 5 and the left pile shows a 3, so a repeat would play the 5 too.
    void heldKeyPlaysOneCard()
    {
        f.putPile(Pile::Left, 3, 1);
        f.putCard(Side::Blue, 1, 4, 2);
        f.putCard(Side::Blue, 5, 5, 2);
        press(Qt::Key_2, QStringLiteral("2"));
        press(Qt::Key_2, QStringLiteral("2"), Qt::NoModifier, true);
        press(Qt::Key_2, QStringLiteral("2"), Qt::NoModifier, true);
        QCOMPARE(f.table().LeftCount(), 1);
        QCOMPARE(f.table().BlueLayout()[1].rank(), 5);
        // Let go and press again: the next card is played.
        press(Qt::Key_2, QStringLiteral("2"));
        QCOMPARE(f.table().LeftCount(), 2);
    }

    // While a message is open neither the keys nor the screen reader's action reach the table,
    // and nothing they asked for happens once it is closed.
    void nothingWhileAMessageIsOpen()
    {
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Blue, 2, 8, 2);
        f.setField("turn", "move");
        const int played = f.table().LeftCount();
        MessageCatcher catcher;
        catcher.whileOpen = [this] {
            press(Qt::Key_3, QStringLiteral("3"));
            press(Qt::Key_J, QStringLiteral("j"));
            actions(QStringLiteral("BlueImage_2"))
                ->doAction(QAccessibleActionInterface::pressAction());
        };
        press(Qt::Key_J, QStringLiteral("j"));
        QCOMPARE(catcher.texts(), QStringList {"You have a move."});
        QCoreApplication::processEvents();
        QCOMPARE(catcher.texts(), QStringList {"You have a move."});
        QCOMPARE(f.table().LeftCount(), played);
        QCOMPARE(f.table().BlueLayout()[2].rank(), 8);
    }

    // A key that reaches the table window while another window is the active one plays nothing.
    void nothingWhileAnotherWindowIsActive()
    {
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Blue, 2, 8, 2);
        QWidget other;
        other.resize(100, 100);
        other.show();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!f.window->isActiveWindow());

        QKeyEvent event(QEvent::KeyPress, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
        QApplication::sendEvent(f.window.get(), &event);
        QCOMPARE(f.table().LeftCount(), 0);

        f.window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.window.get()));
        QApplication::sendEvent(f.window.get(), &event);
        QCOMPARE(f.table().LeftCount(), 1);
    }

    // The screen reader's view: the player's front cards and draw pile offer the press action
    // and name its key; nothing else on the table offers any action.
    void readerActions_data()
    {
        QTest::addColumn<QString>("element");
        QTest::addColumn<QString>("key");
        for (int slot = 0; slot < 5; ++slot)
            QTest::addRow("your column %d", slot + 1)
                << QStringLiteral("BlueImage_%1").arg(slot) << QString::number(slot + 1);
        QTest::newRow("your draw pile") << "BDeckImage"
                                        << "J";
        for (const char *name : {"BlueImage_5", "BlueImage_14", "RedImage_0", "RedImage_4",
                                 "RDeckImage", "FlumoLeftImage", "FlumoRightImage", "lscorex",
                                 "rscorex", "lblLevel", "Label2", "BlueTotal"})
            QTest::newRow(name) << name << QString();
    }

    void readerActions()
    {
        QFETCH(QString, element);
        QFETCH(QString, key);
        QAccessibleActionInterface *offered = actions(element);
        const QStringList names = offered ? offered->actionNames() : QStringList();
        if (key.isEmpty()) {
            QCOMPARE(names, QStringList());
            return;
        }
        QCOMPARE(names, QStringList {QAccessibleActionInterface::pressAction()});
        QCOMPARE(offered->keyBindingsForAction(QAccessibleActionInterface::pressAction()),
                 QStringList {key});
    }

    // The press action plays the front card and spits, as the clicks do; on a draw pile that
    // the table has taken away it does nothing.
    void readerPressPlays()
    {
        f.putPile(Pile::Left, 7, 1);
        f.putCard(Side::Blue, 2, 8, 2);
        f.setField("turn", "spit");
        actions(QStringLiteral("BlueImage_2"))->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.table().LeftCount(), 1);
        QCOMPARE(text("lscorex"), QStringLiteral("1"));

        f.setField("turn", "spit");
        actions(QStringLiteral("BDeckImage"))->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.table().RightCount(), 1);
        QVERIFY(f.timer("Timer1")->isActive());

        f.setField("turn", "spit");
        f.window->setDrawPile(Side::Blue, f.window->elements().bDeckImage->dealt(), 0);
        actions(QStringLiteral("BDeckImage"))->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(f.table().RightCount(), 1);
    }
};

QTEST_MAIN(TestTableKeys)
#include "tst_table_keys.moc"
