#pragma once

#include <QString>
#include <Qt>

class QKeyEvent;

// The table's own keys: one for each of the player's five front cards, under the left hand (the
// top row's 1 to 5, or the keypad's), and one to spit, under the right (J, the right index
// finger's key with the bump, or the keypad's 0). A key is known by what it gives: the digits
// and J lie in the same places on QWERTY, QWERTZ and AZERTY. Where the top row gives other
// characters without Shift, as AZERTY's &é"'(, the key's place decides where the window system
// tells it, and elsewhere AZERTY's characters count.
struct TableKey {
    static constexpr int kFrontCards = 5;
    enum class Kind { None, FrontCard, Spit };
    Kind kind = Kind::None;
    // The player's front slot 0..4, for a front card's key.
    int slot = 0;
};

// How the window system numbers the places of the keys in QKeyEvent::nativeScanCode().
enum class ScanCodes {
    None, // no numbering we know: the keys are known by what they give
    Xkb, // X11 and Wayland: the kernel's key code plus 8
    Windows, // the PC keyboard's set 1
};

// The numbering of the platform the application runs on.
ScanCodes platformScanCodes();

// The table's key that a press is, or Kind::None. Keys held with Ctrl, Alt or Meta belong to
// the menus and the desktop; Shift and the keypad count as the plain key.
TableKey tableKey(int key, Qt::KeyboardModifiers modifiers, const QString &text, quint32 scanCode,
                  ScanCodes codes);
TableKey tableKey(const QKeyEvent &event, ScanCodes codes);

// The key's name as the player reads it on the keyboard and a screen reader tells it: "1" to
// "5" for the front cards, "J" to spit.
QString frontCardKeyName(int slot);
QString spitKeyName();
