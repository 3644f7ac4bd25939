#include "table_keys.h"

#include <array>

#include <QGuiApplication>
#include <QKeyEvent>

namespace {

using Kind = TableKey::Kind;

constexpr int kFrontSlots = TableKey::kFrontCards;

// The places of the top row's keys 1 to 5.
constexpr std::array<quint32, kFrontSlots> kXkbDigits {10, 11, 12, 13, 14};
constexpr std::array<quint32, kFrontSlots> kWindowsDigits {0x02, 0x03, 0x04, 0x05, 0x06};

// What the top row's keys 1 to 5 give on AZERTY without Shift.
constexpr std::array<int, kFrontSlots> kAzertyRow {
    Qt::Key_Ampersand, Qt::Key_Eacute, Qt::Key_QuoteDbl, Qt::Key_Apostrophe, Qt::Key_ParenLeft};
// The keypad's 1 to 5 with Num Lock off, and its 0.
constexpr std::array<int, kFrontSlots> kKeypadMoves {Qt::Key_End, Qt::Key_Down, Qt::Key_PageDown,
                                                     Qt::Key_Left, Qt::Key_Clear};

TableKey frontCard(int slot)
{
    return {Kind::FrontCard, slot};
}

template<typename T, std::size_t N> int indexOf(const std::array<T, N> &row, T value)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (row[i] == value)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

ScanCodes platformScanCodes()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("xcb") || platform == QLatin1String("wayland"))
        return ScanCodes::Xkb;
    if (platform == QLatin1String("windows"))
        return ScanCodes::Windows;
    return ScanCodes::None;
}

TableKey tableKey(int key, Qt::KeyboardModifiers modifiers, const QString &text, quint32 scanCode,
                  ScanCodes codes)
{
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return {};
    // The keypad is laid out alike everywhere, and gives the same key with Num Lock on or off.
    if (modifiers & Qt::KeypadModifier) {
        if (key >= Qt::Key_1 && key < Qt::Key_1 + kFrontSlots)
            return frontCard(key - Qt::Key_1);
        if (const int slot = indexOf(kKeypadMoves, key); slot >= 0)
            return frontCard(slot);
        if (key == Qt::Key_0 || key == Qt::Key_Insert)
            return {Kind::Spit};
        return {};
    }
    // The digits and J lie in the same places on QWERTY, QWERTZ and AZERTY, and a virtual
    // keyboard (an on-screen one, a remote desktop's) gives them in places of its own choosing:
    // what the key gives comes first.
    if (key >= Qt::Key_1 && key < Qt::Key_1 + kFrontSlots)
        return frontCard(key - Qt::Key_1);
    if (key == Qt::Key_J)
        return {Kind::Spit};
    if (scanCode == 0 || codes == ScanCodes::None) {
        if (const int slot = indexOf(kAzertyRow, key); slot >= 0)
            return frontCard(slot);
        return {};
    }
    // Where the place is known, any character that the top row gives without Shift counts, as
    // AZERTY's &é"'( do: but no letter, which a virtual keyboard may give in those places, nor a
    // key without a character. AZERTY's characters elsewhere, as QWERTY gives them with Shift, do
    // not count.
    const auto &digits = codes == ScanCodes::Xkb ? kXkbDigits : kWindowsDigits;
    const int slot = indexOf(digits, scanCode);
    const bool character = text.size() == 1 && text.front().isPrint() && key != Qt::Key_Space
        && !(key >= Qt::Key_A && key <= Qt::Key_Z);
    if (slot >= 0 && character)
        return frontCard(slot);
    return {};
}

TableKey tableKey(const QKeyEvent &event, ScanCodes codes)
{
    return tableKey(event.key(), event.modifiers(), event.text(), event.nativeScanCode(), codes);
}

QString frontCardKeyName(int slot)
{
    return QString::number(slot + 1);
}

QString spitKeyName()
{
    return QStringLiteral("J");
}
