/*
 * Translates between Qt key values and the program's numeric key codes, and between Qt modifier
 * flags and shift-state bits. Letters, digits and F1-F24 map by an offset from a base code. Every
 * other key is looked up in one table that is read in both directions. A key found in neither
 * gives 0. The locale's decimal separator is also given as a single code-page byte.
 */
#include "platform/Keys.h"
#include "platform/Files.h"
#include <QKeyEvent>
#include <QLocale>

namespace Keys {
namespace {
struct Pair { int qt; int code; };
// Searched front to back both ways: where two Qt keys share a code (Tab and Backtab, Return and
// Enter), Qt_Key returns the first listed.
const Pair Table[] = {
    {Qt::Key_Backspace, 8}, {Qt::Key_Tab, 9}, {Qt::Key_Backtab, 9}, {Qt::Key_Clear, 12},
    {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Shift, 16}, {Qt::Key_Control, 17},
    {Qt::Key_Alt, 18}, {Qt::Key_Pause, 19}, {Qt::Key_CapsLock, 20}, {Qt::Key_Escape, 27},
    {Qt::Key_Space, 32}, {Qt::Key_PageUp, 33}, {Qt::Key_PageDown, 34}, {Qt::Key_End, 35},
    {Qt::Key_Home, 36}, {Qt::Key_Left, 37}, {Qt::Key_Up, 38}, {Qt::Key_Right, 39},
    {Qt::Key_Down, 40}, {Qt::Key_Select, 41}, {Qt::Key_Print, 42}, {Qt::Key_Execute, 43},
    {Qt::Key_SysReq, 44}, {Qt::Key_Insert, 45}, {Qt::Key_Delete, 46}, {Qt::Key_Help, 47},
    {Qt::Key_NumLock, 144}, {Qt::Key_ScrollLock, 145},
    {Qt::Key_Asterisk, 106}, {Qt::Key_Plus, 107}, {Qt::Key_Minus, 109}, {Qt::Key_Slash, 111},
    {Qt::Key_Semicolon, 186}, {Qt::Key_Equal, 187}, {Qt::Key_Comma, 188}, {Qt::Key_Period, 190},
    {Qt::Key_QuoteLeft, 192}, {Qt::Key_BracketLeft, 219}, {Qt::Key_Backslash, 220},
    {Qt::Key_BracketRight, 221}, {Qt::Key_Apostrophe, 222},
};
}

int Key_Code(int qtKey)
{
    // Qt numbers these keys consecutively, so an offset suffices: Qt::Key_C gives 65 + 2 = 67.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 65 + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return 48 + (qtKey - Qt::Key_0);
    // F1-F24 land on 112-135, the same range Qt_Key maps back.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 112 + (qtKey - Qt::Key_F1);
    for (const Pair& p : Table)
        if (p.qt == qtKey) return p.code;
    return 0;
}

int Key_Code(const QKeyEvent* event)
{
    // A null event gives 0, like a key with no code.
    return event ? Key_Code(event->key()) : 0;
}

int Shift_State(const QKeyEvent* event)
{
    if (!event) return 0;
    // Other modifiers are dropped; Ctrl+Alt gives 2 | 4 = 6.
    int s = 0;
    Qt::KeyboardModifiers m = event->modifiers();
    if (m & Qt::ShiftModifier) s |= vbShiftMask;
    if (m & Qt::ControlModifier) s |= vbCtrlMask;
    if (m & Qt::AltModifier) s |= vbAltMask;
    return s;
}

int Qt_Key(int keyCode)
{
    if (keyCode >= 65 && keyCode <= 90) return Qt::Key_A + (keyCode - 65);
    if (keyCode >= 48 && keyCode <= 57) return Qt::Key_0 + (keyCode - 48);
    if (keyCode >= 112 && keyCode <= 135) return Qt::Key_F1 + (keyCode - 112);
    for (const Pair& p : Table)
        if (p.code == keyCode) return p.qt;
    return 0;
}

int Decimal_Separator_Code()
{
    const QString separator = QLocale().decimalPoint();
    const std::string code = Files::Encode(separator);
    // Falls back to '.' unless the separator is one character that encodes to exactly one byte and
    // decodes back unchanged.
    if (separator.size() != 1 || code.size() != 1 || Files::Decode(code) != separator) return '.';
    // The unsigned cast keeps a byte above 127 positive rather than a negative char.
    return static_cast<unsigned char>(code[0]);
}
}
