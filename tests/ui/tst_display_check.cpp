// Where the game's window would go, judged from the environment and the command line alone.
#include "display_check.h"

#include <QStringList>
#include <QTest>

namespace {

// A setting from "NAME=value" variables, the command line and the files that exist.
DisplaySetting settingOf(const QStringList &variables, const QStringList &arguments,
                         const QStringList &files)
{
    // The lambdas below capture their lists by value because the setting is returned and used
    // after the parameters' lifetime may have ended.
    DisplaySetting setting;
    setting.variable = [variables](const char *name) {
        // The equals sign belongs to the prefix, so a lookup matches the whole name and not a
        // longer variable that begins with it. Matching at the start also keeps WAYLAND_DISPLAY=w
        // from answering for DISPLAY.
        const QString prefix = QString::fromLatin1(name) + QLatin1Char('=');
        for (const QString &variable : variables) {
            if (variable.startsWith(prefix))
                return variable.mid(prefix.size()).toStdString();
        }
        // An unset variable gives the same empty string as one set to nothing, such as "DISPLAY=".
        return std::string();
    };
    // Looks in the row's list instead of on the disk, so the result does not depend on the machine
    // running the test.
    setting.exists = [files](const std::string &path) {
        return files.contains(QString::fromStdString(path));
    };
    // The rows hold options alone, without a program name in front.
    for (const QString &argument : arguments)
        setting.arguments.push_back(argument.toStdString());
    return setting;
}

} // namespace

// Feeds made-up environments to the check through settingOf(), so the real environment plays no
// part.
class TestDisplayCheck : public QObject {
    Q_OBJECT

private slots:
    void displayNamed_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<bool>("named");

        // Joined with wayland-0, this folder gives the usual socket path in the next line.
        const QString runtime = QStringLiteral("XDG_RUNTIME_DIR=/run/user/1000");
        const QStringList socket {QStringLiteral("/run/user/1000/wayland-0")};
        const QStringList none;
        QTest::newRow("nothing set") << none << none << none << false;
        QTest::newRow("only an empty DISPLAY") << QStringList {"DISPLAY="} << none << none << false;
        QTest::newRow("X11") << QStringList {"DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland") << QStringList {"WAYLAND_DISPLAY=wayland-1"} << none << none
                                 << true;
        QTest::newRow("a Wayland session at its usual socket")
            << QStringList {"XDG_SESSION_TYPE=wayland", runtime} << none << socket << true;
        // Paired with the rows around it, this shows that both parts are needed: the session type
        // without the socket names no display, and neither does the socket without the session
        // type.
        QTest::newRow("a Wayland session without its socket")
            << QStringList {"XDG_SESSION_TYPE=wayland", runtime} << none << none << false;
        QTest::newRow("a Wayland socket outside a Wayland session")
            << QStringList {runtime} << none << socket << false;
        QTest::newRow("offscreen, as the tests run")
            << QStringList {"QT_QPA_PLATFORM=offscreen"} << none << none << true;
        QTest::newRow("minimal") << QStringList {"QT_QPA_PLATFORM=minimal"} << none << none << true;
        // What follows the colon is options for the platform and must not hide its name.
        QTest::newRow("vnc with its options")
            << QStringList {"QT_QPA_PLATFORM=vnc:size=800x600"} << none << none << true;
        // A platform asked for by name needs its own display: xcb looks for an X11 one, and the
        // Wayland display that is set does not count.
        QTest::newRow("X11 asked for, only Wayland named")
            << QStringList {"QT_QPA_PLATFORM=xcb", "WAYLAND_DISPLAY=wayland-1"} << none << none
            << false;
        QTest::newRow("X11 asked for with its options")
            << QStringList {"QT_QPA_PLATFORM=xcb:nograb", "DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland asked for, only X11 named")
            << QStringList {"QT_QPA_PLATFORM=wayland", "DISPLAY=:0"} << none << none << false;
        // Asking for Wayland by name makes the usual socket count even though no session type is
        // set.
        QTest::newRow("Wayland asked for, its usual socket there")
            << QStringList {"QT_QPA_PLATFORM=wayland", runtime} << none << socket << true;
        // The semicolon separates alternatives, and one with a display is enough. Here Wayland has
        // none but xcb finds DISPLAY=:0.
        QTest::newRow("Wayland then X11, only X11 named")
            << QStringList {"QT_QPA_PLATFORM=wayland;xcb", "DISPLAY=:0"} << none << none << true;
        QTest::newRow("Wayland then X11, neither named")
            << QStringList {"QT_QPA_PLATFORM=wayland;xcb"} << none << none << false;
        QTest::newRow("-platform offscreen")
            << none << QStringList {"-platform", "offscreen"} << none << true;
        QTest::newRow("--platform offscreen")
            << none << QStringList {"--platform", "offscreen"} << none << true;
        // The command line wins over the variable: offscreen would need no display, but xcb does
        // and none is named.
        QTest::newRow("-platform xcb over QT_QPA_PLATFORM=offscreen")
            << QStringList {"QT_QPA_PLATFORM=offscreen"} << QStringList {"-platform", "xcb"} << none
            << false;
        QTest::newRow("-display names X11's display")
            << none << QStringList {"-display", ":1"} << none << true;
        // The option is the last argument, so there is no name to read after it. It must count as
        // not given, which leaves no display named.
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
        // The order of the text is fixed, platform first and X11 last, whatever the order of the
        // variables.
        QTest::newRow("all three")
            << QStringList {"DISPLAY=:0", "WAYLAND_DISPLAY=w", "QT_QPA_PLATFORM=wayland"}
            << QStringList() << "QT_QPA_PLATFORM=wayland, WAYLAND_DISPLAY=w, DISPLAY=:0";
        // An option replaces its variable in the text instead of standing beside it: :5 is shown
        // and :0 is not.
        QTest::newRow("options over variables")
            << QStringList {"DISPLAY=:0"} << QStringList {"-display", ":5", "-platform", "xcb"}
            << "-platform xcb, -display :5";
        QTest::newRow("nothing") << QStringList() << QStringList() << "none named";
    }

    void describe()
    {
        QFETCH(QStringList, variables);
        QFETCH(QStringList, arguments);
        QFETCH(QString, text);
        // No files are passed, so the expected texts come from the variables and options alone.
        QCOMPARE(QString::fromStdString(settingOf(variables, arguments, {}).describe()), text);
    }
};

// Runs the tests with a QCoreApplication, so they need no display themselves.
QTEST_GUILESS_MAIN(TestDisplayCheck)
#include "tst_display_check.moc"
