// The line processor: one pass over the words of a line classifies each word, keeps the
// bracket stack in step with the source, selects the word's style and hands the word to
// the writer of the current output mode. Keywords are compared exactly, case included.
#include "listing/Printing.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Replay.h"
#include "settings/Print_Settings.h"
#include "settings/Surface_Font.h"
#include "listing/Page_Composition.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Surface.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <memory>
#include <string_view>

namespace Printing {

namespace {

// A word without the blanks that lead it.
std::string_view Trimmed(const std::string& raw)
{
    size_t i = 0;
    while (i < raw.size() && raw[i] == ' ')
        ++i;
    return std::string_view(raw).substr(i);
}

bool Begins_With_Apostrophe(std::string_view w) { return !w.empty() && w[0] == '\''; }

// Whether a string literal is still open after the word: `open` before it, turned by each of
// its double quotes ("" inside a literal turns it twice).
bool String_Open_After(std::string_view w, bool open)
{
    for (char c : w)
        if (c == '"')
            open = !open;
    return open;
}

// A word without one statement separator ":" right after it ("If:" in "End If: x = 1").
std::string_view Without_Colon(std::string_view w)
{
    return (w.size() > 1 && w.back() == ':') ? w.substr(0, w.size() - 1) : w;
}

// The keywords that may begin a statement followed at once by the separator ":", as in
// "Else: x = 1", "Do: DoEvents" or "Loop: n = 0". None of them can name a label.
bool Colon_Keyword(std::string_view w)
{
    if (w.size() < 2 || w.back() != ':')
        return false;
    const std::string_view k = Without_Colon(w);
    return k == "Else" || k == "Loop" || k == "Next" || k == "Wend" || k == "Do" || k == "End" || k == "Return";
}

// A word as the rules compare it: a statement keyword keeps its meaning before a ":".
std::string_view Statement_Word(std::string_view w)
{
    return Colon_Keyword(w) ? Without_Colon(w) : w;
}

bool Is_Label(std::string_view w)
{
    if (w.empty() || Colon_Keyword(w))
        return false;
    return (w[0] >= '1' && w[0] <= '9') || w.back() == ':';
}

// The word after Type or Enum names the block being declared: "Type Point", never the
// member "Type As Long" nor the Enum member "Type = 1".
bool Names_A_Block(std::string_view w)
{
    if (w.empty() || w == "As")
        return false;
    const unsigned char c = static_cast<unsigned char>(w[0]);
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '[' || c >= 0x80;
}

// Readies the structure stack for a push or a mark at a line's start. A line makes one
// such change, at its first word; a statement after a keyword and ":" ("End If: If b
// Then") may make a second. Before the second, a structure that the first closed comes
// off at once and one that the first opened or marked becomes an ordinary open structure,
// so the line stands where the second change puts it and nothing stays marked below the
// innermost item. False when the second change must not happen: the line opened a
// structure that also closes on it ("Do: Loop While x"), which the first change settled.
bool Before_Change(bool push)
{
    auto& L = Listing();
    if (L.Stack_Changes++ == 0 || L.Bracket_Level < 0)
        return true;
    if (L.Close_After_Line)
        return false;
    const int state = Innermost_State();
    if (state == 4) {
        L.Bracket_Stack[L.Bracket_Level].clear();
        Pop_Bracket();
    } else if (push && state != 5) {
        Mark_Bracket('5', false);
    }
    return true;
}

void Line_Push(const char* name)
{
    if (Before_Change(true))
        Push_Bracket(name);
}

void Line_Mark(char digit)
{
    if (Before_Change(false))
        Mark_Bracket(digit);
}

// Everything one line's analysis shares between the word loop and the label analysis.
struct Line_Words {
    const std::vector<std::string>& raw;
    const std::vector<std::string_view>& T; // the words with their blanks trimmed, in `raw`
    const std::string& line;
    bool quoted = false; // the line begins inside a string literal (a wrapped line goes on)
    int last() const { return static_cast<int>(T.size()) - 1; }
    std::string_view at(int k) const { return (k >= 0 && k <= last()) ? T[k] : std::string_view(); }
};

bool Formatting() { return Listing().Formatting_Source != 0; }

void Code_Style()
{
    auto& L = Listing();
    if (!L.In_Code && !L.Comment_On_Line && !L.Formatting_Source)
        CodeLine();
}

void Code_Style_Star()
{
    auto& L = Listing();
    if (!L.In_Code && !L.Formatting_Source)
        CodeLine();
}

void Declaration()
{
    auto& L = Listing();
    // Another declaration of the procedure being listed (one branch of a "#If VBA7 Then ...
    // #Else" pair of headers that share one body) is set as a declaration and starts nothing.
    if (L.In_Procedure && !L.Formatting_Source) {
        ProcedureLine();
        return;
    }
    L.Declaration_Line = -1;
    L.Procedure_Started = -1;
    // The separator of a procedure that ended inside the same #If stands before this one's
    // section when the section begins on this line; otherwise it is dropped.
    if (!L.Section_Starts)
        L.Separator_Held = 0;
    if (!L.Formatting_Source)
        ProcedureLine();
    // A rewritten file has no procedure separator: the blank lines owed after a structure
    // that ends just before a declaration are still written, so that a second run finds
    // them counted and writes the same number again.
    if (!L.Module_Directive && !L.Formatting_Source)
        L.Spacing_After_Pending = 0;
}

// The If's Then scan, from the keyword at s to the end of the line.
void Then_Scan(const Line_Words& lw, int s)
{
    auto& L = Listing();
    bool thenSeen = false;
    bool inString = false; // a Then inside a string literal is text
    for (int k = s + 1; k <= lw.last(); ++k) {
        const bool quoted = inString;
        inString = String_Open_After(lw.T[k], inString);
        // "Then:" is Then followed by a statement: the If is single-line.
        const bool colon = !quoted && lw.T[k] == "Then:";
        if ((lw.T[k] != "Then" || quoted) && !colon) {
            if (!L.Replay_Mode && k == lw.last() && !thenSeen) {
                L.If_Page = L.Layout_Page;
                L.If_Condition_Open = -1;
            }
            continue;
        }
        thenSeen = true;
        if (!colon && k == lw.last())
            return; // block If
        if (!colon && Begins_With_Apostrophe(lw.T[k + 1]))
            return; // block If with a comment after Then
        // single-line If. A replayed record may end with the " _" of a line that the layout
        // wrapped: the If goes on with the next source line only when the layout found it
        // so, and then it marked the If's line single-line ("$^") once that line had ended.
        if (Ends_With_Continuation(lw.line) && (!L.Replay_Mode || L.Single_Line_Pending)) {
            L.If_Page = L.Layout_Page;
            L.If_Statement_Open = -1;
            L.If_Statement_Line_No = static_cast<int>(Vb::Round_Even(L.Line_No));
            L.If_Statement_Marked = -1;
        } else {
            L.Close_After_Line = -1;
        }
        return;
    }
    // A replayed record of an If after a keyword and ":" ("Case 1: If a ...") that ends with
    // a " _" before any Then: the layout wrapped the line before its Then (a " _" of the
    // source there would have left the line marked). Such an If holds its statements on
    // its line, as the layout found it: it opens and closes on the line.
    if (L.Replay_Mode && !thenSeen && L.Stack_Changes > 1 && !L.Single_Line_Pending &&
        Ends_With_Continuation(lw.line))
        L.Close_After_Line = -1;
}

// Where a walk over a line's code words stopped.
struct Code_Walk {
    bool Comment = false;     // a comment began
    bool String_Open = false; // a string literal is open after the words read
};

// Hands `fn` each word of the line from `from` on that begins outside a string literal
// (`inString`: one is open before the first), until a comment begins or `fn` returns false.
template <class Fn>
Code_Walk Code_Words(const Line_Words& lw, int from, bool inString, Fn&& fn)
{
    for (int k = from; k <= lw.last(); ++k) {
        const std::string_view w = lw.T[k];
        const bool quoted = inString;
        inString = String_Open_After(w, inString);
        if (quoted)
            continue;
        if (Begins_With_Apostrophe(w) || w == "Rem")
            return {true, false};
        if (!fn(w))
            break;
    }
    return {false, inString};
}

// A loop or With whose closing word stands later on the same line (before any comment)
// opens and closes on this line.
void One_Line_Scan(const Line_Words& lw, int s, const char* closing)
{
    Code_Words(lw, s + 1, false, [closing](std::string_view w) {
        if (Without_Colon(w) != closing)
            return true;
        Listing().Close_After_Line = -1;
        return false;
    });
}

// "Next j, i" closes one loop per variable: the inner loops come off at once and the
// outermost one is marked closing, so the line stands where its For stood.
void Close_Loops(const Line_Words& lw, int s)
{
    auto& L = Listing();
    int extra = 0;
    // "Next: Call f(a, b)": the statement ends with the keyword itself.
    for (int k = s + 1; k <= lw.last() && lw.T[s].back() != ':'; ++k) {
        const std::string_view w = lw.T[k];
        if (Begins_With_Apostrophe(w) || w == "Rem")
            break;
        bool statementEnd = false;
        for (char c : w) {
            if (c == ':') {
                statementEnd = true;
                break;
            }
            if (c == ',')
                ++extra;
        }
        if (statementEnd)
            break;
    }
    if (!Before_Change(false))
        return;
    for (; extra > 0 && L.Bracket_Level > 0; --extra) {
        L.Loops_Closed.insert(L.Loops_Closed.begin(), L.Bracket_Stack[L.Bracket_Level]);
        L.Bracket_Stack[L.Bracket_Level].clear();
        Pop_Bracket();
    }
    Mark_Bracket('4');
}

bool Innermost_Is_Begin() { return Innermost_Item().find("Begin") != std::string::npos; }

bool Is_Open_Mode(std::string_view w)
{
    return w == "Append" || w == "Binary" || w == "Input" || w == "Output" || w == "Random";
}

void Module_If(std::string_view w)
{
    auto& L = Listing();
    if (w == "#If" && !L.In_Procedure) {
        L.Module_Directive = -1;
        if (L.Formatting_Source) {
            // a module-level directive is never indented
            Pop_Bracket();
            L.If_Condition_Open = 0;
            L.If_Statement_Open = 0;
            L.If_Statement_Marked = 0;
            L.Close_After_Line = 0;
        }
    }
}

// Compiler directives do not stay on the stack in format mode, so their #Else, #ElseIf
// and #End If must not mark the structure that encloses them.
bool Directive_Marks(std::string_view w) { return !(Formatting() && !w.empty() && w[0] == '#'); }

// The face that takes the place of a keyword font's face that this system lacks: the face
// of the system defaults.
const char* const Replacing_Face = "Arial";

// A keyword font whose face this system lacks (the face went after the settings were read):
// the record takes the replacing face, so that it is said once, and the layout pass says so
// and offers the Keyword Font dialog. The keyword and its line are written all the same.
void Keyword_Face_Missing(Font_Setting& font)
{
    font.Name = Replacing_Face;
    if (Listing().Replay_Mode)
        return;
    Listing_Message(std::string("The previous font setting for the user-defined Keyword is not avaliable on this system.") +
                        "\r\n" + App::Comments,
                    Vb::vbExclamation, std::string(App::Title) + " Error.");
    if (Listing_Host* host = Current_Listing_Host())
        host->Show_Keyword_Font_Dialog();
}

void User_Keyword_Font(Font_Setting& font, bool& restore)
{
    auto& L = Listing();
    if (!Fonts::Is_Available(font.Name))
        Keyword_Face_Missing(font);
    if (Surface* pic = L.Layout_Picture; pic && !L.Drawing_Placed)
        Apply_Font(*pic, font);
    PrintFontSize(font.Size);
    L.In_Code = 0;
    L.In_Declaration = 0;
    L.Font_Changed = -1;
    restore = true;
}

bool Is_User_Keyword(std::string_view w)
{
    const auto& S = Print_Settings();
    return (!S.Keyword1.empty() && w == S.Keyword1) || (!S.Keyword2.empty() && w == S.Keyword2) ||
           (!S.Keyword3.empty() && w == S.Keyword3);
}

// The font of the first user keyword that the word is, if it is one.
void User_Keyword(std::string_view w, bool& restore)
{
    auto& S = Print_Settings();
    if (!S.Keyword1.empty() && w == S.Keyword1)
        User_Keyword_Font(S.Keyword1_Font, restore);
    else if (!S.Keyword2.empty() && w == S.Keyword2)
        User_Keyword_Font(S.Keyword2_Font, restore);
    else if (!S.Keyword3.empty() && w == S.Keyword3)
        User_Keyword_Font(S.Keyword3_Font, restore);
}

// The words the rules tell apart, each found once for a word; Plain for every other word.
// The structure words come first, from If to Begin.
enum class Word : unsigned char {
    Plain, If, Hash_If, Else, Hash_Else, ElseIf, Hash_ElseIf, Case, For, Loop, Next, Wend, Do,
    While, With, Begin, End, Hash_End, Select, Sub, Function, Public, Private, Exit, Static, Property,
    Friend, GoSub, Return, Rem, Type, Enum
};

Word Word_Of(std::string_view w)
{
    if (w.empty())
        return Word::Plain;
    switch (w[0]) {
    case 'I':
        if (w == "If") return Word::If;
        break;
    case '#':
        if (w == "#If") return Word::Hash_If;
        if (w == "#Else") return Word::Hash_Else;
        if (w == "#ElseIf") return Word::Hash_ElseIf;
        if (w == "#End") return Word::Hash_End;
        break;
    case 'E':
        if (w == "Else") return Word::Else;
        if (w == "ElseIf") return Word::ElseIf;
        if (w == "End") return Word::End;
        if (w == "Exit") return Word::Exit;
        if (w == "Enum") return Word::Enum;
        break;
    case 'C':
        if (w == "Case") return Word::Case;
        break;
    case 'F':
        if (w == "For") return Word::For;
        if (w == "Function") return Word::Function;
        if (w == "Friend") return Word::Friend;
        break;
    case 'L':
        if (w == "Loop") return Word::Loop;
        break;
    case 'N':
        if (w == "Next") return Word::Next;
        break;
    case 'W':
        if (w == "Wend") return Word::Wend;
        if (w == "While") return Word::While;
        if (w == "With") return Word::With;
        break;
    case 'D':
        if (w == "Do") return Word::Do;
        break;
    case 'B':
        if (w == "Begin") return Word::Begin;
        break;
    case 'S':
        if (w == "Select") return Word::Select;
        if (w == "Sub") return Word::Sub;
        if (w == "Static") return Word::Static;
        break;
    case 'P':
        if (w == "Public") return Word::Public;
        if (w == "Private") return Word::Private;
        if (w == "Property") return Word::Property;
        break;
    case 'G':
        if (w == "GoSub") return Word::GoSub;
        break;
    case 'R':
        if (w == "Return") return Word::Return;
        if (w == "Rem") return Word::Rem;
        break;
    case 'T':
        if (w == "Type") return Word::Type;
        break;
    }
    return Word::Plain;
}

// A Declare statement goes on in the next line: the line ends with " _" outside a comment,
// and it holds the word Declare outside string literals or goes on with a line that did.
bool Declare_Goes_On(const Line_Words& lw, bool inDeclare)
{
    if (!Ends_With_Continuation(lw.line))
        return false;
    bool declare = inDeclare;
    const Code_Walk walk = Code_Words(lw, 0, lw.quoted, [&declare](std::string_view w) {
        declare = declare || w == "Declare";
        return true;
    });
    return declare && !walk.Comment; // a " _" in a comment goes on with nothing
}

// The words that open, continue or close a structure, alike as a line's first word and as
// the first word after a line label. `atStart` is true where the word may change the
// structure stack. False for every other word.
bool Structure_Word(const Line_Words& lw, int i, bool atStart, Word k)
{
    if (k < Word::If || k > Word::Begin)
        return false;
    const std::string_view w = lw.T[i];
    const std::string_view next = Without_Colon(lw.at(i + 1));
    if (k == Word::If || k == Word::Hash_If) {
        Code_Style();
        if (atStart) {
            Line_Push(Brack_If);
            Then_Scan(lw, i);
            Module_If(w);
        }
    } else if (k == Word::Else || k == Word::Hash_Else) {
        Code_Style();
        if (atStart && Directive_Marks(w))
            Line_Mark('2');
    } else if (k == Word::Case) {
        Code_Style();
        if (atStart)
            Line_Mark('2');
    } else if (k == Word::For) {
        Code_Style();
        if (atStart && !Is_Open_Mode(next)) {
            Line_Push(Brack_ForNext);
            One_Line_Scan(lw, i, "Next");
        }
    } else if (k == Word::Loop || k == Word::Next || k == Word::Wend) {
        Code_Style();
        if (atStart) {
            if (k == Word::Next)
                Close_Loops(lw, i);
            else
                Line_Mark('4');
        }
    } else if (k == Word::ElseIf || k == Word::Hash_ElseIf) {
        Code_Style_Star();
        if (atStart && Directive_Marks(w))
            Line_Mark('2');
    } else if (k == Word::Do) {
        Code_Style();
        if (atStart) {
            Line_Push(Brack_Do);
            One_Line_Scan(lw, i, "Loop");
        }
    } else if (k == Word::While) {
        Code_Style();
        if (atStart) {
            Line_Push(Brack_While);
            One_Line_Scan(lw, i, "Wend");
        }
    } else if (k == Word::With) {
        Code_Style();
        if (atStart) {
            Line_Push(Brack_With);
            One_Line_Scan(lw, i, "End");
        }
    } else if (k == Word::Begin) {
        // A form's "Begin VB.Label Label1", "Begin {GUID} Name" or "Begin Form Form1": a
        // type and a name and nothing more. Never a variable or a member named Begin
        // ("Begin = Timer", "Begin As Long"), nor a call of a procedure named Begin
        // ("Begin sName", "Begin a, b").
        Code_Style();
        const std::string_view name = lw.at(i + 2);
        const bool block = (Names_A_Block(next) || (!next.empty() && next[0] == '{')) && next.back() != ',' &&
                           Names_A_Block(name) && name.back() != ',' &&
                           (lw.last() == i + 2 || Begins_With_Apostrophe(lw.at(i + 3)));
        if (atStart && block)
            Line_Push(Brack_Begin);
    } else {
        return false;
    }
    return true;
}

enum class Rule_Result { Go_On, End_Words };

// `quoted`: the word stands inside a string literal, where no keyword is one.
Rule_Result Apply_Rules(const Line_Words& lw, int i, bool quoted, bool& restore, bool& codeKept)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    const std::string_view w = lw.T[i];
    const bool fmt = Formatting();
    const bool atStart = i == 0 && !L.Redraw_Line && !L.Continuation && !S.Only_Comment;
    const bool hasNext = i < lw.last();
    const std::string_view next = Without_Colon(lw.at(i + 1));

    const Word k = quoted ? Word::Plain : Word_Of(Statement_Word(w));
    if (Structure_Word(lw, i, atStart, k))
        return Rule_Result::Go_On;
    if (k == Word::End || k == Word::Hash_End) {
        if (i == lw.last()) {
            if (atStart) {
                Code_Style_Star();
                if (Innermost_Is_Begin())
                    Line_Mark('4');
            }
        } else if (!L.Comment_On_Line) {
            // A module-level #End If gets the separator of a procedure that ended inside
            // its block; between declarations it ends nothing.
            if (k == Word::Hash_End && !L.In_Procedure) {
                L.Module_Directive = -1;
                if (L.Separator_Held) {
                    L.Procedure_End = -1;
                    L.Separator_Held = 0;
                }
            }
            if (next == "If" || next == "Select" || next == "With" || next == "Enum" || next == "Type") {
                Code_Style_Star();
                if (atStart && Directive_Marks(w))
                    Line_Mark('4');
            } else if (next == "Sub" || next == "Function" || next == "Property") {
                L.Procedure_End = -1;
                if (!fmt)
                    ProcedureLine();
                L.In_Procedure = 0;
            } else if (Begins_With_Apostrophe(next)) {
                // a bare End statement with a comment: closes a form's Begin block only
                if (atStart) {
                    Code_Style_Star();
                    if (Innermost_Is_Begin())
                        Line_Mark('4');
                }
            } else if (i == 0) {
                // any other End statement is code, in the code's font wherever it stands (at
                // a page's top too, under the header)
                Code_Style_Star();
            }
        }
    } else if (k == Word::Select) {
        if (std::string_view(L.Previous_Word) != "End") {
            Code_Style();
            if (!L.Comment_On_Line && !S.Only_Comment && atStart && next == "Case")
                Line_Push(Brack_Case);
        }
    } else if (k == Word::Sub || k == Word::Function) {
        // "Declare Sub", "Declare PtrSafe Function": an external procedure, not a declaration,
        // also on a later line of a Declare statement split with " _" ("Sub Sleep Lib ...").
        const std::string_view p = L.Previous_Word;
        bool declared = L.In_Declare || lw.at(i + 2) == "Lib";
        for (int b = 0; b < i && !declared; ++b)
            declared = lw.T[b] == "Declare";
        if (!(p == "Exit" || p == "End" || declared) && !L.Comment_On_Line) {
            Declaration();
        } else if (declared && i == 0 && !L.In_Code) {
            // the first word of a later line of a Declare statement, also under a page's
            // header: code, as the line before it was
            if (!fmt)
                CodeLine();
            L.Font_Changed = -1;
        }
    } else if (k == Word::Public || k == Word::Private) {
        if (!L.Comment_On_Line) {
            if (next == "Sub" || next == "Function" || next == "Property" || next == "Static") {
                Declaration();
            } else if (next == "Type") {
                Code_Style_Star();
                if (atStart && Names_A_Block(lw.at(i + 2)))
                    Line_Push(Brack_Type);
            } else if (next == "Enum") {
                Code_Style_Star();
                if (atStart && Names_A_Block(lw.at(i + 2)))
                    Line_Push(Brack_Enum);
            } else {
                Code_Style_Star();
            }
        }
    } else if (k == Word::Exit) {
        if (!L.Comment_On_Line && !S.Only_Comment) {
            if (next == "Do" || next == "For") {
                L.Exit_Word = next;
                Code_Style_Star();
                if (atStart)
                    Line_Mark('3');
            } else if (next == "Sub" || next == "Function") {
                if (!fmt)
                    GoSubLine();
                restore = true;
            }
        }
    } else if (k == Word::Static) {
        if (!L.Comment_On_Line) {
            if (next == "Sub" || next == "Function" || next == "Property")
                Declaration();
            else
                Code_Style_Star();
        }
    } else if (k == Word::Property) {
        const std::string_view p = L.Previous_Word;
        if (!L.Comment_On_Line && hasNext && !(p == "Exit" || p == "End" || p == "As")) {
            if (next == "Get" || next == "Let" || next == "Set")
                Declaration();
            else
                Code_Style_Star();
        }
    } else if (k == Word::Friend) {
        if (!L.Comment_On_Line) {
            if (next == "Static" || next == "Sub" || next == "Function" || next == "Property")
                Declaration();
            else
                Code_Style_Star();
        }
    } else if (Is_User_Keyword(w)) {
        if (!fmt)
            User_Keyword(w, restore);
    } else if (k == Word::GoSub || k == Word::Return) {
        if (!L.Comment_On_Line && !S.Only_Comment) {
            if (!fmt)
                GoSubLine();
            restore = true;
        }
    } else if (k == Word::Rem) {
        if (S.No_Comment && !fmt)
            return Rule_Result::End_Words;
        if (!fmt)
            CommentLine();
        L.In_Comment = -1;
    } else if (k == Word::Type) {
        Code_Style();
        if (atStart && Names_A_Block(next))
            Line_Push(Brack_Type);
    } else if (k == Word::Enum) {
        Code_Style();
        if (atStart && Names_A_Block(next))
            Line_Push(Brack_Enum);
    } else {
        // an ordinary word
        if (L.In_Code) {
            codeKept = true;
        } else if (i == 0) {
            if (!fmt) {
                if (L.Wrapped_Declaration)
                    ProcedureLine();
                else
                    CodeLine();
            }
            L.Font_Changed = -1;
        } else if (restore) {
            if (!fmt) {
                if (L.Comment_On_Line) {
                    CommentLine();
                    L.In_Comment = -1;
                } else {
                    CodeLine();
                }
            }
            L.Font_Changed = -1;
            restore = false;
        }
    }
    return Rule_Result::Go_On;
}

// ---- pending If ------------------------------------------------------------------------

void Patch_Marker(std::string& text)
{
    auto& L = Listing();
    size_t pos = static_cast<size_t>(L.If_Marker_Pos);
    if (L.If_Marker_Pos >= 0 && pos + 2 <= text.size() && text.compare(pos, 2, "$~") == 0)
        text.replace(pos, 2, "$^");
}

// The If is single-line: its placeholder becomes "$^" and the If comes off the stack.
void Close_It(const std::string& line, bool testContinuation)
{
    auto& L = Listing();
    if (L.Formatting_Source || L.If_Page >= L.Layout_Page) {
        if (!L.Formatting_Source)
            Patch_Marker(L.Page_Text);
        if (testContinuation && Ends_With_Continuation(line)) {
            L.If_Statement_Open = -1;
            L.If_Statement_Line_No = static_cast<int>(Vb::Round_Even(L.Line_No));
        } else {
            L.Close_After_Line = -1;
        }
        return;
    }
    // The If's line was committed with an earlier page.
    size_t bar = L.Page_Text.find("~|");
    if (bar != std::string::npos)
        L.Page_Text.erase(0, bar);
    Pop_Bracket();
    L.Open_Bracket_List = Open_Structures(L.Bracket_Level);
    L.Page_Text = L.Open_Bracket_List + L.Page_Text;
    if (L.If_Page >= 0 && L.If_Page < static_cast<int>(L.PageArray.size()))
        Patch_Marker(L.PageArray[L.If_Page]);
}

void Pending_If_Decision(const Line_Words& lw)
{
    auto& L = Listing();
    const int lineNo = static_cast<int>(Vb::Round_Even(L.Line_No));

    if (L.If_Condition_Open) {
        bool inString = false;
        for (int k = 0; k <= lw.last(); ++k) {
            const bool quoted = inString;
            inString = String_Open_After(lw.T[k], inString);
            if (quoted)
                continue;
            if (lw.T[k] == "Then:") {
                // Then followed by a statement
                L.If_Condition_Open = 0;
                Close_It(lw.line, true);
                break;
            }
            if (lw.T[k] != "Then")
                continue;
            L.If_Condition_Open = 0;
            if (k == lw.last()) {
                // block If
            } else if (lw.T[k + 1] == "_") {
                L.Then_Continued = -1;
                L.Then_Line_No = lineNo;
            } else if (Begins_With_Apostrophe(lw.T[k + 1])) {
                // block If
            } else {
                Close_It(lw.line, true);
            }
            break;
        }
    }

    if (L.Then_Continued && (lineNo > L.Then_Line_No || L.If_Page < L.Layout_Page)) {
        L.Then_Continued = 0;
        const std::string_view first = lw.at(0);
        if (!(first == "GoSub" || Begins_With_Apostrophe(first)))
            Close_It(lw.line, true);
    }

    if (L.If_Statement_Open && (lineNo > L.If_Statement_Line_No || L.If_Page < L.Layout_Page)) {
        if (!L.Formatting_Source && L.If_Page < L.Layout_Page) {
            L.If_Statement_Open = 0;
            L.If_Statement_Marked = 0;
            Close_It(lw.line, false);
        } else if (Ends_With_Continuation(lw.line)) {
            L.If_Statement_Line_No = lineNo;
        } else {
            L.Close_After_Line = -1;
            L.If_Statement_Open = 0;
            if (L.If_Statement_Marked) {
                if (!L.Formatting_Source)
                    Patch_Marker(L.Page_Text);
                L.If_Statement_Marked = 0;
            }
        }
    }
}

// ---- the word lists of a line -------------------------------------------------------------

// A line's words, their trimmed views and the word handed to the writer, kept from line to
// line so that a line is split without new lists. A printed line runs its second pass
// inside the first, so every depth of the line processor has lists of its own; a pass over
// the text its outer pass split takes the outer pass's words.
struct Line_Lists {
    std::string text; // the line the words were split from
    std::vector<std::string> words;
    std::vector<std::string_view> trimmed;
    std::string word;
    const Line_Lists* split = nullptr; // the lists holding this pass's words
};

struct Lists_In_Use {
    static std::vector<std::unique_ptr<Line_Lists>>& All()
    {
        static std::vector<std::unique_ptr<Line_Lists>> all;
        return all;
    }
    static size_t& Depth()
    {
        static size_t depth = 0;
        return depth;
    }
    Line_Lists& lists;
    Lists_In_Use() : lists(Take()) {}
    ~Lists_In_Use() { --Depth(); }
    static Line_Lists& Take()
    {
        if (All().size() <= Depth())
            All().push_back(std::make_unique<Line_Lists>());
        Line_Lists& l = *All()[Depth()++];
        l.split = nullptr;
        return l;
    }
    // The words of `line`: the outer pass's when it split the same text, else split here.
    const Line_Lists& Split(const std::string& line)
    {
        const size_t depth = Depth() - 1;
        const Line_Lists* outer = depth > 0 ? All()[depth - 1]->split : nullptr;
        if (outer && outer->text == line) {
            lists.split = outer;
            return *outer;
        }
        lists.text = line;
        lists.words.clear();
        lists.trimmed.clear();
        Parse2(line, lists.words);
        for (const auto& w : lists.words)
            lists.trimmed.push_back(Trimmed(w));
        lists.split = &lists;
        return lists;
    }
};

// ---- the declaration separator and the procedure separator of a listing -----------------

double Letter_Height()
{
    auto& L = Listing();
    if (!L.Layout_Picture)
        return L.Line_Height;
    return static_cast<double>(Vb::Round_Even(L.Layout_Picture->TextHeight("W")));
}

// True while a word of a procedure declaration may need its separator.
bool Declaration_Separator_Applies()
{
    auto& L = Listing();
    return L.Procedure_Started && (L.Declarations_Section || (L.Whole_File && !L.No_Declarations));
}

void Declaration_Separator()
{
    auto& L = Listing();
    auto& S = Print_Settings();
    if (L.Separator_Count >= 1)
        return;
    L.Word_Height = Letter_Height();
    if (L.Line_Height == 0)
        L.Line_Height = L.Word_Height;
    Check_Footer(static_cast<int>(Vb::Round_Even(2 * L.Line_Height + L.Word_Height)));
    if (!L.At_Page_Top) {
        L.Separator_Count += 1;
        // From the line before: past it and the two blank lines. After a blank line just
        // written the pen already stands past that line.
        if (L.Layout_Picture)
            L.Layout_Picture->CurrentY += (L.Blank_Just_Written ? 2 : 3) * L.Line_Height;
        L.Last_Line_Height = static_cast<int>(Vb::Round_Even(L.Line_Height));
        L.Blank_Just_Written = -1;
        Page_Writer::Blank();
        Page_Writer::Blank();
        L.Separator_Written = -1;
        L.Blank_Line_Pending = 0;
    }
    if (S.Proced_Sep_Line && !L.At_Page_Top) {
        if (L.Layout_Picture)
            L.Layout_Picture->CurrentX = L.Line_Start_X;
        Page_Writer::Rule();
    }
}

// The separator's two blank lines are as tall as the font the line before ended in, as a
// drawn page takes them: `height`, or the current font's line.
void Procedure_Separator(double height = 0)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    L.Word_Height = height > 0 ? height : Letter_Height();
    Check_Footer(static_cast<int>(Vb::Round_Even(2 * L.Word_Height)));
    if (L.At_Page_Top)
        return;
    if (L.Layout_Picture)
        L.Layout_Picture->CurrentY += 2 * L.Word_Height;
    L.Line_No += 1;
    Page_Writer::Blank();
    Page_Writer::Blank();
    L.Separator_Written = -1;
    if (S.Proced_Sep_Line) {
        if (L.Layout_Picture)
            L.Layout_Picture->CurrentX = L.Line_Start_X;
        L.Section_Ended = -1;
        Page_Writer::Rule();
    } else if (S.Proced_Sep_No_Sep) {
    } else if (S.Proced_Sep_Page) {
        Print_Final_Footer();
        L.Section_Ended = 0;
    }
}

// The separator of a procedure that ended inside a module-level #If, when the next
// procedure's section begins before that #If's end: it stands before the section's first
// line, in place of the blank lines read since.
void Held_Separator()
{
    auto& L = Listing();
    L.Separator_Held = 0;
    L.Blank_Line_Pending = 0;
    // (the section's first line has its style already; the line before ended in the font of
    // its last word)
    Procedure_Separator(L.Line_Height);
    if (L.Separator_Count < 1)
        L.Separator_Count = 1;
}

// Blank lines after the outermost structure that closed on this line.
void Blank_Lines_After_Structure(bool layout)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    if (S.Use_Spacing == 1 && S.Lines_Before != 0) {
        if (L.Bracket_Level == -1 && !(layout && L.Redraw_Line) && !L.Module_Directive) {
            for (int n = 1; n <= S.Lines_Before; ++n) {
                L.Spacing_After_Pending = -1;
                Add_Blank_Line((S.Lines_Before == 1 || n == 1) ? 1 : 2);
            }
        }
        if (L.Module_Directive) {
            if (layout)
                L.Line_Start_X = L.Left_Margin_Twips;
            L.Module_Directive = 0;
            L.Spacing_After_Pending = 0;
        }
    }
    L.Structure_Closed = 0;
}

// The innermost structure's step at the end of a laid-out or formatted line.
void Stack_Line_End()
{
    auto& L = Listing();
    if (L.Bracket_Level >= 0 && Innermost_State() == 4) {
        L.Closing_Line = -1;
        L.Bracket_Drawn = 0;
    } else if (L.Bracket_Level >= 0) {
        Mark_Bracket('5', false);
    }
    if (L.Bracket_State == 4) {
        size_t above = static_cast<size_t>(L.Bracket_Level + 1);
        if (above < L.Bracket_Stack.size())
            L.Bracket_Stack[above].clear();
        L.Bracket_State = 8;
    }
}

} // namespace

bool Ends_With_Continuation(const std::string& line)
{
    size_t end = line.size();
    while (end > 0 && line[end - 1] == ' ')
        --end;
    // "_" continues a line only as a word of its own: "x = Value_" ends its statement
    return end > 0 && line[end - 1] == '_' && (end == 1 || line[end - 2] == ' ');
}

void LabelLine(const std::vector<std::string>& words)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    if (words.size() < 2)
        return;
    std::vector<std::string_view> T;
    T.reserve(words.size());
    for (const auto& w : words)
        T.push_back(Trimmed(w));
    std::string joined;
    for (const auto& w : words)
        joined += w;
    Line_Words lw{words, T, joined};
    const std::string_view w = Statement_Word(lw.T[1]);
    const std::string_view next = Without_Colon(lw.at(2));
    const bool atStart = !L.Redraw_Line && !S.Only_Comment;

    if (Structure_Word(lw, 1, atStart, Word_Of(w)))
        return;
    if (w == "End" || w == "#End") {
        if (lw.last() == 1) {
            if (!L.Redraw_Line) {
                Code_Style_Star();
                if (Innermost_Is_Begin())
                    Line_Mark('4');
            }
        } else if (next == "If" || next == "Select" || next == "With" || next == "Enum" || next == "Type") {
            Code_Style_Star();
            if (atStart && Directive_Marks(w))
                Line_Mark('4');
        } else if (Begins_With_Apostrophe(next)) {
            if (atStart && Innermost_Is_Begin())
                Line_Mark('4');
        }
    } else if (w == "Select") {
        Code_Style();
        if (!L.Comment_On_Line && atStart && next == "Case")
            Line_Push(Brack_Case);
    } else if (w == "Exit") {
        if (!L.Comment_On_Line && !S.Only_Comment && (next == "Do" || next == "For")) {
            L.Exit_Word = next;
            Code_Style_Star();
            if (!L.Redraw_Line)
                Line_Mark('3');
        }
    } else if (w == "Type" || w == "Enum") {
        Code_Style();
        if (atStart && Names_A_Block(next))
            Line_Push(w == "Type" ? Brack_Type : Brack_Enum);
    } else if (w == "Public" || w == "Private") {
        Code_Style_Star();
        if (atStart && next == "Type" && Names_A_Block(lw.at(3)))
            Line_Push(Brack_Type);
        else if (atStart && next == "Enum" && Names_A_Block(lw.at(3)))
            Line_Push(Brack_Enum);
    }
}

namespace {

// Where the statement after a keyword and ":" begins ("Else: x", "End If: x", "Exit Do:
// x"), or after an Else that a statement follows on its line ("Else If b Then", a nested
// If); 0 when the line's first statement has no such keyword or nothing follows it.
int Statement_After_Colon(const Line_Words& lw)
{
    if (lw.last() >= 1 && (Colon_Keyword(lw.T[0]) || lw.T[0] == "Else"))
        return 1;
    if (lw.last() >= 2 && (lw.T[0] == "End" || lw.T[0] == "Exit") && lw.T[1].size() > 1 && lw.T[1].back() == ':')
        return 2;
    return 0;
}

// The statement after a keyword and ":". A single-line structure there ("Else: If a Then
// b = 1") opens and closes on the line and changes nothing: the line keeps the change its
// keyword made. True when the statement was such a structure, which the rest of the line
// belongs to.
bool Statement_After_Keyword(const std::vector<std::string>& words, int after)
{
    auto& L = Listing();
    const int level = L.Bracket_Level;
    std::string items[2];
    for (int k = 0; k < 2; ++k)
        if (level + k >= 0 && level + k < static_cast<int>(L.Bracket_Stack.size()))
            items[k] = L.Bracket_Stack[level + k];
    const int before = L.Stack_Changes;
    const bool closing = L.Close_After_Line != 0;
    // The statement's first word stands after a label of one word.
    LabelLine(std::vector<std::string>(words.begin() + (after - 1), words.end()));
    if (L.Stack_Changes > before && before > 0 && !closing && L.Close_After_Line) {
        L.Close_After_Line = 0;
        L.Bracket_Level = level;
        for (int k = 0; k < 2; ++k)
            if (level + k >= 0 && level + k < static_cast<int>(L.Bracket_Stack.size()))
                L.Bracket_Stack[level + k] = items[k];
        return true;
    }
    return false;
}

// The words that begin the line's later statements, each after a word ending in the
// separator ":" ("x = 1: End If", "Case Else: If a Then"), in order. A ":" inside a string
// separates nothing; the search ends at a comment and at a Then: what follows a Then belongs
// to a single-line If. `skip` is the statement already analysed after a keyword and ":".
std::vector<int> Later_Statements(const Line_Words& lw, int skip, bool& then)
{
    std::vector<int> starts;
    bool inString = lw.quoted;
    then = false;
    for (int k = 0; k <= lw.last(); ++k) {
        const std::string_view w = lw.T[k];
        if (!inString && (Begins_With_Apostrophe(w) || w == "Rem"))
            break;
        if (!inString && (w == "Then" || w == "Then:")) {
            then = true;
            break;
        }
        inString = String_Open_After(w, inString);
        if (inString || w.size() < 2 || w.back() != ':' || k + 1 == skip || k == lw.last())
            continue;
        // a label at the line's start is analysed with its statement already
        if (k == 0 && Is_Label(w))
            continue;
        starts.push_back(k + 1);
    }
    return starts;
}

} // namespace

void Process_Line(std::string& line)
{
    auto& L = Listing();
    auto& S = Print_Settings();
    // The writer of format mode takes the line's text from the source line as read.
    struct Source_Guard {
        const std::string* saved;
        ~Source_Guard() { Listing().Format_Source_Line = saved; }
    } guard{L.Format_Source_Line};
    if (!L.Format_Source_Line)
        L.Format_Source_Line = &line;
    try {
        L.Previous_Word.clear();
        L.Line_Buffer.clear();
        if (!L.Redraw_Line) {
            L.Line_Mark.clear(); // a line laid out again keeps its mark
            L.Loops_Closed.clear();
        }
        L.Comment_On_Line = 0;
        L.Bracket_Popped = 0;
        L.Stack_Changes = 0;
        if (!L.Redraw_Line)
            L.Comment_Column_Dropped = 0;

        Lists_In_Use use;
        const Line_Lists& split = use.Split(line);
        const std::vector<std::string>& words = split.words;
        Line_Words lw{words, split.trimmed, line};

        if (!L.Replay_Mode && !L.Redraw_Line)
            Pending_If_Decision(lw);
        if (!L.Replay_Mode && !L.Redraw_Line && !L.Formatting_Source)
            Page_Writer::Paragraph_Starts(line);
        // A line that goes on with the line before it, after a " _" of the source or of a
        // line the layout wrapped, begins no statement with its first word ("Else" of a
        // long single-line If, a number that is no line label).
        if (!L.Redraw_Line) {
            // A stored code record led by a blank goes on with a line that the layout
            // wrapped, also at the top of a page (a source line is stored from its first word).
            // (Inside a string literal, a piece that begins with "'" or "Rem" is no comment.)
            L.Wrap_Goes_On = L.Replay_Mode && !line.empty() && line[0] == ' ' && !L.Wrapped_Comment &&
                                     (L.Ends_Quoted || !Is_Comment_Line(line))
                                 ? -1
                                 : 0;
            // The layout may wrap a line between the words of a string literal, or break a
            // literal too long for a line into pieces: the record that goes on with it
            // begins inside the literal. Only a record that ends in a " _" goes on so, and a
            // double quote in a comment (also on a wrapped comment's later line) opens none.
            L.Starts_Quoted = L.Ends_Quoted && !L.Wrapped_Comment ? -1 : 0;
            const bool open =
                Code_Words(lw, 0, L.Starts_Quoted != 0, [](std::string_view) { return true; }).String_Open;
            L.Ends_Quoted =
                L.Replay_Mode && open && !L.Wrapped_Comment && Ends_With_Continuation(line) ? -1 : 0;
        }
        lw.quoted = L.Starts_Quoted != 0;
        if (!L.Redraw_Line) {
            // A Declare statement split over source lines: "Sub" or "Function" on a later
            // line of it declares an external procedure, no procedure of the file.
            L.In_Declare = L.Line_Continues && L.Declare_Continues ? -1 : 0;
            L.Declare_Continues = Declare_Goes_On(lw, L.In_Declare != 0) ? -1 : 0;
            L.Continuation = L.Line_Continues || L.Wrap_Goes_On ? -1 : 0;
            L.Line_Continues = Ends_With_Continuation(line) ? -1 : 0;
            if (!L.Continuation)
                L.Then_Before = 0;
            L.Then_Before_Line = L.Then_Before;
        }

        bool restore = false, codeKept = false;
        const bool fmt = L.Formatting_Source != 0;
        bool inString = lw.quoted; // an apostrophe inside a string literal begins no comment
        for (int i = 0; i <= lw.last(); ++i) {
            const std::string_view w = lw.T[i];
            const bool quoted = inString && !L.In_Comment;
            inString = String_Open_After(w, inString);
            // A later line of a wrapped comment is a comment from its first word on; its words
            // are the comment's words, as on the comment's first line: a user keyword among
            // them, its first word too, takes the keyword's font there as well.
            const bool goesOnComment = L.Wrapped_Comment && i == 0;
            if ((Begins_With_Apostrophe(w) && !quoted) || goesOnComment) {
                if (i == 0)
                    L.Declaration_Style = 0;
                if (S.No_Comment && !fmt)
                    break;
                if (!(w.size() >= 2 && w[1] == '"')) {
                    if (!fmt)
                        CommentLine();
                    L.In_Comment = -1;
                    L.Comment_Opened = -1;
                }
                if (goesOnComment && !fmt)
                    User_Keyword(w, restore);
            }
            if (i > 0)
                L.Previous_Word = lw.T[i - 1];
            L.Keyword_Style_On = 0;
            if (!L.Comment_Opened) {
                L.In_Comment = 0;
                if (i == 0 && Is_Label(w) && lw.last() >= 1 && !L.Continuation)
                    LabelLine(words);
                if (Apply_Rules(lw, i, quoted, restore, codeKept) == Rule_Result::End_Words)
                    break;
                L.Keyword_Style_On = restore ? -1 : 0;
                // The statement after "Else:", "Loop:", "End If:" ... is analysed as the
                // statement after a label, once the keyword has made its change.
                // The later statements of a line are analysed too, except those that
                // follow a Then: they belong to its single-line If, also on the lines
                // that continue it.
                if (i == 0) {
                    const int after = L.Continuation ? 0 : Statement_After_Colon(lw);
                    const bool oneLine = after > 0 && Statement_After_Keyword(words, after);
                    bool then = false;
                    const std::vector<int> later = Later_Statements(lw, after, then);
                    if (!oneLine && !L.Then_Before)
                        for (int k : later)
                            if (Statement_After_Keyword(words, k))
                                break;
                    if (!L.Redraw_Line)
                        L.Then_Before = (then || L.Then_Before) && L.Line_Continues ? -1 : 0;
                }
            }
            L.Comment_Opened = 0;

            std::string& word = use.lists.word;
            word = words[i];
            L.Word_Quoted = quoted ? -1 : 0;
            if (fmt) {
                WriteWord(word, i, words);
            } else if (L.Replay_Mode) {
                Replay_Word(word, line, i, words, codeKept);
            } else {
                bool write = true;
                if (i == 0 && L.Section_Starts) {
                    L.Section_Starts = 0;
                    if (L.Separator_Held)
                        Held_Separator();
                }
                if (Declaration_Separator_Applies()) {
                    Declaration_Separator();
                    write = L.Procedure_Started && L.Whole_File;
                }
                if (write && S.Only_Comment)
                    write = L.In_Comment || L.Comment_On_Line || L.Declaration_Style;
                if (write)
                    PrintWord(word, line, i, words);
            }
            if (L.Abandon_Line) {
                L.Abandon_Line = 0;
                return;
            }
        }

        // ---- line end ----
        L.Section_Starts = 0;
        if (L.Replay_Mode) {
            Replay_Line_End();
            return;
        }
        Stack_Line_End();
        if (!fmt) {
            if (!L.Line_Buffer.empty() || !L.Line_Mark.empty()) {
                // A line written after a separator: a blank source line after it is kept.
                L.Separator_Written = 0;
                Write_Line_Record(L.Line_Mark, L.Line_Buffer);
                if (L.Structure_Closed)
                    Blank_Lines_After_Structure(true);
                L.Line_Buffer.clear();
                L.Line_Mark.clear();
            }
            if (L.Procedure_End && L.Bracket_Level == -1)
                Procedure_Separator();
            else if (L.Procedure_End)
                L.Separator_Held = -1;
        } else {
            if (L.Blank_Just_Written) {
                L.Skip_Blank_Line = 0;
                L.Blank_Just_Written = 0;
            } else {
                L.Skip_Blank_Line = -1;
            }
            if (!L.Line_Buffer.empty()) {
                Format_Append_Line(L.Line_Buffer);
                L.Line_Buffer.clear();
            }
            if (L.Structure_Closed)
                Blank_Lines_After_Structure(false);
            // a module-level directive describes its own line only
            L.Module_Directive = 0;
        }
    } catch (const VbError& e) {
        L.Line_Buffer.clear();
        if (L.Formatting_Source)
            L.Format_File_Failed = -1;
        Report_Error(e, "Printing.Process_Line");
    } catch (const std::exception& e) {
        L.Line_Buffer.clear();
        if (L.Formatting_Source)
            L.Format_File_Failed = -1;
        Report_Error(e, "Printing.Process_Line");
    }
}

} // namespace Printing
