// Where the game's window would go, judged from the environment and the command line alone.
#include "display_check.h"

#include <QStringList>
#include <QTest>

namespace {

// A setting from "NAME=value" variables, the command line and the files that exist.
DisplaySetting settingOf(const QStringList &variables, const QStringList &arguments,
                         const QStringList &files)
{
    DisplaySetting setting;
    // The lists are captured by copy because the setting outlives the arguments of settingOf():
    // scaleFactorMessage() passes temporary lists and uses the setting a statement later. Captured
    // by reference, they would be gone by then.
    setting.variable = [variables](const char *name) {
        // The equals sign belongs to the prefix, so that asking for DISPLAY does not match a
        // longer name such as DISPLAY_X=1.
        const QString prefix = QString::fromLatin1(name) + QLatin1Char('=');
        for (const QString &variable : variables) {
            // The first match wins, so a name listed twice gives its earlier value. "DISPLAY="
            // gives an empty string.
            if (variable.startsWith(prefix))
                return variable.mid(prefix.size()).toStdString();
        }
        // A variable that is not listed reads the same as one set to nothing, so the rows "nothing
        // set" and "only an empty DISPLAY" hand the same answers to the code under test.
        return std::string();
    };
    // Paths are compared as whole strings and the disk is not consulted, so a row must spell a
    // path exactly as the code under test builds it.
    setting.exists = [files](const std::string &path) {
        return files.contains(QString::fromStdString(path));
    };
    // The order is kept, since an option's value is the argument after it. No program name is put
    // in front.
    for (const QString &argument : arguments)
        setting.arguments.push_back(argument.toStdString());
    return setting;
}

} // namespace

// Qt Test pairs a slot with the one of the same name ending in _data and runs it once for each row
// found there. The rows go through settingOf(), so they describe their own environment instead of
// changing that of the process.
class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    void displayNamed_data()
    {
        // The values streamed into a row must follow the order and types of these columns. The
        // test slot fetches them by name.
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("named");

        // The socket below is this directory plus "/wayland-0", so the two must be changed
        // together.
        const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000");
        const QStringList socket {QStringLiteral("/run/user/1000/wayland-0")};
        const QStringList none;
        QTest::newRow("nothing set") << none << none << none << false;
        QTest::newRow("only an empty DISPLAY") << QStringList {"DISPLAY="} << none << none << false;
        QTest::newRow("X11") << QStringList {"DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland") << QStringList {"WAYLAND_DISPLAY=wayland-1"} << none << none
                                 << true;
        // WAYLAND_DISPLAY is unset in this row and the next two. The session type, the runtime
        // directory and the socket together count as a display; the following rows take away the
        // socket, then the session type, and expect false.
        QTest::newRow("a Wayland session at its usual socket")
            << QStringList {"XDG_SESSION_TYPE=wayland", runtime} << none << socket << true;
        QTest::newRow("a Wayland session without its socket")
            << QStringList {"XDG_SESSION_TYPE=wayland", runtime} << none << none << false;
        QTest::newRow("a Wayland socket outside a Wayland session")
            << QStringList {runtime} << none << socket << false;
        // Offscreen, minimal and vnc need neither DISPLAY nor WAYLAND_DISPLAY to count as named.
        QTest::newRow("offscreen, as the tests run")
            << QStringList {"QT_QPA_PLATFORM=offscreen"} << none << none << true;
        QTest::newRow("minimal") << QStringList {"QT_QPA_PLATFORM=minimal"} << none << none << true;
        QTest::newRow("vnc with its options")
            << QStringList {"QT_QPA_PLATFORM=vnc:size=800x600"} << none << none << true;
        // WAYLAND_DISPLAY alone is enough in the row "Wayland", but not once xcb is asked for:
        // that platform needs an X11 display.
        QTest::newRow("X11 asked for, only Wayland named")
            << QStringList {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-1"} << none << none
            << false;
        QTest::newRow("X11 asked for with its options")
            << QStringList {"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland asked for, only X11 named")
            << QStringList {"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << none << none << false;
        // No session type is set here: asking for wayland by name takes its place, and the socket
        // decides.
        QTest::newRow("Wayland asked for, its usual socket there")
            << QStringList {"QT_QPA_PLATFORM=wayland", runtime} << none << socket << true;
        // The platforms are alternatives separated by semicolons, and one with a display is
        // enough: wayland has none here, xcb has DISPLAY=:0.
        QTest::newRow("Wayland then X11, only X11 named")
            << QStringList {"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland then X11, neither named")
            << QStringList {"QT_QPA_PLATFORM=wayland;xcb"} << none << none << false;
        QTest::newRow("-platform offscreen")
            << none << QStringList {"-platform", "offscreen"} << none << true;
        QTest::newRow("--platform offscreen")
            << none << QStringList {"--platform", "offscreen"} << none << true;
        // The variable alone would give true, so false shows that the option replaced it: xcb is
        // left without a display.
        QTest::newRow("-platform xcb over QT_QPA_PLATFORM=offscreen")
            << QStringList {"QT_QPA_PLATFORM=offscreen"} << QStringList {"-platform", "xcb"} << none
            << false;
        QTest::newRow("-display names X11's display")
            << none << QStringList {"-display", ":1"} << none << true;
        // The option is the last argument, so there is no value after it to read. It counts as if
        // nothing were set.
        QTest::newRow("-platform without its name")
            << none << QStringList {"-platform"} << none << false;
    }

    void displayNamed()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        QFETCH(bool, named);
        QCOMPARE(settingOf(variables, arguments, files).displayNamed(), named);
    }

    void describe_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("text");
        QTest::newRow("X11") << QStringList {"DISPLAY=:99"} << QStringList() << "DISPLAY=:99";
        // The text has a fixed order, platform, Wayland, X11, whatever the order of the variables.
        QTest::newRow("all three")
            << QStringList {"DISPLAY=:0", "WAYLAND_DISPLAY=w", "QT_QPA_PLATFORM=wayland"}
            << QStringList() << "QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=w, DISPLAY=:0";
        // DISPLAY=:0 is missing from the text because -display replaces it. The platform again
        // comes first although it was given last.
        QTest::newRow("options over variables")
            << QStringList {"DISPLAY=:0"} << QStringList {"-display", ":5", "-platform", "xcb"}
            << "-platform xcb, -display :5";
        QTest::newRow("nothing") << QStringList() << QStringList() << "none named";
        // Sixty bytes of a value are shown. The name in front does not count towards them, and the
        // dots come on top.
        const QString x60(60, QLatin1Char('x'));
        QTest::newRow("a 100 kB display option, cut")
            << QStringList() << QStringList {"-display", QString(100000, QLatin1Char('x'))}
            << "-display " + x60 + "...";
        // Guards the boundary: 60 bytes stay whole without dots, and only a longer value is cut.
        QTest::newRow("a display of exactly the length shown, whole")
            << QStringList {"DISPLAY=" + x60} << QStringList() << "DISPLAY=" + x60;
        // 59 letters and a two-byte letter that would end at byte 61: cut before it.
        QTest::newRow("cut before a letter of two bytes")
            << QStringList {"DISPLAY=" + QString(59, QLatin1Char('x'))
                            + QStringLiteral("\u00e9\u00e9")}
            << QStringList() << "DISPLAY=" + QString(59, QLatin1Char('x')) + "...";
    }

    void describe()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        // fromStdString() decodes UTF-8, so half a letter left by a wrong cut would turn into a
        // replacement character and fail the comparison.
        QCOMPARE(QString::fromStdString(settingOf(variables, arguments, {}).describe()), text);
    }

    void scaleFactorUnusable_data()
    {
        QTest::addColumn<QString>("factor");
        QTest::addColumn<bool>("unusable");
        // A null string, not an empty one: scaleFactorUnusable() checks for null to leave the
        // variable out altogether.
        QTest::newRow("not set") << QString() << false;
        QTest::newRow("1") << "1" << false;
        QTest::newRow("1.5") << "1.5" << false;
        QTest::newRow("a small one") << "0.01" << false;
        QTest::newRow("0") << "0" << true;
        QTest::newRow("0.0 with blanks") << " 0.0 " << true;
        QTest::newRow("-1") << "-1" << true;
        // A check for "0 or less" alone would miss this, since comparisons with nan are false, and
        // would miss inf, which is above 0.
        QTest::newRow("nan") << "nan" << true;
        QTest::newRow("inf") << "inf" << true;
        // Text that is no number the toolkit ignores, and so does the game.
        QTest::newRow("no number") << "big" << false;
        // The whole text must be a number. A parser that stopped at the x would read 0 and wrongly
        // call the factor unusable.
        QTest::newRow("a number and more") << "0x" << false;
    }

    void scaleFactorUnusable()
    {
        QFETCH(QString, factor);
        QFETCH(bool, unusable);
        const QStringList variables {QStringLiteral("QT_QPA_PLATFORM=offscreen"),
                                     "QT_SCALE_FACTOR=" + factor};
        QCOMPARE(
            settingOf(factor.isNull() ? QStringList() : variables, {}, {}).scaleFactorUnusable(),
            unusable);
    }

    void scaleFactorMessage()
    {
        const DisplaySetting setting = settingOf({"QT_SCALE_FACTOR=-1"}, {}, {});
        // The leading colons are needed: inside the class the plain name finds this test slot,
        // which takes no arguments.
        QCOMPARE(QString::fromStdString(::scaleFactorMessage(setting)),
                 "QT_SCALE_FACTOR=-1 would make the table no size at all: set it above 0, such as "
                 "1 or 1.5, or unset it");
    }

    void platformFailedMessage_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("toolkitMessage");
        QTest::addColumn<QString>("line");

        // The toolkit's fatal message where no platform plugin could be started.
        const QString failed = QStringLiteral(
            "This application failed to start because no Qt platform plugin could be "
            "initialized. Reinstalling the application may fix this problem.\n\n"
            "Available platform plugins are: wayland-egl, minimal, offscreen, xcb, wayland.\n");
        // The plugin list from the toolkit's message, joined on after a semicolon, without its
        // closing full stop and line break.
        const QString available =
            QStringLiteral("; available platform plugins are: wayland-egl, minimal, offscreen, "
                           "xcb, wayland");
        const QString notOpened = QStringLiteral(
            ": set DISPLAY or WAYLAND_DISPLAY to one that answers, or QT_QPA_PLATFORM");
        const QStringList none;
        QTest::newRow("an unknown platform")
            << QStringList {"QT_QPA_PLATFORM=bogus", "DISPLAY=:0"} << none << failed
            << "unknown platform plugin \"bogus\" (QT_QPA_PLATFORM=bogus, DISPLAY=:0)" + available;
        // The quoted name loses its options, while the brackets repeat the setting as it was
        // given.
        QTest::newRow("an unknown platform with its options, on the command line")
            << none << QStringList {"-platform", "bogus:size=9"} << failed
            << "unknown platform plugin \"bogus\" (-platform bogus:size=9)" + available;
        QTest::newRow("two unknown platforms")
            << QStringList {"QT_QPA_PLATFORM=bogus;nix"} << none << failed
            << "unknown platform plugins \"bogus\", \"nix\" (QT_QPA_PLATFORM=bogus;nix)"
                + available;
        // The long name appears twice and is cut to 60 letters in both places.
        QTest::newRow("a 100 kB unknown platform, cut")
            << QStringList {"QT_QPA_PLATFORM=" + QString(100000, QLatin1Char('b'))} << none
            << failed
            << "unknown platform plugin \"" + QString(60, QLatin1Char('b'))
                + "...\" (QT_QPA_PLATFORM=" + QString(60, QLatin1Char('b')) + "...)" + available;
        QTest::newRow("a known platform whose display did not answer")
            << QStringList {"QT_QPA_PLATFORM=xcb", "DISPLAY=:99"} << none << failed
            << "cannot open the display (QT_QPA_PLATFORM=xcb, DISPLAY=:99)" + notOpened;
        // One listed platform is enough to blame the display: bogus is unknown, but xcb is among
        // the available plugins.
        QTest::newRow("an unknown platform, then a known one")
            << QStringList {"QT_QPA_PLATFORM=bogus;xcb", "DISPLAY=:99"} << none << failed
            << "cannot open the display (QT_QPA_PLATFORM=bogus;xcb, DISPLAY=:99)" + notOpened;
        QTest::newRow("the toolkit's own choice")
            << QStringList {"DISPLAY=:99"} << none << failed
            << "cannot open the display (DISPLAY=:99)" + notOpened;
        // Without a list there is nothing to judge bogus by, so it is not called unknown and the
        // message about the display is expected.
        QTest::newRow("a message that lists no plugins")
            << QStringList {"QT_QPA_PLATFORM=bogus"} << none
            << QStringLiteral("no Qt platform plugin could be initialized.")
            << "cannot open the display (QT_QPA_PLATFORM=bogus)" + notOpened;
    }

    void platformFailedMessage()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QString, toolkitMessage);
        QFETCH(QString, line);
        const DisplaySetting setting = settingOf(variables, arguments, {});
        QCOMPARE(
            QString::fromStdString(::platformFailedMessage(setting, toolkitMessage.toStdString())),
            line);
    }
};

// Runs with a QCoreApplication, so the test itself needs no platform plugin or display.
QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_display_check.moc"
