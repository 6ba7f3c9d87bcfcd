// The line processor's classification, seen through the bracket stack after each line of a
// formatting run: what was pushed, marked, closed, and the state the line was placed by.
#include "Listing_Fixture.h"
#include "pages/Page_Services.h"

namespace {

struct Step {
    const char* line;
    int level;            // Bracket_Level after the line
    const char* innermost; // innermost item after the line ("" when nothing is open)
    int state;            // the state the writer placed the line by (-1: not checked)
};

class Line_Classification_Test : public Listing_Test {
protected:
    void SetUp() override
    {
        Listing_Test::SetUp();
        Prepare_Format(3, 1, false);
    }
    void Run(const std::vector<Step>& steps)
    {
        auto& L = Listing();
        for (const Step& s : steps) {
            std::string line = s.line;
            Printing::Process_Line(line);
            EXPECT_EQ(L.Bracket_Level, s.level) << "after: " << s.line;
            EXPECT_EQ(Printing::Innermost_Item(), s.innermost) << "after: " << s.line;
            if (s.state >= 0) {
                EXPECT_EQ(L.Bracket_State, s.state) << "after: " << s.line;
            }
        }
    }
};

TEST_F(Line_Classification_Test, IfBlocksAndSingleLineIfs)
{
    Run({
        {"If a Then b = 1", -1, "", 1},        // pushed and popped on its line
        {"If a Then", 0, "Brack_If5", 1},      // block If
        {"x = 1", 0, "Brack_If5", 5},
        {"Else", 0, "Brack_If5", 2},
        {"ElseIf c Then", 0, "Brack_If5", 2},
        {"End If", -1, "", 8},
        {"If a Then ' note", 0, "Brack_If5", 1}, // a comment after Then: block
        {"End", 0, "Brack_If5", 5},            // a bare End does not close an If
        {"End ' stop", 0, "Brack_If5", 5},     // nor with a comment after it
        {"End If", -1, "", 8},
        {"End", -1, "", -1},                   // a bare End with nothing open
        {"if x then", -1, "", -1},             // keywords are case-sensitive
    });
}

TEST_F(Line_Classification_Test, ContinuedIfsAreDecidedOnLaterLines)
{
    Run({
        {"If a _", 0, "Brack_If5", 1},
        {"Or b Then c = 1", -1, "", 5},        // single-line after all
        {"If a _", 0, "Brack_If5", 1},
        {"Or b Then", 0, "Brack_If5", 5},      // block If
        {"End If", -1, "", 8},
        {"If a _", 0, "Brack_If5", 1},
        {"Or b Then _", 0, "Brack_If5", 5},
        {"c = 1", -1, "", 5},                  // Then followed by "_": the next line decides
        {"If a _", 0, "Brack_If5", 1},
        {"Or b Then _", 0, "Brack_If5", 5},
        {"GoSub 100", 0, "Brack_If5", 5},      // GoSub keeps it a block
        {"End If", -1, "", 8},
        {"If a Then b = _", 0, "Brack_If5", 1},
        {"c + _", 0, "Brack_If5", 5},
        {"d", -1, "", 5},                      // the statement ends: the If closes
    });
}

TEST_F(Line_Classification_Test, LoopsSelectWithAndExit)
{
    auto& L = Listing();
    Run({
        {"Select Case x", 0, "Brack_Case5", 1},
        {"Case 1", 0, "Brack_Case5", 2},
        {"Case Else", 0, "Brack_Case5", 2},
        {"End Select", -1, "", 8},
        {"Do While x", 0, "Brack_Do5", 1},
        {"Exit Do", 0, "Brack_Do5", 3},
    });
    EXPECT_EQ(L.Exit_Word, "Do");
    Run({
        {"Loop", -1, "", 8},
        {"For i = 1 To 3: s = s + i: Next i", -1, "", 1},
        {"Do ' until Loop", 0, "Brack_Do5", 1}, // its Loop stands in the comment
        {"Loop", -1, "", 8},
        {"For Input As #1", -1, "", -1},        // an Open statement's mode clause
        {"While x", 0, "Brack_While5", 1},
        {"Wend", -1, "", 8},
        {"With obj", 0, "Brack_With5", 1},
        {"With obj: .a = 1: End With", 0, "Brack_With5", 1},
        {"End With", -1, "", 8},
        {"For i = 1 To 2", 0, "Brack_ForNext5", 1},
        {"For j = 1 To 2", 1, "Brack_ForNext5", 1},
        {"Exit For", 1, "Brack_ForNext5", 3},
        {"Next j, i", -1, "", 8},                 // closes both loops
        {"End If", -1, "", -1},                   // a closing word with nothing open
    });
}

TEST_F(Line_Classification_Test, FormHeadersTypesEnumsDirectivesAndLabels)
{
    auto& L = Listing();
    Run({
        {"Begin VB.Form Form1", 0, "Brack_Begin5", 1},
        {"Caption = \"Form1\"", 0, "Brack_Begin5", 5},
        {"Begin VB.Label Label1", 1, "Brack_Begin5", 1},
        {"BeginProperty Font", 1, "Brack_Begin5", 5},
        {"EndProperty", 1, "Brack_Begin5", 5},
        {"End", 0, "Brack_Begin5", 8},
        {"End", -1, "", 8},
        {"Type Point", 0, "Brack_Type5", 1},
        {"End Type", -1, "", 8},
        {"Private Type Size", 0, "Brack_Type5", 1},
        {"End Type", -1, "", 8},
        {"Public Enum Colours", 0, "Brack_Enum5", 1},
        {"End Enum", -1, "", 8},
        {"#If Win32 Then", -1, "", -1},            // a directive never stays on the stack
        {"If a Then", 0, "Brack_If5", 1},
        {"#Else", 0, "Brack_If5", 5},              // and does not mark the enclosing If
        {"#End If", 0, "Brack_If5", 5},
        {"End If", -1, "", 8},
        {"100 If a Then", 0, "Brack_If5", 1},       // a label: the second word is analysed
        {"End If", -1, "", 8},
        {"Start: Do", 0, "Brack_Do5", 1},
        {"Loop", -1, "", 8},
        {"100", -1, "", -1},
        {"Start:", -1, "", -1},
    });
    EXPECT_EQ(L.Module_Directive, 0);
}

TEST_F(Line_Classification_Test, StructureWordsAfterALabelWorkAsAtTheStartOfALine)
{
    Run({
        {"10 For i = 1 To 2", 0, "Brack_ForNext5", 1},
        {"20 Next i", -1, "", 8},
        {"30 While x", 0, "Brack_While5", 1},
        {"40 Wend", -1, "", 8},
        {"50 With obj", 0, "Brack_With5", 1},
        {"60 End With", -1, "", 8},
        {"Again: Select Case x", 0, "Brack_Case5", 1},
        {"70 Case 1", 0, "Brack_Case5", 2},
        {"80 End Select", -1, "", 8},
        {"90 If a Then", 0, "Brack_If5", 1},
        {"91 ElseIf b Then", 0, "Brack_If5", 2},
        {"92 Else", 0, "Brack_If5", 2},
        {"93 End If", -1, "", 8},
        {"95 Type Point", 0, "Brack_Type5", 1},
        {"96 End Type", -1, "", 8},
    });
}

// Real code joins statements with ":" right after a keyword, and names members Type: the
// keyword keeps its meaning before the ":", and the statement after it is analysed too.
TEST_F(Line_Classification_Test, KeywordsBeforeAColonAndMembersNamedType)
{
    Run({
        {"If a Then: b = 1", -1, "", 1},           // Then and a statement: single-line
        {"If a Then:", -1, "", 1},                 // the ":" alone makes it single-line too
        {"If a Then: _", 0, "Brack_If5", 1},        // its statement goes on
        {"c = 1", -1, "", 5},
        {"If a _", 0, "Brack_If5", 1},
        {"Or b Then: c = 1", -1, "", 5},            // decided on the continuation line
        {"If k Then", 0, "Brack_If5", 1},
        {"Else: k = 2", 0, "Brack_If5", 2},
        {"End If: n = n + 1", -1, "", 8},
        {"Do: n = n - 1", 0, "Brack_Do5", 1},
        {"Exit Do: n = 0", 0, "Brack_Do5", 3},
        {"Loop: m = 0", -1, "", 8},
        {"Do: DoEvents: Loop Until n > 0", -1, "", 1},
        {"While w: w = w - 1", 0, "Brack_While5", 1},
        {"Wend: w = 1", -1, "", 8},
        {"With obj: .a = 1", 0, "Brack_With5", 1},
        {"End With: b = 1", -1, "", 8},
        {"Select Case k", 0, "Brack_Case5", 1},
        {"Case Else: k = 0", 0, "Brack_Case5", 2},
        {"End Select: k = 1", -1, "", 8},
        {"For i = 1 To 2", 0, "Brack_ForNext5", 1},
        {"For j = 1 To 2", 1, "Brack_ForNext5", 1},
        {"Next: Call f(a, b)", 0, "Brack_ForNext5", 8}, // its commas close no loop
        {"Next: i = 0", -1, "", 8},
        {"For i = 1 To 2", 0, "Brack_ForNext5", 1},
        {"For j = 1 To 2", 1, "Brack_ForNext5", 1},
        {"Next: Next", -1, "", 8},                 // two loops end on one line
        {"If a Then", 0, "Brack_If5", 1},
        {"Else: If c Then d = 1", 0, "Brack_If5", 2}, // a single-line If after Else: changes nothing
        {"End If: If c Then", 0, "Brack_If5", 1},    // one If ends, the next opens
        {"Else: If d Then", 1, "Brack_If5", 1},      // a block If inside the Else part
        {"End If", 0, "Brack_If5", 8},
        {"End If", -1, "", 8},
        {"If a Then", 0, "Brack_If5", 1},
        {"Else If b Then", 1, "Brack_If5", 1},        // Else and a nested block If
        {"c = 1", 1, "Brack_If5", 5},
        {"End If", 0, "Brack_If5", 8},
        {"Else If d Then e = 1 ' note", 0, "Brack_If5", 2},
        {"End If", -1, "", 8},
        {"Private Type Token", 0, "Brack_Type5", 1},
        {"Type As Long", 0, "Brack_Type5", 5},      // members, not blocks
        {"Enum As Integer", 0, "Brack_Type5", 5},
        {"Text As String", 0, "Brack_Type5", 5},
        {"End Type", -1, "", 8},
        {"Public Enum Kinds", 0, "Brack_Enum5", 1},
        {"Plain = 0", 0, "Brack_Enum5", 5},
        {"Type = 1", 0, "Brack_Enum5", 5},
        {"End Enum", -1, "", 8},
        {"Type Point", 0, "Brack_Type5", 1},
        {"Begin As Long", 0, "Brack_Type5", 5},    // a member named Begin
        {"End Type", -1, "", 8},
        {"Begin = Timer", -1, "", -1},             // and a variable
        {"Begin sName", -1, "", -1},               // calls of a procedure named Begin
        {"Begin a, b", -1, "", -1},
        {"Begin Form Form1", 0, "Brack_Begin5", 1}, // a form of the first versions
        {"End", -1, "", 8},
        {"Begin {C932BA88-4374-101B-A56C-00AA003668DC} Report1", 0, "Brack_Begin5", 1},
        {"End", -1, "", 8},
        {"Public Type As Long", -1, "", -1},       // a variable named Type
        {"10 Type Cell", 0, "Brack_Type5", 1},
        {"20 Type As Long", 0, "Brack_Type5", 5},
        {"30 End Type", -1, "", 8},
        {"Start:", -1, "", -1},                    // a label still is one
        {"Start: Do", 0, "Brack_Do5", 1},
        {"Loop", -1, "", 8},
    });
}

// Statements after a ":" in the middle of a line open and close structures as at a line's
// start: a block If or a loop after "Case ...:", an End If, Next or Loop after a statement.
// What follows a Then belongs to its single-line If, and a ":" in a string or a comment
// separates nothing.
TEST_F(Line_Classification_Test, StatementsAfterAColonInTheMiddleOfALine)
{
    Run({
        {"Select Case k", 0, "Brack_Case5", 1},
        {"Case Else: If a Then", 1, "Brack_If5", 1}, // a block If inside the Case
        {"x = 1", 1, "Brack_If5", 5},
        {"End If", 0, "Brack_Case5", 8},
        {"Case 1: For i = 1 To 3", 1, "Brack_ForNext5", 1},
        {"x = 1", 1, "Brack_ForNext5", 5},
        {"Next", 0, "Brack_Case5", 8},
        {"Case 2: x = 1: If a Then b = 1", 0, "Brack_Case5", 2}, // a single-line If: nothing stays
        {"Case Is > 5: Do: DoEvents: Loop Until n", 0, "Brack_Case5", 2},
        {"End Select", -1, "", 8},
        {"If a Then", 0, "Brack_If5", 1},
        {"x = 1: End If", -1, "", 8},                  // closes the If
        {"For i = 1 To 3", 0, "Brack_ForNext5", 1},
        {"x = 1: Next i", -1, "", 8},
        {"Do", 0, "Brack_Do5", 1},
        {"x = 1: Exit Do", 0, "Brack_Do5", 3},         // its Exit is marked
        {"x = 1: Loop", -1, "", 8},
        {"Open f For Append As #1: Print #1, \"x\": Close #1", -1, "", -1},
        {"If a Then b = 1: c = 2: Else d = 3: e = 4", -1, "", 1},
        {"If a Then For i = 1 To 3: x = x + i: Next", -1, "", 1},
        {"If a Then b = 1: Else: End", -1, "", 1},
        {"s = \"x: End If\"", -1, "", -1},            // a ":" in a string
        {"s = \"a \" & \"b: Loop\"", -1, "", -1},
        {"x = 1 ' y: End If", -1, "", -1},             // and in a comment
        {"x = 1: Rem y: End If", -1, "", -1},
        {"Err_Handler: If Err = 5 Then", 0, "Brack_If5", 1},
        {"Resume Next: End If", -1, "", 8},
        {"If x Then y = Value_", -1, "", 1},           // "_" inside a name continues nothing
        {"z = 1", -1, "", -1},
        {"With rs: .Filter = \"Name = 'a'\": End With", -1, "", 1}, // an apostrophe in a string
        {"If InStr(s, \" Then \") Then", 0, "Brack_If5", 1},            // a Then in a string
        {"x = \"If a Then: Rem \" & b: End If", -1, "", 8},
        {"Do", 0, "Brack_Do5", 1},
        {"If a Then b = 1: c = _", 1, "Brack_If5", 1},
        {"2: Exit Do", 0, "Brack_Do5", 5},            // the If's statement goes on: no Exit mark
        {"Loop", -1, "", 8},
    });
}

namespace {

struct Declaration_Case {
    const char* line;
    bool declaration;
};

// Each line, handed to the line processor in order, starts a procedure or does not.
void Expect_Declarations(const std::vector<Declaration_Case>& cases)
{
    auto& L = Listing();
    for (const auto& c : cases) {
        L.Procedure_Started = 0;
        L.Declaration_Line = 0;
        std::string line = c.line;
        Printing::Process_Line(line);
        EXPECT_EQ(L.Procedure_Started != 0, c.declaration) << c.line;
    }
}

} // namespace

TEST_F(Line_Classification_Test, DeclarationsAndProcedureEnds)
{
    const std::vector<Declaration_Case> cases = {
        {"Public Sub f()", true},
        {"Private Function g() As Long", true},
        {"Sub h()", true},
        {"Static Sub k()", true},
        {"Friend Function m()", true},
        {"Property Get P() As Long", true},
        {"Public Property Let P(v As Long)", true},
        {"Private Declare Function X Lib \"k\" ()", false},
        // Declarations that also compile as 64-bit VBA: external procedures all the same.
        {"Private Declare PtrSafe Sub CopyMemory Lib \"kernel32\" Alias \"RtlMoveMemory\" (ByRef D As Any, "
         "ByRef S As Any, ByVal L As LongPtr)", false},
        {"Public Declare PtrSafe Function GetTickCount Lib \"kernel32\" () As Long", false},
        {"Declare PtrSafe Function F Lib \"k\" () As LongPtr", false},
        {"    Private Sub Class_Terminate()", true}, // indented inside a module-level #If
        {"Exit Sub", false},
        {"Exit Function", false},
        {"x = 1 ' Sub f()", false},
        {"Dim p As Property", false},
        {"s = \"Call the Sub now\"", false},          // keywords inside a string
        {"MsgBox \"It's a Function of Sub Main\"", false},
    };
    Expect_Declarations(cases);
    auto& L = Listing();
    for (const char* end : {"End Sub", "End Function", "End Property"}) {
        L.Procedure_End = 0;
        std::string line = end;
        Printing::Process_Line(line);
        EXPECT_EQ(L.Procedure_End, -1) << end;
    }
    // A module-level #End If ends no procedure.
    L.Procedure_End = 0;
    for (const char* line : {"#If VBA7 Then", "Private Const X As Long = 1", "#End If"}) {
        std::string copy = line;
        Printing::Process_Line(copy);
        EXPECT_EQ(L.Procedure_End, 0) << line;
    }
}

// Statements split over lines with " _", in order: a Declare statement declares no
// procedure on any of its lines; a header split after its name declares one on its first.
TEST_F(Line_Classification_Test, SplitStatements)
{
    const std::vector<Declaration_Case> cases = {
        {"Private Declare PtrSafe _", false},
        {"    Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", false},
        {"Public Declare PtrSafe Function _", false},
        {"    GetTickCount _", false},
        {"    Lib \"kernel32\" () As Long", false},
        // a Declare's later line at the top of a replayed page, where the line before is unknown
        {"Sub Sleep Lib \"kernel32\" (ByVal ms As Long)", false},
        {"Public Function Widen _", true},
        {"    (ByVal x As Long) As Long", false},
        {"End Function", false},
        {"Private _", false},
        {"Sub Hidden()", true},
        {"Private Declare Sub Beep Lib \"k\" _", false},
        {"    ()", false},
        {"Sub After()", true}, // the Declare statement has ended
        {"Private Declare Sub Beep Lib \"k\" () ' note _", false},
        {"Sub Fine()", true}, // a " _" in a comment goes on with nothing
    };
    Expect_Declarations(cases);
}

TEST_F(Line_Classification_Test, DeepNestingDoesNotFail)
{
    auto& L = Listing();
    for (int i = 0; i < 80; ++i) {
        std::string line = "Do";
        Printing::Process_Line(line);
    }
    EXPECT_EQ(L.Bracket_Level, 79);
    for (int i = 0; i < 80; ++i) {
        std::string line = "Loop";
        Printing::Process_Line(line);
    }
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_TRUE(Messages().empty());
}

// The layout pass records the If forms in the page text: "$^" for a single-line If,
// "$~" for one still undecided, overwritten when a later line decides it.
class Page_Marks_Test : public Listing_Test {};

TEST_F(Page_Marks_Test, SingleLineAndPendingIfMarks)
{
    auto& L = Listing();
    for (const char* text : {"If a Then b = 1", "If a _", "Or b Then c = 1", "If c _", "Or d Then", "End If"}) {
        std::string line = text;
        Printing::Process_Line(line);
    }
    EXPECT_EQ(L.Page_Text, "$^If a Then b = 1~~$^If a _~~Or b Then c = 1~~$~If c _~~Or d Then~~End If~~");
    EXPECT_EQ(L.Bracket_Level, -1);
}

TEST_F(Page_Marks_Test, ThenBeforeAColonMakesASingleLineIf)
{
    auto& L = Listing();
    for (const char* text : {"If a Then: b = 1", "If c _", "Or d Then: e = 1", "x = 1"}) {
        std::string line = text;
        Printing::Process_Line(line);
    }
    EXPECT_EQ(L.Page_Text, "$^If a Then: b = 1~~$^If c _~~Or d Then: e = 1~~x = 1~~");
    EXPECT_EQ(L.Bracket_Level, -1);
}

TEST_F(Page_Marks_Test, PendingIfOnACommittedPageIsPatchedThere)
{
    auto& L = Listing();
    L.Layout_Page = 1;
    std::string first = "If a _";
    Printing::Process_Line(first);
    L.Final_Footer = -1;
    Printing::Print_Footer(0);
    L.Final_Footer = 0;
    ASSERT_EQ(L.PageArray.size(), 2u);
    EXPECT_EQ(L.PageArray[1], "$~If a _~~=1");
    EXPECT_EQ(L.Page_Text, "Brack_If5,~|");

    std::string second = "Or b Then c = 1";
    Printing::Process_Line(second);
    EXPECT_EQ(L.PageArray[1], "$^If a _~~=1");
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_EQ(L.Page_Text.substr(0, 2), "~|");
}

// An If whose statement goes on past its page's end is closed on the next page; nothing of
// it stays pending, so a later structure's line carries no pending-If mark.
TEST_F(Page_Marks_Test, AStatementClosedOnALaterPageLeavesNothingPending)
{
    auto& L = Listing();
    L.Layout_Page = 1;
    std::string first = "If a Then b = _";
    Printing::Process_Line(first);
    L.Final_Footer = -1;
    Printing::Print_Footer(0);
    L.Final_Footer = 0;
    for (const char* text : {"c", "For i = 1 To 2", "x = i", "Next i", "If d Then", "End If"}) {
        std::string line = text;
        Printing::Process_Line(line);
    }
    EXPECT_EQ(L.PageArray.at(1), "$^If a Then b = _~~=1");
    // ("c" goes on with the If's line, after its Then, so the page it opens stores it led by
    // a blank and marked "$_": its replay goes on with that line too.)
    EXPECT_EQ(L.Page_Text, "~|$_ c~~For i = 1 To 2~~x = i~~Next i~~If d Then~~End If~~");
    EXPECT_EQ(L.Bracket_Level, -1);
    EXPECT_EQ(L.If_Statement_Marked, 0);
}

} // namespace
