#pragma once
// Key codes and shift states as the original program knows them (13 Enter, 27 Esc,
// 37-40 arrows, 112-123 F1-F12, letters as their capital ASCII code), from Qt's keys.
class QKeyEvent;

namespace Keys {
constexpr int vbKeyReturn = 13;
constexpr int vbKeyEscape = 27;
constexpr int vbKeyF1 = 112;
constexpr int vbKeyF6 = 117;
constexpr int vbKeyF7 = 118;
// Shift state bits: 1 Shift, 2 Ctrl, 4 Alt.
constexpr int vbShiftMask = 1;
constexpr int vbCtrlMask = 2;
constexpr int vbAltMask = 4;

// The key code of a Qt key, 0 when it has none.
int Key_Code(int qtKey);
int Key_Code(const QKeyEvent* event);
int Shift_State(const QKeyEvent* event);
// The Qt key of a key code (for tests that press keys), 0 when none.
int Qt_Key(int keyCode);
// The character code (in the ANSI code page) of the decimal separator of the user's
// locale: ',' under de_DE or ru_RU, '.' where the locale writes the point, and '.' too
// where the code page has no place for the locale's separator.
int Decimal_Separator_Code();
}
