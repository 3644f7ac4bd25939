// The About box: its layout and version line, and the System Info button against a fake
// registry, file system, PATH and launcher.
#include "about_box.h"
#include "card_picture.h"
#include "fake_system_info.h"
#include "message_box.h"
#include "message_catcher.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// Compared character for character with the text the message box shows, so a change of wording in
// the program must be made here too.
const QString kUnavailable = QStringLiteral("System Information Is Unavailable At This Time");
// The registry's second value holds just a folder, and the program name is appended to it. A value
// of C:\Program Files\Tools must therefore lead to C:\Program Files\Tools\MSINFO32.EXE being
// started.
const std::string kToolsFolder = "C:\\Program Files\\Tools";
const std::string kToolsProgram = kToolsFolder + "\\MSINFO32.EXE";
// Where the fake PATH finds the desktop's tools.
const QString kBin = QStringLiteral("/opt/tools/bin/");

// Converts a row's list to the set type the fake's files and startable members take. Order and
// duplicates are lost, which does not matter for membership tests.
std::set<std::string> toSet(const QStringList &list)
{
    std::set<std::string> set;
    for (const QString &item : list)
        set.insert(item.toStdString());
    return set;
}

// Converts what the fake recorded back to a Qt list for QCOMPARE. Order and duplicates are kept,
// so a program launched twice makes the comparison fail.
QStringList toList(const std::vector<std::string> &items)
{
    QStringList list;
    for (const std::string &item : items)
        list << QString::fromStdString(item);
    return list;
}

} // namespace

// Qt Test calls each slot ending in _data first and then runs the slot of the same name once per
// row, where QFETCH reads the columns by name. A column's name and type must therefore agree in
// both slots. The boxes are built on a FakeSystemInfo, so no real registry is read and no real
// tool is started.
class TestAboutBox : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the other slots. Tests here close the last visible window, and with Qt's
    // default setting that would ask the application to quit while later tests still have to run.
    void initTestCase() { QApplication::setQuitOnLastWindowClosed(false); }

    void versionLine_data()
    {
        QTest::addColumn<int>("major");
        QTest::addColumn<int>("minor");
        QTest::addColumn<int>("patch");
        QTest::addColumn<QString>("line");
        QTest::newRow("the program") << 1 << 0 << 0 << "Version 1.0.0";
        // Numbers of more than one digit must come out whole, without padding or cutting: 12, 3
        // and 45 give 12.3.45.
        QTest::newRow("several digits") << 12 << 3 << 45 << "Version 12.3.45";
    }

    void versionLine()
    {
        QFETCH(int, major);
        QFETCH(int, minor);
        QFETCH(int, patch);
        QFETCH(QString, line);
        // The leading :: is needed because this slot has the same name as the function under test
        // and hides it inside the class.
        QCOMPARE(::versionLine(major, minor, patch), line);
    }

    void layout_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("rect");
        QTest::addColumn<QString>("text");
        // Rectangles are relative to the element's parent. The text column is compared just for
        // labels and buttons, so it stays empty for the picture and the lines.
        QTest::newRow("picIcon") << "picIcon" << QRect(100, 12, 201, 126) << "";
        QTest::newRow("Label1") << "Label1" << QRect(20, 160, 321, 20)
                                << "Copyright (C) 2026 The FLUMO developers";
        QTest::newRow("lblVersion") << "lblVersion" << QRect(180, 188, 193, 15) << "Version 1.0.0";
        QTest::newRow("Line1_1") << "Line1_1" << QRect(15, 206, 363, 1) << "";
        QTest::newRow("Line1_0") << "Line1_0" << QRect(16, 207, 362, 2) << "";
        QTest::newRow("lblDisclaimer")
            << "lblDisclaimer" << QRect(17, 219, 258, 55) << "Warning: ... All Rights Reserved";
        QTest::newRow("cmdOK") << "cmdOK" << QRect(283, 219, 98, 23) << "OK";
        // QPushButton::text() returns the mnemonic marker as well, so the expected text includes
        // the ampersand.
        QTest::newRow("cmdSysInfo") << "cmdSysInfo" << QRect(284, 249, 97, 23) << "&System Info...";
    }

    void layout()
    {
        QFETCH(QString, name);
        QFETCH(QRect, rect);
        QFETCH(QString, text);
        // The box is not shown here: the geometry must already be right when the constructor
        // returns.
        AboutBox box(std::make_unique<FakeSystemInfo>());
        QWidget *element = box.findChild<QWidget *>(name);
        // A failed QVERIFY leaves the slot at once, so a missing or renamed element fails its row
        // instead of crashing on the next line.
        QVERIFY(element);
        QCOMPARE(element->geometry(), rect);
        // The cast gives null for an element of another type, which skips the comparison. The same
        // holds for the button below.
        if (auto *label = qobject_cast<QLabel *>(element))
            QCOMPARE(label->text(), text);
        if (auto *button = qobject_cast<QPushButton *>(element))
            QCOMPARE(button->text(), text);
    }

    void window()
    {
        QWidget table;
        // The centre of this rectangle is (586, 396) in QRect's integer arithmetic. A box of 396
        // by 300 has that centre when its top left corner is at (389, 247): 300 + (574 - 396) / 2
        // and 200 + (394 - 300) / 2.
        table.setGeometry(300, 200, 574, 394);
        AboutBox box(std::make_unique<FakeSystemInfo>(), &table);
        QCOMPARE(box.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(box.windowTitle(), QStringLiteral("About FLUMO"));
        // The table window passed to the constructor serves to place the box but does not become
        // its parent, so destroying the table does not delete the box.
        QCOMPARE(box.parentWidget(), nullptr);
        QCOMPARE(box.windowModality(), Qt::NonModal);
        // Equal minimum and maximum sizes mean that the user cannot resize the box.
        QCOMPARE(box.minimumSize(), QSize(396, 300));
        QCOMPARE(box.maximumSize(), QSize(396, 300));
        QVERIFY(
            !(box.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(box.windowFlags() & Qt::WindowCloseButtonHint);
        // Position is checked before any show(), so the box has to centre itself during
        // construction.
        QCOMPARE(box.geometry().center(), table.geometry().center());
        // The picture is 4 pixels smaller each way than the 201 by 126 picIcon, which leaves 2
        // pixels on each side for the edge. The device-independent size is compared so that the
        // numbers hold at any pixel ratio.
        const QPixmap &logo = box.findChild<CardPicture *>(QStringLiteral("picIcon"))->picture();
        QCOMPARE(logo.deviceIndependentSize().toSize(), QSize(197, 122));
    }

    // OK, by the mouse or a key, and Escape, as in every dialog of the desktop.
    void okHasTheFocusAndItOrEscapeClosesTheBox_data()
    {
        QTest::addColumn<int>("key"); // 0: a click of the mouse
        QTest::newRow("mouse") << 0;
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }

    void okHasTheFocusAndItOrEscapeClosesTheBox()
    {
        QFETCH(int, key);
        // Allocated with new because closing the box deletes it, as the end of this test checks. A
        // box on the stack would be destroyed a second time when the slot returns.
        auto *box = new AboutBox(std::make_unique<FakeSystemInfo>());
        // QPointer turns null when its object is destroyed, so it can be asked about the box after
        // the raw pointer has become invalid.
        QPointer<AboutBox> open(box);
        box->show();
        // Keyboard focus belongs to the active window, so the focus checks below would fail if
        // they ran before the box became active.
        QVERIFY(QTest::qWaitForWindowActive(box));
        auto *ok = box->findChild<QPushButton *>(QStringLiteral("cmdOK"));
        QCOMPARE(QApplication::focusWidget(), ok);
        // Tab and Backtab go there and back between the two buttons, which fixes the tab order and
        // puts the focus on OK again for the key under test.
        QTest::keyClick(box, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdSysInfo"));
        QTest::keyClick(box, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), ok);

        // 0 is not a code of any key in the table, so it can stand for the mouse. Escape is sent
        // to the button as well and reaches the box because unhandled key events pass on to the
        // parent widget.
        if (key == 0)
            QTest::mouseClick(ok, Qt::LeftButton);
        else
            QTest::keyClick(ok, Qt::Key(key));
        // Deletion asked for with deleteLater() normally waits for the event loop, which this slot
        // does not return to. Sending the deferred deletes by hand carries it out now, and without
        // this the pointer below would still be set.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // Proves that the box is gone and not merely hidden.
        QVERIFY(open.isNull());
    }

    void keysPressTheFocusedSystemInfoButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
        QTest::newRow("Space") << int(Qt::Key_Space);
    }

    void keysPressTheFocusedSystemInfoButton()
    {
        QFETCH(int, key);
        // The fake is left empty: no registry value and no tool on PATH, so pressing the button
        // has to end in the message. The box can live on the stack because this test does not
        // close it.
        AboutBox box(std::make_unique<FakeSystemInfo>());
        box.show();
        QVERIFY(QTest::qWaitForWindowActive(&box));
        QTest::keyClick(&box, Qt::Key_Tab);
        // Must exist before the key is pressed. The message box runs its own event loop inside
        // keyClick, and the catcher's timer answers it from within that loop; without it the call
        // would not return.
        MessageCatcher catcher;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
        // Comparing the whole list also proves that one key press brings up exactly one message.
        QCOMPARE(catcher.texts(), QStringList {kUnavailable});
        // Return and Enter must act on the focused button and not on OK, which would have closed
        // the box.
        QVERIFY(box.isVisible());
    }

    void systemInfo_data()
    {
        QTest::addColumn<QByteArray>("first"); // "PATH" of the tool's own key; null = absent
        QTest::addColumn<QByteArray>("second"); // "MSINFO" of the tools' location; null = absent
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QStringList>("launched");
        QTest::addColumn<bool>("secondConsulted");
        QTest::addColumn<bool>("unavailable");

        const QString program = QString::fromStdString(kToolsProgram);
        const QByteArray folder = QByteArray::fromStdString(kToolsFolder);
        const QByteArray named = "C:\\WINDOWS\\MSINFO32.EXE";
        QTest::newRow("neither value") << QByteArray() << QByteArray() << QStringList()
                                       << QStringList() << QStringList() << true << true;
        // The tool could start but its file is absent. The expected empty launch list shows that a
        // path built from the second value is checked for existence before anything is started.
        QTest::newRow("only the second value, no file there")
            << QByteArray() << folder << QStringList() << QStringList {program} << QStringList()
            << true << true;
        QTest::newRow("only the second value, the tool there")
            << QByteArray() << folder << QStringList {program} << QStringList {program}
            << QStringList {program} << true << false;
        // The failed attempt still appears in the launched column. Once the first value has been
        // read, a failing start leads to the message and not to the second value, although the
        // tool there would start.
        QTest::newRow("first value names a program that cannot start")
            << named << folder << QStringList {program} << QStringList {program}
            << QStringList {QString::fromLatin1(named)} << false << true;
        // No file is listed, yet the program starts: a path from the first value is tried without
        // an existence check.
        QTest::newRow("first value names the tool")
            << named << folder << QStringList() << QStringList {QString::fromLatin1(named)}
            << QStringList {QString::fromLatin1(named)} << false << false;
        // 1024 bytes count as a value that was found but cannot be used, so nothing is launched
        // and the second value is not consulted. The next row differs: 1500 bytes count as no
        // value, and the search moves on to the second.
        QTest::newRow("first value fills the whole buffer")
            << QByteArray(1024, 'x') << folder << QStringList {program} << QStringList {program}
            << QStringList() << false << true;
        QTest::newRow("first value longer than the buffer")
            << QByteArray(1500, 'x') << folder << QStringList {program} << QStringList {program}
            << QStringList {program} << true << false;
        QTest::newRow("second value fills the whole buffer")
            << QByteArray() << QByteArray(1024, 'x') << QStringList() << QStringList()
            << QStringList() << true << true;
    }

    void systemInfo()
    {
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, files);
        QFETCH(QStringList, startable);
        QFETCH(QStringList, launched);
        QFETCH(bool, secondConsulted);
        QFETCH(bool, unavailable);

        auto fake = std::make_unique<FakeSystemInfo>();
        // Taken before the pointer is moved into the box. The move hands over ownership but leaves
        // the object where it is, so the reference stays good while the box holds the fake.
        FakeSystemInfo &system = *fake;
        // Tests for null and not for empty, because a null array means that the value is absent
        // from the registry.
        if (!first.isNull())
            system.keys[kToolKey]["PATH"] = {FakeSystemInfo::kText, first.toStdString()};
        if (!second.isNull())
            system.keys[kLocationKey]["MSINFO"] = {FakeSystemInfo::kText, second.toStdString()};
        system.files = toSet(files);
        system.startable = toSet(startable);
        AboutBox box(std::move(fake));
        box.show();

        // Created before the click for the same reason as in the key test: the message box blocks
        // inside mouseClick until it is answered.
        MessageCatcher catcher;
        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("cmdSysInfo")),
                          Qt::LeftButton);

        QCOMPARE(toList(system.launched), launched);
        // Whether the second location was looked at cannot be told from the launches alone, so the
        // keys the program tried are searched.
        const bool consulted =
            std::find(system.triedKeys.begin(), system.triedKeys.end(), kLocationKey)
            != system.triedKeys.end();
        QCOMPARE(consulted, secondConsulted);
        // Checked on each row, so no key may be left open on a failing path either.
        QCOMPARE(system.openNow, 0);
        // The list comparison comes first: it leaves the slot if no message was caught, and
        // front() on an empty list would be undefined.
        if (unavailable) {
            QCOMPARE(catcher.texts(), QStringList {kUnavailable});
            QCOMPARE(catcher.messages.front().title, QStringLiteral("FLUMO"));
            QCOMPARE(catcher.messages.front().icon, QMessageBox::NoIcon);
        } else {
            QVERIFY(catcher.messages.isEmpty());
        }
        QVERIFY(box.isVisible()); // the box stays open either way
    }

    // Where the registry names no tool, the desktop's own is looked up on PATH in a fixed order
    // and started by the path found there, with the arguments that open its overview.
    void desktopTool_data()
    {
        QTest::addColumn<QByteArray>("first"); // "PATH" of the tool's own key; null = absent
        QTest::addColumn<QStringList>("onPath"); // programs found, in /opt/tools/bin
        QTest::addColumn<QStringList>("startable");
        QTest::addColumn<QString>("launched"); // the full path started; empty = nothing
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("unavailable");

        const QString gnome = QStringLiteral("gnome-control-center");
        const QString kde = QStringLiteral("kinfocenter");
        const QString hardinfo = QStringLiteral("hardinfo");
        const QStringList all {gnome, kde, hardinfo};
        const QStringList overview {QStringLiteral("info-overview")};
        QTest::newRow("no tool on PATH")
            << QByteArray() << QStringList() << QStringList() << QString() << QStringList() << true;
        // Of the three desktop tools, this is the one expected to get an argument. The rows for
        // the other two expect an empty argument list.
        QTest::newRow("GNOME's settings on their About panel")
            << QByteArray() << QStringList {gnome} << QStringList {gnome} << kBin + gnome
            << overview << false;
        QTest::newRow("KDE's Info Center") << QByteArray() << QStringList {kde} << QStringList {kde}
                                           << kBin + kde << QStringList() << false;
        QTest::newRow("HardInfo") << QByteArray() << QStringList {hardinfo}
                                  << QStringList {hardinfo} << kBin + hardinfo << QStringList()
                                  << false;
        QTest::newRow("all three: GNOME's comes first")
            << QByteArray() << all << all << kBin + gnome << overview << false;
        // HardInfo is listed first on purpose. The fake finds programs by name, so the order of
        // the list has no effect and the result must come from the program's own order.
        QTest::newRow("KDE's and HardInfo: KDE's comes first")
            << QByteArray() << QStringList {hardinfo, kde} << QStringList {hardinfo, kde}
            << kBin + kde << QStringList() << false;
        // GNOME's tool is on PATH but missing from the startable ones. The single launch expected
        // is the failed one, although the other two would have started.
        QTest::newRow("the first found fails to start: no other is tried")
            << QByteArray() << all << QStringList {kde, hardinfo} << kBin + gnome << overview
            << true;
        QTest::newRow("the only one found fails to start")
            << QByteArray() << QStringList {hardinfo} << QStringList() << kBin + hardinfo
            << QStringList() << true;
        QTest::newRow("the registry's tool is preferred")
            << QByteArray("C:\\WINDOWS\\MSINFO32.EXE") << all << all
            << QStringLiteral("C:\\WINDOWS\\MSINFO32.EXE") << QStringList() << false;
        // Same input as the row above except for the last column, which also decides in the test
        // body whether the registry's tool can start.
        QTest::newRow("the registry's tool fails: no desktop tool is tried")
            << QByteArray("C:\\WINDOWS\\MSINFO32.EXE") << all << all
            << QStringLiteral("C:\\WINDOWS\\MSINFO32.EXE") << QStringList() << true;
        // A value that fills the 1024-byte buffer ends the search: nothing is launched, even with
        // all three desktop tools ready to start.
        QTest::newRow("a broken registry value: no desktop tool is tried")
            << QByteArray(1024, 'x') << all << all << QString() << QStringList() << true;
    }

    void desktopTool()
    {
        QFETCH(QByteArray, first);
        QFETCH(QStringList, onPath);
        QFETCH(QStringList, startable);
        QFETCH(QString, launched);
        QFETCH(QStringList, arguments);
        QFETCH(bool, unavailable);

        auto fake = std::make_unique<FakeSystemInfo>();
        FakeSystemInfo &system = *fake;
        if (!first.isNull()) {
            system.keys[kToolKey]["PATH"] = {FakeSystemInfo::kText, first.toStdString()};
            // The registry's own tool starts unless the row expects the message.
            if (!unavailable)
                system.startable.insert(first.toStdString());
        }
        // The fake maps a bare name to a full path, for example kinfocenter to
        // /opt/tools/bin/kinfocenter. Startable programs are entered by full path too, so starting
        // a tool by its bare name would fail the test.
        for (const QString &name : onPath)
            system.onPath[name.toStdString()] = (kBin + name).toStdString();
        for (const QString &name : startable)
            system.startable.insert((kBin + name).toStdString());
        AboutBox box(std::move(fake));
        box.show();

        MessageCatcher catcher;
        QTest::mouseClick(box.findChild<QPushButton *>(QStringLiteral("cmdSysInfo")),
                          Qt::LeftButton);

        // An expected path becomes a list of one entry, so a second attempt after the first fails
        // the comparison.
        QCOMPARE(toList(system.launched),
                 launched.isEmpty() ? QStringList() : QStringList {launched});
        // Arguments are recorded per launch, so there is a first entry to read just when something
        // was launched.
        if (!launched.isEmpty())
            QCOMPARE(toList(system.launchedArguments.front()), arguments);
        if (unavailable) {
            QCOMPARE(catcher.texts(), QStringList {kUnavailable});
            QCOMPARE(catcher.messages.front().title, QStringLiteral("FLUMO"));
        } else {
            QVERIFY(catcher.messages.isEmpty());
        }
        QVERIFY(box.isVisible());
    }
};

// Supplies a main() with a QApplication, which has to exist before any widget is created.
QTEST_MAIN(TestAboutBox)
#include "tst_about_box.moc"
