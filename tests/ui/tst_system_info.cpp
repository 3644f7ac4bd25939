// Reading one value from the registry, and finding the system information tool through it.
#include "fake_system_info.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks how one registry value is read and how a program path taken from such values is accepted
// or refused before it is started. The first three tests work on an in-memory registry whose keys,
// existing files and startable programs each row sets up. They judge the outcome by the returned
// result, the text left in the out string, the list of launched paths and the count of keys still
// open. The last test uses the real platform object on systems without a registry, with PATH
// narrowed to a temporary folder holding a small script.
Q_DECLARE_METATYPE(KeyRead)

class TestSystemInfo : public QObject {
    Q_OBJECT

private slots:
    // The rows cover the three outcomes and what each does to the caller's string: a text or
    // number replaces it, an unhandled type leaves it alone, and a failure empties it.
    void getKeyValue_data()
    {
        QTest::addColumn<bool>("keyExists");
        QTest::addColumn<bool>("valueExists");
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<KeyRead>("result");
        QTest::addColumn<QByteArray>("value");
        const QByteArray path = "C:\\WINDOWS\\SYSTEM32\\MSINFO32.EXE";
        QTest::newRow("text") << true << true << 1u << path << KeyRead::Found << path;
        // The explicit length of 7 keeps the bytes after the embedded zero; without it the array
        // itself would end at "abc" and the row would not test the cut.
        QTest::newRow("text is cut at its first zero")
            << true << true << 1u << QByteArray("abc\0def", 7) << KeyRead::Found
            << QByteArray("abc");
        QTest::newRow("longest text that fits") << true << true << 1u << QByteArray(1023, 'x')
                                                << KeyRead::Found << QByteArray(1023, 'x');
        // The four bytes are read with the lowest first, so 04 03 02 01 is 0x01020304, which is
        // 16909060 in decimal.
        QTest::newRow("number in plain decimal")
            << true << true << 4u << QByteArray("\x04\x03\x02\x01", 4) << KeyRead::Found
            << QByteArray("16909060");
        // The result is still Found although nothing was converted, so a caller cannot tell from
        // the result alone that its string is unchanged.
        QTest::newRow("other type keeps the old text")
            << true << true << 3u << QByteArray("xyz") << KeyRead::Found << QByteArray("previous");
        QTest::newRow("no such key")
            << false << false << 1u << QByteArray() << KeyRead::NotFound << QByteArray();
        QTest::newRow("no such value")
            << true << false << 1u << QByteArray() << KeyRead::NotFound << QByteArray();
        // The outcome depends on the length: 1023 characters are read, exactly 1024 give Error,
        // and 1500 count as not found. Both failures leave an empty string.
        QTest::newRow("longer than the buffer")
            << true << true << 1u << QByteArray(1500, 'x') << KeyRead::NotFound << QByteArray();
        QTest::newRow("fills the whole buffer")
            << true << true << 1u << QByteArray(1024, 'x') << KeyRead::Error << QByteArray();
    }

    void getKeyValue()
    {
        QFETCH(bool, keyExists);
        QFETCH(bool, valueExists);
        QFETCH(uint, type);
        QFETCH(QByteArray, data);
        QFETCH(KeyRead, result);
        QFETCH(QByteArray, value);
        FakeSystemInfo system;
        // Indexing alone creates the key without any value in it, which is the state the "no such
        // value" row needs.
        if (keyExists)
            system.keys[kToolKey];
        if (valueExists)
            system.keys[kToolKey]["PATH"] = {type, data.toStdString()};

        // Starting from a non-empty string makes an emptied result distinguishable from one that
        // was never touched.
        std::string read = "previous";
        QCOMPARE(GetKeyValue(system, kHKeyLocalMachine, kToolKey, "PATH", read), result);
        QCOMPARE(QByteArray::fromStdString(read), value);
        QCOMPARE(system.openNow, 0); // whatever happened, the key is closed again
    }

    void keysAreLookedUpUnderTheirRoot()
    {
        FakeSystemInfo system;
        system.keys[kToolKey]["PATH"] = {FakeSystemInfo::kText, "C:\\msinfo32.exe"};
        std::string read;
        // The same path under another root must not match, although the key exists under
        // kHKeyLocalMachine, as the next call shows.
        QCOMPARE(GetKeyValue(system, 0x80000001, kToolKey, "PATH", read), KeyRead::NotFound);
        QCOMPARE(GetKeyValue(system, kHKeyLocalMachine, kToolKey, "PATH", read), KeyRead::Found);
    }

    // A registry value that cannot name a program by its full path counts as not found: the
    // folder value is tried next, and without it nothing starts, so that Windows never looks
    // for the name in the current folder or on PATH.
    void onlyAFullPathIsStarted_data()
    {
        // The type applies to the first value only; the folder value is stored as text whenever a
        // row has one.
        QTest::addColumn<uint>("type");
        QTest::addColumn<QByteArray>("first");
        QTest::addColumn<QByteArray>("second"); // null = absent
        QTest::addColumn<QStringList>("launched");

        const QByteArray tool = "C:\\WINDOWS\\SYSTEM32\\MSINFO32.EXE";
        const QByteArray folder = "C:\\Program Files\\Common Files\\Microsoft Shared\\MSInfo";
        const QString inFolder = QString::fromLatin1(folder + "\\MSINFO32.EXE");
        const QString launchedTool = QString::fromLatin1(tool);
        QTest::newRow("drive path") << 1u << tool << QByteArray() << QStringList {launchedTool};
        QTest::newRow("network share")
            << 1u << QByteArray("\\\\server\\tools\\msinfo32.exe") << QByteArray()
            << QStringList {QStringLiteral("\\\\server\\tools\\msinfo32.exe")};
        // The length is given because the bytes contain zeros. Read as a number they make 42, and
        // the text "42" names no full path.
        QTest::newRow("number") << 4u << QByteArray("\x2a\0\0\0", 4) << QByteArray()
                                << QStringList();
        QTest::newRow("number, then the folder")
            << 4u << QByteArray("\x2a\0\0\0", 4) << folder << QStringList {inFolder};
        QTest::newRow("bare name")
            << 1u << QByteArray("MSINFO32.EXE") << QByteArray() << QStringList();
        QTest::newRow("relative path")
            << 1u << QByteArray("tools\\MSINFO32.EXE") << QByteArray() << QStringList();
        QTest::newRow("root of the current drive")
            << 1u << QByteArray("\\MSINFO32.EXE") << QByteArray() << QStringList();
        QTest::newRow("drive without a backslash")
            << 1u << QByteArray("C:MSINFO32.EXE") << QByteArray() << QStringList();
        QTest::newRow("empty text, then the folder")
            << 1u << QByteArray() << folder << QStringList {inFolder};
        QTest::newRow("empty folder") << 1u << QByteArray("x") << QByteArray("") << QStringList();
        // Joined with the program name this gives "MSInfo\MSINFO32.EXE", a relative path that must
        // be refused even though the fake could start it.
        QTest::newRow("bare folder name")
            << 1u << QByteArray("x") << QByteArray("MSInfo") << QStringList();
    }

    void onlyAFullPathIsStarted()
    {
        QFETCH(uint, type);
        QFETCH(QByteArray, first);
        QFETCH(QByteArray, second);
        QFETCH(QStringList, launched);
        FakeSystemInfo system;
        system.keys[kToolKey]["PATH"] = {type, first.toStdString()};
        // The test is for null and not for empty, so that a row can also store a folder value
        // without text in it.
        if (!second.isNull()) {
            system.keys[kLocationKey]["MSINFO"] = {FakeSystemInfo::kText, second.toStdString()};
            const std::string program = second.toStdString() + "\\MSINFO32.EXE";
            // The program is made both present and startable, so when a row expects no launch, the
            // refusal must come from the form of the path.
            system.files.insert(program);
            system.startable.insert(program);
        }
        for (const QString &path : launched)
            system.startable.insert(path.toStdString());

        // The return value has to agree with what was launched: true just when the row expects a
        // program to start.
        QCOMPARE(startSystemInformation(system), !launched.isEmpty());
        QStringList asked;
        for (const std::string &path : system.launched)
            asked << QString::fromStdString(path);
        QCOMPARE(asked, launched);
        QCOMPARE(system.openNow, 0);
    }

    // Without a registry (every platform but Windows) no lookup finds anything, and the
    // desktop's own tool is looked up on PATH and started by its full path, with its arguments
    // given one by one: a tool in a folder of PATH records what it was started with.
    void withoutARegistryTheDesktopToolStarts()
    {
#ifndef _WIN32
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString tool = folder.filePath(QStringLiteral("gnome-control-center"));
        QFile script(tool);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script writes its own path and then each argument on a line of its own to a file
        // beside it, so an argument list passed as one string would show up as a single line.
        script.write("#!/bin/sh\nprintf '%s\\n' \"$0\" \"$@\" > \"$0.ran\"\n");
        script.close();
        QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // A file of the same name that may not be run is passed over.
        QFile notExecutable(folder.filePath(QStringLiteral("kinfocenter")));
        // Opening for writing creates the file, and a file created this way carries no execute
        // permission.
        QVERIFY(notExecutable.open(QIODevice::WriteOnly));
        notExecutable.close();

        // Everything that depends on PATH runs before it is restored, and the comparisons come
        // after. A failing QCOMPARE returns from the function at once and would otherwise leave
        // the changed PATH to later tests.
        const QByteArray oldPath = qgetenv("PATH");
        // With the temporary folder as the only entry, tools installed on the machine cannot be
        // found, so "hardinfo" is missing everywhere.
        qputenv("PATH", QFile::encodeName(folder.path()));
        std::unique_ptr<SystemInfoPlatform> host = makeSystemInfoPlatform();
        const std::string found = host->findProgram("gnome-control-center");
        const std::string passedOver = host->findProgram("kinfocenter");
        const std::string missing = host->findProgram("hardinfo");
        std::string read = "previous";
        const KeyRead result = GetKeyValue(*host, kHKeyLocalMachine, kToolKey, "PATH", read);
        const bool started = startSystemInformation(*host);
        qputenv("PATH", oldPath);

        QCOMPARE(QString::fromStdString(found), tool);
        QCOMPARE(passedOver, std::string());
        QCOMPARE(missing, std::string());
        QCOMPARE(result, KeyRead::NotFound);
        QCOMPARE(read, std::string());
        QVERIFY(started);
        QFile ran(tool + QStringLiteral(".ran"));
        // The started tool runs on its own, and the shell creates the output file before printf
        // fills it, so the wait is for content and not just for existence.
        QVERIFY(QTest::qWaitFor([&] { return ran.exists() && ran.size() > 0; }, 5000));
        QVERIFY(ran.open(QIODevice::ReadOnly));
        // Skipping empty parts drops the one after the last newline, leaving the full path the
        // script was started by and its single argument.
        QCOMPARE(QString::fromLocal8Bit(ran.readAll()).split(u'\n', Qt::SkipEmptyParts),
                 QStringList({tool, QStringLiteral("info-overview")}));
#else
        QSKIP("Windows has a registry");
#endif
    }
};

QTEST_MAIN(TestSystemInfo)
#include "tst_system_info.moc"
