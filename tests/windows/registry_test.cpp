// System Info on a real Windows registry: each row writes the two values the About box reads
// (or not), runs the lookups through advapi32 and checks what was read and what was started.
// The tool started is this program itself under the name MSINFO32.EXE: started under that name
// it leaves a file beside itself and ends.
#include "system_info.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

const char kToolKey[] = "SOFTWARE\\Microsoft\\Shared Tools\\MSINFO";
const char kLocationKey[] = "SOFTWARE\\Microsoft\\Shared Tools Location";

enum class View { Native, Only32 };

// A registry value as a row writes it. In texts, {tool}, {folder} and {blanks} stand for the
// tool's full path, its folder and a folder with blanks in its name that holds a copy.
struct Value {
    DWORD type = REG_SZ;
    std::string text;
    bool closingZero = true;
    View view = View::Native;
    std::string name; // the value's name when not the one the game reads
    std::wstring wide; // written through the Unicode call instead of text when not empty
};

Value typed(DWORD type, std::string data)
{
    Value value;
    value.type = type;
    value.text = std::move(data);
    return value;
}

Value text(std::string data)
{
    return typed(REG_SZ, std::move(data));
}

struct Case {
    const char *name;
    std::optional<Value> first; // "PATH" of the tool's key
    std::optional<Value> second; // "MSINFO" of the location key
    KeyRead firstRead; // GetKeyValue of the first value
    std::string firstValue;
    std::string launched; // the path handed to the launch; empty when none
    bool started; // startSystemInformation's answer: the tool started
};

std::string folder; // where the copies of the tool live
std::string blanks;
std::string tool;

std::string expand(std::string value)
{
    const std::pair<std::string, std::string> marks[] = {
        {"{tool}", tool}, {"{folder}", folder}, {"{blanks}", blanks}};
    for (const auto &[mark, path] : marks) {
        for (std::size_t at; (at = value.find(mark)) != std::string::npos;)
            value.replace(at, mark.size(), path);
    }
    return value;
}

REGSAM viewFlag(View view)
{
    return view == View::Only32 ? KEY_WOW64_32KEY : KEY_WOW64_64KEY;
}

bool write(const char *key, const char *name, const Value &value)
{
    HKEY opened = nullptr;
    if (RegCreateKeyExA(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_WRITE | viewFlag(value.view),
                        nullptr, &opened, nullptr)
        != ERROR_SUCCESS)
        return false;
    const char *valueName = value.name.empty() ? name : value.name.c_str();
    LONG result = 0;
    if (!value.wide.empty()) {
        std::wstring wideName(valueName, valueName + std::char_traits<char>::length(valueName));
        result = RegSetValueExW(opened, wideName.c_str(), 0, value.type,
                                reinterpret_cast<const BYTE *>(value.wide.c_str()),
                                static_cast<DWORD>((value.wide.size() + 1) * sizeof(wchar_t)));
    } else if (value.type == REG_DWORD) {
        const DWORD number = std::stoul(value.text);
        result = RegSetValueExA(opened, valueName, 0, REG_DWORD,
                                reinterpret_cast<const BYTE *>(&number), sizeof number);
    } else {
        std::string data = expand(value.text);
        if (value.type == REG_MULTI_SZ)
            data.push_back('\0');
        const DWORD size = static_cast<DWORD>(data.size() + (value.closingZero ? 1 : 0));
        result = RegSetValueExA(opened, valueName, 0, value.type,
                                reinterpret_cast<const BYTE *>(data.c_str()), size);
    }
    RegCloseKey(opened);
    return result == ERROR_SUCCESS;
}

void removeKeys()
{
    for (const char *key : {kToolKey, kLocationKey}) {
        for (REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY})
            RegDeleteKeyExA(HKEY_LOCAL_MACHINE, key, view, 0);
    }
}

// The host layer as the game has it, with a note of every launch asked of it.
class Recording final : public SystemInfoPlatform {
public:
    std::unique_ptr<SystemInfoPlatform> host = makeSystemInfoPlatform();
    std::vector<std::string> launched;

    bool openKey(Key root, const std::string &path, Key &opened) override
    {
        return host->openKey(root, path, opened);
    }
    bool queryValue(Key key, const std::string &name, std::uint32_t &type, Buffer &buffer,
                    std::uint32_t &size) override
    {
        return host->queryValue(key, name, type, buffer, size);
    }
    void closeKey(Key key) override { host->closeKey(key); }
    bool fileExists(const std::string &path) override { return host->fileExists(path); }
    std::string findProgram(const std::string &name) override { return host->findProgram(name); }
    bool launch(const std::string &path, const std::vector<std::string> &arguments) override
    {
        launched.push_back(path);
        return host->launch(path, arguments);
    }
};

// Waits until the started copy of the tool has left its mark (it does at once), and takes the
// mark away for the next row.
bool ranMark(const std::string &program)
{
    const std::string mark = program + ".ran";
    for (int tries = 0; tries < 600; ++tries) {
        if (DeleteFileA(mark.c_str()))
            return true;
        Sleep(50);
    }
    return false;
}

const char *readName(KeyRead read)
{
    switch (read) {
    case KeyRead::Found:
        return "Found";
    case KeyRead::NotFound:
        return "NotFound";
    case KeyRead::Error:
        return "Error";
    }
    return "?";
}

int failures = 0;

void expect(const Case &row, bool ok, const std::string &what)
{
    if (!ok) {
        ++failures;
        std::printf("FAIL %s: %s\n", row.name, what.c_str());
    }
}

void run(const Case &row)
{
    const int before = failures;
    removeKeys();
    if (row.first)
        expect(row, write(kToolKey, "PATH", *row.first), "writing the first value");
    if (row.second)
        expect(row, write(kLocationKey, "MSINFO", *row.second), "writing the second value");

    Recording platform;
    std::string read = "previous";
    const KeyRead firstRead = GetKeyValue(platform, kHKeyLocalMachine, kToolKey, "PATH", read);
    expect(row, firstRead == row.firstRead,
           std::string("first value read as ") + readName(firstRead));
    expect(row, read == expand(row.firstValue), "first value read as \"" + read + '"');

    const bool started = startSystemInformation(platform);
    const std::string launched = expand(row.launched);
    const std::vector<std::string> wanted =
        launched.empty() ? std::vector<std::string>() : std::vector<std::string> {launched};
    std::string asked;
    for (const std::string &path : platform.launched)
        asked += " \"" + path + '"';
    expect(row, platform.launched == wanted, "launched" + asked);
    expect(row, started == row.started, started ? "started" : "did not start");
    if (row.started && started)
        expect(row, ranMark(launched), "the tool left no mark");
    if (failures == before)
        std::printf("ok   %s\n", row.name);
}

bool copyTool(const std::string &self, const std::string &into)
{
    CreateDirectoryA(into.c_str(), nullptr);
    return CopyFileA(self.c_str(), (into + "\\MSINFO32.EXE").c_str(), FALSE) != 0;
}

} // namespace

int main()
{
    char own[MAX_PATH] = {};
    GetModuleFileNameA(nullptr, own, MAX_PATH);
    const std::string self = own;
    const std::string base = self.substr(self.find_last_of('\\') + 1);
    if (lstrcmpiA(base.c_str(), "MSINFO32.EXE") == 0) {
        // Started as the tool: say so beside the program, then end.
        if (FILE *mark = std::fopen((self + ".ran").c_str(), "w"))
            std::fclose(mark);
        return 0;
    }

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string root = std::string(temp) + "flumo-registry-test";
    CreateDirectoryA(root.c_str(), nullptr);
    folder = root + "\\tool";
    blanks = root + "\\Program Files (x86)\\System Tool";
    tool = folder + "\\MSINFO32.EXE";
    CreateDirectoryA((root + "\\Program Files (x86)").c_str(), nullptr);
    const std::string empty = root + "\\empty";
    CreateDirectoryA(empty.c_str(), nullptr);
    if (!copyTool(self, folder) || !copyTool(self, blanks)) {
        std::printf("FAIL could not set up %s\n", root.c_str());
        return 1;
    }
    // A tool in the current folder, which a bare name must not reach.
    SetCurrentDirectoryA(folder.c_str());

    const Value number = typed(REG_DWORD, "42");
    const Value expandable = typed(REG_EXPAND_SZ, "{tool}");
    const Value multi = typed(REG_MULTI_SZ, "{tool}");
    Value noZero = text("{tool}");
    noZero.closingZero = false;
    Value otherCase = text("{tool}");
    otherCase.name = "path";
    Value only32 = text("{tool}");
    only32.view = View::Only32;
    Value folder32 = text("{folder}");
    folder32.view = View::Only32;
    const std::string long1023 = "C:\\" + std::string(1020, 'x');
    Value full = text(std::string(1024, 'x'));
    full.closingZero = false;
    Value binary = typed(REG_BINARY, std::string(1024, 'x'));
    binary.closingZero = false;
    Value fullWithZero = text(std::string(1024, 'x'));
    Value outsideAnsi = text("");
    outsideAnsi.wide = std::wstring(folder.begin(), folder.end()) + L"\\\u4e2d\\MSINFO32.EXE";
    // The program is there, under a name that the ANSI code page cannot spell.
    const std::wstring wideFolder = std::wstring(folder.begin(), folder.end()) + L"\\\u4e2d";
    CreateDirectoryW(wideFolder.c_str(), nullptr);
    CopyFileA(self.c_str(), (root + "\\ansi.exe").c_str(), FALSE);
    CopyFileW(std::wstring(root.begin(), root.end()).append(L"\\ansi.exe").c_str(),
              (wideFolder + L"\\MSINFO32.EXE").c_str(), FALSE);

    const std::string missing = empty + "\\MSINFO32.EXE";
    const Case cases[] = {
        // name, first, second, first read, first value, launched, started
        {"neither value", {}, {}, KeyRead::NotFound, "", "", false},
        {"first value names the tool",
         text("{tool}"),
         {},
         KeyRead::Found,
         "{tool}",
         "{tool}",
         true},
        {"first value's name in another case",
         otherCase,
         {},
         KeyRead::Found,
         "{tool}",
         "{tool}",
         true},
        {"first value: a path with blanks",
         text("{blanks}\\MSINFO32.EXE"),
         {},
         KeyRead::Found,
         "{blanks}\\MSINFO32.EXE",
         "{blanks}\\MSINFO32.EXE",
         true},
        {"first value without a closing zero",
         noZero,
         {},
         KeyRead::Found,
         "{tool}",
         "{tool}",
         true},
        {"first value names a missing program: the second is not tried", text(missing),
         text("{folder}"), KeyRead::Found, missing, missing, false},
        {"first value names a folder",
         text("{folder}"),
         {},
         KeyRead::Found,
         "{folder}",
         "{folder}",
         false},
        {"first value of 1023 characters",
         text(long1023),
         {},
         KeyRead::Found,
         long1023,
         long1023,
         false},
        // The ANSI call keeps room for the zero it adds to a text, so a text of the buffer's
        // length does not fit; 1024 bytes of another type fill the buffer to the end.
        {"first value of 1024 characters without a zero", full, text("{folder}"), KeyRead::NotFound,
         "", "{tool}", true},
        {"first value fills the buffer: the second is not tried", binary, text("{folder}"),
         KeyRead::Error, "", "", false},
        {"first value with its zero is longer than the buffer", fullWithZero, text("{folder}"),
         KeyRead::NotFound, "", "{tool}", true},
        {"first value of 1500 characters", text(std::string(1500, 'x')), text("{folder}"),
         KeyRead::NotFound, "", "{tool}", true},
        {"first value a number", number, {}, KeyRead::Found, "42", "", false},
        {"first value a number, the second names the folder", number, text("{folder}"),
         KeyRead::Found, "42", "{tool}", true},
        {"first value a bare name of a program in the current folder",
         text("MSINFO32.EXE"),
         {},
         KeyRead::Found,
         "MSINFO32.EXE",
         "",
         false},
        {"first value a relative path",
         text(".\\MSINFO32.EXE"),
         {},
         KeyRead::Found,
         ".\\MSINFO32.EXE",
         "",
         false},
        {"first value empty", text(""), {}, KeyRead::Found, "", "", false},
        {"first value expandable", expandable, {}, KeyRead::Found, "previous", "", false},
        {"first value a multi-string", multi, {}, KeyRead::Found, "previous", "", false},
        {"first value with a character outside the ANSI code page",
         outsideAnsi,
         {},
         KeyRead::Found,
         folder + "\\?\\MSINFO32.EXE",
         folder + "\\?\\MSINFO32.EXE",
         false},
        {"first value only in the 32-bit view", only32, {}, KeyRead::NotFound, "", "", false},
        {"only the second value, the tool there",
         {},
         text("{folder}"),
         KeyRead::NotFound,
         "",
         "{tool}",
         true},
        {"only the second value, a folder with blanks",
         {},
         text("{blanks}"),
         KeyRead::NotFound,
         "",
         "{blanks}\\MSINFO32.EXE",
         true},
        {"only the second value, ending in a backslash",
         {},
         text("{folder}\\"),
         KeyRead::NotFound,
         "",
         "{folder}\\\\MSINFO32.EXE",
         true},
        {"only the second value, no tool there", {}, text(empty), KeyRead::NotFound, "", "", false},
        {"only the second value, empty", {}, text(""), KeyRead::NotFound, "", "", false},
        {"only the second value, a number", {}, number, KeyRead::NotFound, "", "", false},
        {"only the second value, a bare folder name",
         {},
         text("tool"),
         KeyRead::NotFound,
         "",
         "",
         false},
        {"only the second value, in the 32-bit view",
         {},
         folder32,
         KeyRead::NotFound,
         "",
         "",
         false},
        {"only the second value, filling the buffer", {}, binary, KeyRead::NotFound, "", "", false},
    };
    for (const Case &row : cases)
        run(row);
    removeKeys();
    std::printf("%s\n", failures ? "FAIL" : "PASS");
    return failures ? 1 : 0;
}
