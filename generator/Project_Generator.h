#pragma once
// Generates real-looking Visual Basic source files with every control structure, messy
// indentation, blank lines, comments, tabs and Windows-1252 text (or Traditional Chinese
// comments and strings in Big5, some comments without blanks), for the formatting
// tests and the formatting benchmark. Statements are joined with ":" as real code joins
// them ("If a Then: b = 1", "Else: b = 2", "End If: n = 0", "Do: n = n - 1", "Case 1: If k
// Then", "x = 1: End If"), a Type has members named Type and Begin, and files are read and
// written with Open, Line Input and Print; long single-line Ifs with an Else, continued
// lines that go on with Else or a number, labels, GoSub and Return, Declare statements,
// compiler directives and property procedures stand where real code has them.
// Vba_Module writes code shared with 64-bit VBA.
#include <cstdint>
#include <string>
#include <vector>

namespace Generator {

class Random {
public:
    explicit Random(uint64_t seed) : state_(seed * 2862933555777941757ULL + 3037000493ULL) {}
    uint32_t Next()
    {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<uint32_t>(state_ >> 33);
    }
    int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }

private:
    uint64_t state_;
};

inline std::string Indent(Random& r)
{
    static const char* const kinds[] = {"", "    ", "  ", "\t", "        ", " \t ", "   "};
    return kinds[r.Below(7)];
}

// The language of comments and string literals: Western text in Windows-1252, or
// Traditional Chinese in Big5 (code page 950), whose characters' second bytes include "\",
// "|", "~" and "`", with now and then a comment of one line's width or more without blanks.
enum class Script { Western, Big5 };

namespace Big5_Text {
// "繳費日期 許功蓋 會議才亡"
inline const char* const String = "\xC3\xBA\xB6O\xA4\xE9\xB4\xC1 \xB3\\\xA5\\\xBB\\ \xB7|\xC4\xB3\xA4~\xA4`";
// "' 檢查客戶資料  是否完整 許功蓋"
inline const char* const Comment =
    "' \xC0\xCB\xAC" "d\xAB\xC8\xA4\xE1\xB8\xEA\xAE\xC6  \xACO\xA7_\xA7\xB9\xBE\xE3 \xB3\\\xA5\\\xBB\\";
// "'   付款    狀態 會議"
inline const char* const Note = "'   \xA5I\xB4\xDA    \xAA\xAC\xBA" "A \xB7|\xC4\xB3";
// "Rem 舊式說明 許可"
inline const char* const Rem = "Rem \xC2\xC2\xA6\xA1\xBB\xA1\xA9\xFA \xB3\\\xA5i";
// A comment of 76 characters without a blank: "'檢查客戶資料是否完整並且更新付款狀態許功蓋會議室才外年
// 亡匝圳中文註解說明每一筆訂單都要核對金額日期與客戶編號若有錯誤則記錄在日誌檔中並通知負責人員處理"
inline const char* const Long_Comment =
    "'\xC0\xCB\xAC" "d\xAB\xC8\xA4\xE1\xB8\xEA\xAE\xC6\xACO\xA7_\xA7\xB9\xBE\xE3\xA8\xC3\xA5" "B\xA7\xF3\xB7s\xA5I"
    "\xB4\xDA\xAA\xAC\xBA" "A\xB3\\\xA5\\\xBB\\\xB7|\xC4\xB3\xAB\xC7\xA4~\xA5~\xA6~\xA4`\xA5`\xA6`\xA4\xA4\xA4\xE5\xB5\xF9\xB8"
    "\xD1\xBB\xA1\xA9\xFA\xA8" "C\xA4@\xB5\xA7\xADq\xB3\xE6\xB3\xA3\xADn\xAE\xD6\xB9\xEF\xAA\xF7\xC3" "B\xA4\xE9\xB4"
    "\xC1\xBBP\xAB\xC8\xA4\xE1\xBDs\xB8\xB9\xADY\xA6\xB3\xBF\xF9\xBB~\xABh\xB0O\xBF\xFD\xA6" "b\xA4\xE9\xBBx\xC0\xC9"
    "\xA4\xA4\xA8\xC3\xB3q\xAA\xBE\xADt\xB3" "d\xA4H\xAD\xFB\xB3" "B\xB2z";
} // namespace Big5_Text

// The most control structures a generated procedure has open at once: a body nests
// further structures only while two more levels stay within it (a For inside a For adds
// two).
constexpr int Max_Nesting = 5;

// One procedure body with nested structures, about `lines` lines long, inside `depth`
// open structures.
inline void Body(Random& r, std::vector<std::string>& out, int lines, int depth = 0, Script script = Script::Western)
{
    const bool big5 = script == Script::Big5;
    const size_t stop = out.size() + static_cast<size_t>(lines);
    while (out.size() < stop) {
        const std::string in = Indent(r);
        switch (r.Below(depth + 2 > Max_Nesting ? 6 : 32)) {
        case 0: out.push_back(in + "x = x + 1"); break;
        case 1:
            if (big5)
                out.push_back(in + "s = \"a\tb  \" & Chr$(34) & \"" + Big5_Text::String + "\"   ");
            else
                out.push_back(in + "s = \"a\tb  \" & Chr$(34) & \"caf\xE9 \x93q\x94\"   ");
            break;
        case 2:
            if (big5)
                out.push_back(in + (out.size() % 3 == 0 ? Big5_Text::Long_Comment : Big5_Text::Comment));
            else
                out.push_back(in + "' a comment   with  spacing");
            break;
        case 3: out.push_back(""); break;
        case 4: out.push_back(in + "Call Work(a, b)  " + (big5 ? Big5_Text::Note : "'   trailing    note")); break;
        case 5: out.push_back(in + "If a Then b = 1 Else b = 2"); break;
        case 6:
            out.push_back(in + "If a > 1 Then");
            Body(r, out, 3, depth + 1, script);
            if (r.Below(2)) {
                out.push_back(Indent(r) + "ElseIf a < 0 Then");
                Body(r, out, 2, depth + 1, script);
            }
            out.push_back(Indent(r) + "Else");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "End If");
            break;
        case 7:
            out.push_back(in + "Select Case k");
            out.push_back(Indent(r) + "Case 1, 2");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "Case Else");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "End Select");
            break;
        case 8:
            out.push_back(in + "Do While n > 0");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "If n = 5 Then Exit Do");
            out.push_back(Indent(r) + "Loop");
            break;
        case 9:
            out.push_back(in + "For i = 1 To 10");
            out.push_back(Indent(r) + "For j = 1 To 10");
            Body(r, out, 2, depth + 2, script);
            out.push_back(Indent(r) + "Next j, i");
            break;
        case 10:
            out.push_back(in + "While w");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "Wend");
            break;
        case 11:
            out.push_back(in + "With Me.Controls(1)");
            out.push_back(Indent(r) + ".Caption = \"~~ text ~|\"");
            out.push_back(Indent(r) + "End With");
            break;
        case 12:
            out.push_back(in + "If a And _");
            out.push_back(Indent(r) + "   b Then");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "End If");
            break;
        case 13:
            out.push_back(in + "If a Then c = _");
            out.push_back(Indent(r) + "      d + e");
            break;
        case 14:
            out.push_back(in + "For k = 0 To 3: t = t + k: Next k");
            break;
        case 15:
            out.push_back(in + (big5 ? Big5_Text::Rem : "Rem old style note"));
            out.push_back(in + "RemoveItem x");
            break;
        case 16:
            out.push_back("100 If q Then");
            Body(r, out, 1, depth + 1, script);
            out.push_back(Indent(r) + "End If");
            break;
        case 17:
            out.push_back("#If Win32 Then");
            out.push_back(in + "h = 1");
            out.push_back("#Else");
            out.push_back(in + "h = 2");
            out.push_back("#End If");
            break;
        case 18:
            out.push_back(in + "If a Then: b = 1");
            out.push_back(in + "If n > 2 Then n = 0: m = m + 1: Exit Function");
            break;
        case 19:
            out.push_back(in + "If k Then");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "Else: k = 2");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "End If: n = n + 1");
            break;
        case 20:
            out.push_back(in + "Do: n = n - 1");
            Body(r, out, 2, depth + 1, script);
            out.push_back(Indent(r) + "Loop: m = 0");
            out.push_back(in + "Do: DoEvents: Loop Until n > 0");
            break;
        case 21:
            out.push_back(in + "For i = 1 To 3");
            out.push_back(Indent(r) + "If s Then: s = s + i");
            Body(r, out, 1, depth + 1, script);
            out.push_back(Indent(r) + "Next: i = 0");
            break;
        case 22:
            out.push_back(in + "Select Case KeyCode");
            out.push_back(Indent(r) + "Case vbKeyReturn: If Shift = 0 Then");
            Body(r, out, 2, depth + 2, script);
            out.push_back(Indent(r) + "End If");
            out.push_back(Indent(r) + "Case vbKeyDelete: For i = 1 To 3");
            Body(r, out, 1, depth + 2, script);
            out.push_back(Indent(r) + "Next i");
            out.push_back(Indent(r) + "Case Is > 5: n = 1");
            out.push_back(Indent(r) + "Case Else: Beep");
            out.push_back(Indent(r) + "End Select");
            break;
        case 23:
            out.push_back(in + "Open sFile For Input As #1");
            out.push_back(in + "Do Until EOF(1)");
            out.push_back(Indent(r) + "Line Input #1, sLine");
            out.push_back(Indent(r) + "If Left$(sLine, 1) = \"'\" Then GoTo Skip_Line");
            Body(r, out, 2, depth + 1, script);
            out.push_back("Skip_Line:");
            out.push_back(Indent(r) + "Loop");
            out.push_back(in + "Close #1");
            out.push_back(in + "Open sFile For Binary Access Read As #n: Get #n, , b: Close #n");
            break;
        case 24:
            out.push_back(in + "For Each c In Controls");
            out.push_back(Indent(r) + "If TypeOf c Is TextBox Then c.Text = \"\": Exit For");
            Body(r, out, 1, depth + 1, script);
            out.push_back(Indent(r) + "Next");
            break;
        case 25:
            out.push_back(in + "If bDirty Then");
            Body(r, out, 1, depth + 1, script);
            out.push_back(Indent(r) + "Call Save(\"Then: End If\"): End If");
            out.push_back(in + "For i = 1 To 3");
            out.push_back(Indent(r) + "Print #1, i: Next i");
            out.push_back(in + "Do");
            out.push_back(Indent(r) + "n = n + 1: Loop While n < 5");
            break;
        case 26:
            out.push_back(in + "If Len(sCustomerName) > 0 And Len(sCustomerAddress) > 0 Then txtCustomer.Text = "
                               "sCustomerName & \", \" & sCustomerAddress & \", \" & sCustomerCity Else "
                               "txtCustomer.Text = LoadResString(IDS_NO_CUSTOMER) & \" (\" & CStr(lCustomerId) & \")\"");
            break;
        case 27:
            out.push_back(in + "With New Collection");
            out.push_back(Indent(r) + ".Add 1: .Add 2");
            out.push_back(Indent(r) + "End With");
            out.push_back(in + "If a Then b = 1 _");
            out.push_back(Indent(r) + "    Else b = 2");
            out.push_back(in + "n = Total + _");
            out.push_back(Indent(r) + "    100: m = Value_");
            break;
        case 28:
            out.push_back(in + "On Error GoTo Err_Handler");
            out.push_back(in + "GoSub Helper");
            out.push_back(in + "On Error GoTo 0");
            out.push_back(in + "If n > 0 Then Stop");
            out.push_back(in + "If n < 0 Then End");
            break;
        case 29:
            out.push_back(in + "While Not EOF(1): Line Input #1, s: Wend");
            out.push_back(in + "If a Then Else b = 1");
            out.push_back(in + "If a Then b = 1 Else If c Then d = 1 Else e = 1");
            break;
        case 30:
            out.push_back(in + "Do While n > 0 ' Loop until done: End If");
            Body(r, out, 1, depth + 1, script);
            out.push_back(Indent(r) + "If n = 5 Then Exit Do Else n = n - 1");
            out.push_back(Indent(r) + "Loop ' While");
            break;
        case 31:
            out.push_back(in + "If a > 0 Or _");
            out.push_back(Indent(r) + "   b > 0 _");
            out.push_back(Indent(r) + "   Then");
            Body(r, out, 1, depth + 1, script);
            out.push_back(Indent(r) + "ElseIf c Then: d = 1");
            out.push_back(Indent(r) + "End If");
            break;
        }
    }
}

// A module of about `lines` lines.
inline std::vector<std::string> Module(Random& r, const std::string& name, int lines, bool form,
                                       Script script = Script::Western)
{
    std::vector<std::string> out;
    if (form) {
        out = {"VERSION 5.00", "Begin VB.Form " + name, "   Caption         =   \"" + name + "\"",
               "   Begin VB.CommandButton cmdOK", "      Caption         =   \"OK\"", "      BeginProperty Font",
               "         Name            =   \"Arial\"", "      EndProperty", "   End", "End",
               "Attribute VB_Name = \"" + name + "\""};
    } else {
        out.push_back("Attribute VB_Name = \"" + name + "\"");
    }
    out.push_back("Option Explicit");
    out.push_back("");
    out.push_back("Private Type Point");
    out.push_back("    X As Long");
    out.push_back("    Y As Long");
    out.push_back("End Type");
    out.push_back("Private Type Token");
    out.push_back("    Type As Long");
    out.push_back("    Begin As Long");
    out.push_back("    Text As String");
    out.push_back("End Type");
    out.push_back("Public Enum Colours");
    out.push_back("  Red = 1");
    out.push_back("  Type = 2");
    out.push_back("End Enum");
    out.push_back("#If Win32 Then");
    out.push_back("Private Declare Function GetTickCount Lib \"kernel32\" () As Long");
    out.push_back("#Else");
    out.push_back("Private Declare Function GetTickCount Lib \"User\" () As Long");
    out.push_back("#End If");
    out.push_back("Public Event Changed(ByVal Value As Long)");
    int proc = 0;
    while (static_cast<int>(out.size()) < lines) {
        out.push_back("");
        switch (r.Below(4)) {
        case 0:
            out.push_back("Public Property Get Value" + std::to_string(++proc) + "() As Long");
            out.push_back("    Value" + std::to_string(proc) + " = mValue");
            out.push_back("End Property");
            out.push_back("");
            out.push_back("Public Property Let Value" + std::to_string(proc) + "(ByVal v As Long)");
            out.push_back("    If v < 0 Then Err.Raise 5");
            out.push_back("    mValue = v: RaiseEvent Changed(v)");
            out.push_back("End Property");
            break;
        case 1:
            out.push_back("Private Sub Task" + std::to_string(++proc) + "()");
            out.push_back("On Error GoTo Err_Handler");
            Body(r, out, 20 + r.Below(20), 0, script);
            out.push_back("Exit Sub");
            out.push_back("Helper:");
            out.push_back("n = n + 1");
            out.push_back("Return");
            out.push_back("Err_Handler:");
            out.push_back("If Err.Number = 53 Then Resume Next");
            out.push_back("End Sub");
            break;
        default:
            out.push_back("Private Function Work" + std::to_string(++proc) + "(ByVal a As Long) As Long");
            Body(r, out, 40 + r.Below(40), 0, script);
            out.push_back("End Function");
            break;
        }
    }
    return out;
}

// A module written to compile also as 64-bit VBA, as real shared code is: Declare
// statements in both forms inside "#If VBA7 Then ... #Else ... #End If" (the VBA form with
// PtrSafe and LongPtr, some long enough to wrap), "#If Win64 Then" constant blocks, and
// procedures with alternative headers in the two branches of an #If, sharing one body.
// `declares` sets how many Declare pairs the module opens with (enough to fill a page
// makes the block meet a page break); with `procedures` 0 the module holds only
// declarations.
inline std::vector<std::string> Vba_Module(Random& r, const std::string& name, int declares, int procedures)
{
    std::vector<std::string> out = {"Attribute VB_Name = \"" + name + "\"", "Option Explicit", ""};
    out.push_back("#If Win64 Then");
    out.push_back("Private Const PTR_SIZE As Long = 8");
    out.push_back("#Else");
    out.push_back("Private Const PTR_SIZE As Long = 4");
    out.push_back("#End If");
    out.push_back("");
    out.push_back("#If VBA7 Then");
    for (int k = 0; k < declares; ++k) {
        const std::string n = std::to_string(k);
        if (k % 3 == 0)
            out.push_back("Private Declare PtrSafe Sub CopyMemory" + n +
                          " Lib \"kernel32\" Alias \"RtlMoveMemory\" (ByRef Destination As Any, ByRef Source As "
                          "Any, ByVal Length As LongPtr)");
        else if (k % 3 == 1)
            out.push_back("Public Declare PtrSafe Function GetWindowLong" + n +
                          " Lib \"user32\" Alias \"GetWindowLongPtrA\" (ByVal hWnd As LongPtr, ByVal nIndex As Long) "
                          "As LongPtr");
        else
            out.push_back("Private Declare PtrSafe Function GetTickCount" + n + " Lib \"kernel32\" () As Long");
    }
    out.push_back("#Else");
    for (int k = 0; k < declares; ++k) {
        const std::string n = std::to_string(k);
        if (k % 3 == 0)
            out.push_back("Private Declare Sub CopyMemory" + n + " Lib \"kernel32\" Alias \"RtlMoveMemory\" (ByRef "
                          "Destination As Any, ByRef Source As Any, ByVal Length As Long)");
        else if (k % 3 == 1)
            out.push_back("Public Declare Function GetWindowLong" + n + " Lib \"user32\" Alias \"GetWindowLongA\" "
                          "(ByVal hWnd As Long, ByVal nIndex As Long) As Long");
        else
            out.push_back("Private Declare Function GetTickCount" + n + " Lib \"kernel32\" () As Long");
    }
    out.push_back("#End If");
    for (int p = 1; p <= procedures; ++p) {
        const std::string n = name + "_" + std::to_string(p);
        out.push_back("");
        switch (r.Below(3)) {
        case 0:
            // alternative headers, one body
            out.push_back("#If VBA7 Then");
            out.push_back("Public Function Size" + n + "(ByVal h As LongPtr) As Long");
            out.push_back("#Else");
            out.push_back("Public Function Size" + n + "(ByVal h As Long) As Long");
            out.push_back("#End If");
            Body(r, out, 5 + r.Below(40));
            out.push_back("Size" + n + " = PTR_SIZE");
            out.push_back("End Function");
            break;
        case 1:
            // a procedure indented inside a module-level #If
            out.push_back("#If ImplCrypto Then");
            out.push_back("    Private Sub Crypt" + n + "(ByVal p As LongPtr)");
            Body(r, out, 5 + r.Below(30));
            out.push_back("    End Sub");
            out.push_back("#End If");
            break;
        default:
            out.push_back("Private Sub Task" + n + "()");
            Body(r, out, 10 + r.Below(60));
            out.push_back("End Sub");
            break;
        }
    }
    return out;
}

// Text that a long string literal holds: no blanks, so that a literal longer than a line
// is one word; with `breaks` it holds commas, parentheses and full stops now and then.
inline std::string Literal_Text(Random& r, int length, bool breaks)
{
    static const char plain[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-+=:;/\\";
    static const char breaking[] = ",.()";
    std::string s;
    for (int i = 0; i < length; ++i) {
        if (breaks && r.Below(9) == 0)
            s += breaking[r.Below(4)];
        else
            s += plain[r.Below(static_cast<int>(sizeof plain) - 1)];
    }
    return s;
}

// A statement that builds a string of long literals joined with "&" and continued with
// " _": literals of any length up to several lines, with and without places to break, and
// after them a short literal, a constant or a call, as real messages and SQL texts are
// written.
inline void Long_String_Statement(Random& r, std::vector<std::string>& out, const std::string& in)
{
    static const char* const targets[] = {"s", "sSql", "sMessage", "m_sConnectionString", "txtNotes.Text"};
    static const char* const tails[] = {"\"", "\" & vbCrLf", "\" & CStr(n)", "\" & sName & \"\"", "\", vbCritical"};
    const int parts = 1 + r.Below(3);
    const bool message = r.Below(4) == 0;
    std::string line = in + (message ? std::string("MsgBox ") : std::string(targets[r.Below(5)]) + " = ");
    for (int p = 0; p < parts; ++p) {
        const int length = r.Below(3) == 0 ? 20 + r.Below(100) : 80 + r.Below(320);
        line += "\"" + Literal_Text(r, length, r.Below(2) == 0);
        const bool last = p + 1 == parts;
        if (!last || r.Below(2) == 0) {
            line += "\" & _";
            out.push_back(line);
            line = in + "    ";
            if (last)
                line += "\"" + Literal_Text(r, 1 + r.Below(30), false) + (message ? tails[4] : tails[r.Below(4)]);
        } else {
            line += message ? tails[4] : tails[r.Below(4)];
        }
    }
    out.push_back(line);
}

// A module of about `lines` lines (as Module makes it) followed by `procedures` procedures
// that build long strings, some inside a few open structures, with a comment ruler now and
// then.
inline std::vector<std::string> Module_With_Long_Strings(Random& r, const std::string& name, int lines, bool form,
                                                         int procedures)
{
    std::vector<std::string> out = Module(r, name, lines, form);
    static const char* const opening[] = {"If bShow Then", "For i = 1 To 3", "Do While bMore", "With rs"};
    static const char* const closing[] = {"End If", "Next i", "Loop", "End With"};
    for (int p = 1; p <= procedures; ++p) {
        out.push_back("");
        out.push_back("Private Sub Text" + std::to_string(p) + "()");
        if (r.Below(3) == 0)
            out.push_back("'" + std::string(static_cast<size_t>(60 + r.Below(200)), "=-*"[r.Below(3)]));
        std::vector<int> open;
        const int depth = r.Below(4);
        for (int d = 0; d < depth; ++d) {
            open.push_back(r.Below(4));
            out.push_back(std::string(static_cast<size_t>(4 * d), ' ') + opening[open.back()]);
        }
        const std::string in(static_cast<size_t>(4 * depth), ' ');
        for (int s = 0, n = 2 + r.Below(4); s < n; ++s)
            Long_String_Statement(r, out, in);
        while (!open.empty()) {
            out.push_back(std::string(static_cast<size_t>(4 * (open.size() - 1)), ' ') + closing[open.back()]);
            open.pop_back();
        }
        out.push_back("End Sub");
    }
    return out;
}

inline std::string Join_Crlf(const std::vector<std::string>& lines)
{
    std::string s;
    for (const auto& l : lines) {
        s += l;
        s += "\r\n";
    }
    return s;
}

} // namespace Generator
