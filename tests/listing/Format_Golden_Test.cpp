// Golden tests of the rewritten source: indentation per structure, blank lines around
// structures, continued lines, comments and the designer header of a form. Every golden
// text is also formatted a second time, which must change nothing.
#include "Listing_Fixture.h"

namespace {

// Fixture for the golden tests: each test gives source lines, an indent width and a blank-line
// count, and compares the result with expected lines.
class Format_Golden_Test : public Listing_Test {
protected:
    // Here indent is the number of blanks per structure level and lines is the number of blank
    // lines the spacing rule places around a structure. The helper passes only if three checks
    // hold: the text matches the golden one, a second pass changes nothing, and no message is
    // raised.
    void Expect_Format(const std::vector<std::string>& source, int indent, int lines,
                       const std::vector<std::string>& expected)
    {
        // Both the source and the expected lines go through Crlf, so the formatter and the
        // comparison work on whole file text rather than on line lists.
        std::string out = Format(Crlf(source), indent, lines);
        EXPECT_EQ(out, Crlf(expected)) << "indent " << indent << ", lines " << lines << "\n" << out;
        // Feeding the output back in with the same settings must return it unchanged. This catches
        // any rule that adds blank lines or shifts indentation again on every pass.
        EXPECT_EQ(Format(out, indent, lines), out) << "a second run changed the text";
        // A message raised while formatting fails the test even when the text matches.
        EXPECT_TRUE(Messages().empty());
    }
};

// This shared source has deliberately wrong indentation: nested If/Else/For and a Select Case
// inside a Sub. In both expected outputs the Sub's own lines stand in column one ("Dim i As
// Integer" loses its four blanks), so a procedure adds no level.
const std::vector<std::string> Structures = {
    "Public Sub Main()",
    "    Dim i As Integer",
    "If a Then",
    "b = 1",
    "Else",
    "   For i = 1 To 3",
    "s = s + i",
    "         Next i",
    "End If",
    "Select Case x",
    "Case 1",
    "y = 1",
    "Case Else",
    "y = 2",
    "End Select",
    "End Sub",
};

// Statements joined with ":" after Then, Else, End If, Do, Loop and Next, and a member named
// Type: each line stands where its real structure puts it, down to the procedure's end.
TEST_F(Format_Golden_Test, StatementsJoinedWithColonsAndMembersNamedType)
{
    // Trace with indent 3. "Type As Long" goes to level 1 inside Private Type, and "Text As
    // String" moves from six blanks to the same three. "If a Then: b = 1" stays a one-line If in
    // column one. For opens level 1, "If k Then" opens level 2, "Else: k = 2" returns to level 1
    // with "y = 2" at six blanks, and "Next: i = 0" closes back to column one.
    Expect_Format(
        {
            "Private Type Token",
            "Type As Long",
            "      Text As String",
            "End Type",
            "Public Function Scan() As Long",
            "If a Then: b = 1",
            "For i = 1 To 3",
            "If s Then: s = s + i",
            "If k Then",
            "x = 1",
            "Else: k = 2",
            "y = 2",
            "End If: n = n + 1",
            "Do: n = n - 1",
            "If n = 5 Then: Exit Do",
            "Loop: m = 0",
            "Next: i = 0",
            "Scan = n",
            "End Function",
        },
        3, 0,
        {
            "Private Type Token",
            "   Type As Long",
            "   Text As String",
            "End Type",
            "Public Function Scan() As Long",
            "If a Then: b = 1",
            "For i = 1 To 3",
            "   If s Then: s = s + i",
            "   If k Then",
            "      x = 1",
            "   Else: k = 2",
            "      y = 2",
            "   End If: n = n + 1",
            "   Do: n = n - 1",
            "      If n = 5 Then: Exit Do",
            "   Loop: m = 0",
            "Next: i = 0",
            "Scan = n",
            "End Function",
        });
}

// Structures opened or closed by a statement after a ":" in the middle of a line, and a
// name ending in "_": every line down to the procedure's end stands where its real
// structure puts it.
TEST_F(Format_Golden_Test, StructuresAfterAColonInTheMiddleOfALine)
{
    // With indent 3, an If opened after "Case vbKeyReturn:" puts "Call Accept" at six blanks, and
    // a For after "Case vbKeyDelete:" does the same. "End If" inside the string literal closes
    // nothing. "Limit_" ends in "_" but is no continuation, so "m = n" stays in column one.
    Expect_Format(
        {
            "Public Sub KeyDown(KeyCode As Integer, Shift As Integer)",
            "Select Case KeyCode",
            "Case vbKeyReturn: If Shift = 0 Then",
            "Call Accept",
            "Else",
            "Call Cancel",
            "End If",
            "Case vbKeyDelete: For i = 1 To 3",
            "List1.RemoveItem 0",
            "Next i",
            "Case Else: Beep",
            "End Select",
            "If Dirty Then",
            "Call Save: End If",
            "Do",
            "n = n + 1: Loop Until n > 5",
            "s = \"x: End If\": t = 1",
            "If n > 5 Then n = Limit_",
            "m = n",
            "End Sub",
        },
        3, 0,
        {
            "Public Sub KeyDown(KeyCode As Integer, Shift As Integer)",
            "Select Case KeyCode",
            "   Case vbKeyReturn: If Shift = 0 Then",
            "      Call Accept",
            "   Else",
            "      Call Cancel",
            "   End If",
            "   Case vbKeyDelete: For i = 1 To 3",
            "      List1.RemoveItem 0",
            "   Next i",
            "Case Else: Beep",
            "End Select",
            "If Dirty Then",
            "Call Save: End If",
            "Do",
            "n = n + 1: Loop Until n > 5",
            "s = \"x: End If\": t = 1",
            "If n > 5 Then n = Limit_",
            "m = n",
            "End Sub",
        });
}

TEST_F(Format_Golden_Test, IndentationPerStructureWithoutBlankLines)
{
    Expect_Format(Structures, 3, 0,
                  {
                      "Public Sub Main()",
                      "Dim i As Integer",
                      "If a Then",
                      "   b = 1",
                      "Else",
                      "   For i = 1 To 3",
                      "      s = s + i",
                      "   Next i",
                      "End If",
                      "Select Case x",
                      "Case 1",
                      "   y = 1",
                      "Case Else",
                      "   y = 2",
                      "End Select",
                      "End Sub",
                  });
}

TEST_F(Format_Golden_Test, OneBlankLineAroundStructures)
{
    Expect_Format(Structures, 2, 1,
                  {
                      "Public Sub Main()",
                      "Dim i As Integer",
                      "",
                      "If a Then",
                      "  b = 1",
                      "",
                      "Else",
                      "",
                      "  For i = 1 To 3",
                      "    s = s + i",
                      "  Next i",
                      "",
                      "End If",
                      "",
                      "Select Case x",
                      "",
                      "Case 1",
                      "  y = 1",
                      "",
                      "Case Else",
                      "  y = 2",
                      "End Select",
                      "",
                      "End Sub",
                  });
}

TEST_F(Format_Golden_Test, BlankLinesBeforeAndAfterAnOutermostBlockFollowTheSetting)
{
    // Blank source lines before and after the block do not add to the count.
    const std::vector<std::string> source = {"a = 1", "", "", "If a Then", "", "b = 1", "", "End If", "", "", "c = 3"};
    // Each pass checks one setting from 0 to 3. For example, with lines = 2 the expected text is
    // "a = 1", two blanks, the If block, two blanks, then "c = 3". The two blank source lines on
    // each side and the blank lines inside the block are all dropped.
    for (int lines = 0; lines <= 3; ++lines) {
        std::vector<std::string> expected = {"a = 1"};
        for (int k = 0; k < lines; ++k)
            expected.push_back("");
        // Inside the block the body takes the four blanks of indent 4, whatever the setting for
        // blank lines.
        expected.insert(expected.end(), {"If a Then", "    b = 1", "End If"});
        for (int k = 0; k < lines; ++k)
            expected.push_back("");
        expected.push_back("c = 3");
        Expect_Format(source, 4, lines, expected);
    }
}

TEST_F(Format_Golden_Test, BlankSourceLinesOutsideStructuresBecomeOne)
{
    // Even with lines = 2, the three blank lines after "a = 1" become one, and the line holding
    // only three blanks also counts as blank. The setting applies only around structures, not to
    // plain runs of code.
    Expect_Format({"a = 1", "", "", "", "b = 2", "c = 3", "   ", "d = 4"}, 3, 2,
                  {"a = 1", "", "b = 2", "c = 3", "", "d = 4"});
}

TEST_F(Format_Golden_Test, SingleLineIfAndContinuedLines)
{
    Expect_Format(
        {
            "x = 1",
            "If a Then b = 1",
            "y = 2",
            "If a And _",
            "      b Then",
            "c = _",
            "      d",
            "End If",
            "s = \"a\" & _",
            "    \"b\"",
        },
        3, 1,
        {
            "x = 1",
            "",
            "If a Then b = 1",
            "",
            "y = 2",
            "",
            "If a And _",
            "   b Then",
            "   c = _",
            "   d",
            "End If",
            "",
            "s = \"a\" & _",
            "\"b\"",
        });
}

TEST_F(Format_Golden_Test, CommentsKeepTheirTextAndOutsideStructuresTheirColumn)
{
    // Comments outside structures keep their column and inner spacing, while those inside the If
    // move to the body's three blanks. "Remark = 1" is an assignment, not a Rem comment, and the
    // spacing of a trailing comment is kept.
    Expect_Format(
        {
            "    ' a comment   with  its spacing",
            "  Rem old style",
            "Remark = 1",
            "If a Then",
            "        ' inside",
            "      Rem inside too",
            "x = 1  '   trailing    comment",
            "End If",
            "'first column",
        },
        3, 0,
        {
            "    ' a comment   with  its spacing",
            "  Rem old style",
            "Remark = 1",
            "If a Then",
            "   ' inside",
            "   Rem inside too",
            "   x = 1  '   trailing    comment",
            "End If",
            "'first column",
        });
}

TEST_F(Format_Golden_Test, TextAfterTheIndentationStaysByteForByte)
{
    // Only the leading blanks and tabs are replaced. Tabs inside the string and the comment, the
    // trailing blanks and the non-ASCII bytes pass through unchanged.
    Expect_Format(
        {
            "Do",
            "\t\ts = \"a\tb  c\"  ' tab\tin comment",
            "    t = \"caf\xE9 \x93q\x94\"   ",
            "Loop",
        },
        2, 0,
        {
            "Do",
            "  s = \"a\tb  c\"  ' tab\tin comment",
            "  t = \"caf\xE9 \x93q\x94\"   ",
            "Loop",
        });
}

TEST_F(Format_Golden_Test, DesignerHeaderOfAForm)
{
    // With indent 2, each nested Begin block adds one level. BeginProperty adds none: its "Name"
    // line stays at the same four blanks as BeginProperty itself. The Attribute and Option lines,
    // and the body of the Sub, stay in column one.
    Expect_Format(
        {
            "VERSION 5.00",
            "Begin VB.Form frmMain",
            "   Caption         =   \"Main\"",
            "   Begin VB.CommandButton cmdOK",
            "      Caption         =   \"OK\"",
            "      BeginProperty Font",
            "         Name            =   \"Arial\"",
            "      EndProperty",
            "   End",
            "End",
            "Attribute VB_Name = \"frmMain\"",
            "Option Explicit",
            "",
            "Private Sub cmdOK_Click()",
            "Unload Me",
            "End Sub",
        },
        2, 0,
        {
            "VERSION 5.00",
            "Begin VB.Form frmMain",
            "  Caption         =   \"Main\"",
            "  Begin VB.CommandButton cmdOK",
            "    Caption         =   \"OK\"",
            "    BeginProperty Font",
            "    Name            =   \"Arial\"",
            "    EndProperty",
            "  End",
            "End",
            "Attribute VB_Name = \"frmMain\"",
            "Option Explicit",
            "",
            "Private Sub cmdOK_Click()",
            "Unload Me",
            "End Sub",
        });
}

TEST_F(Format_Golden_Test, DesignerHeaderGetsNoBlankLinesOfItsOwn)
{
    // Visual Basic writes the Begin blocks of a form itself: they are re-indented, their
    // blank lines stay as they were and the spacing rule adds none around them; the code
    // after them is spaced as usual.
    const std::vector<std::string> source = {
        "VERSION 5.00",
        "Begin VB.Form frmMain",
        "   Caption         =   \"Main\"",
        "",
        "",
        "   Begin VB.CommandButton cmdOK",
        "      Caption         =   \"OK\"",
        "   End",
        "   Begin VB.Label lblName",
        "   End",
        "End",
        "",
        "Attribute VB_Name = \"frmMain\"",
        "Option Explicit",
        "Private Sub cmdOK_Click()",
        "If a Then",
        "Unload Me",
        "End If",
        "End Sub",
    };
    // The header part of the expected text, including its two blank lines after Caption and the
    // blank line after the final End, is the same for every setting. Only the blank lines around
    // the If inside the Sub grow with lines.
    for (int lines = 0; lines <= 3; ++lines) {
        std::vector<std::string> expected = {
            "VERSION 5.00",
            "Begin VB.Form frmMain",
            "  Caption         =   \"Main\"",
            "",
            "",
            "  Begin VB.CommandButton cmdOK",
            "    Caption         =   \"OK\"",
            "  End",
            "  Begin VB.Label lblName",
            "  End",
            "End",
            "",
            "Attribute VB_Name = \"frmMain\"",
            "Option Explicit",
            "Private Sub cmdOK_Click()",
        };
        // This vector insert adds lines copies of an empty string, so the count follows the
        // setting exactly.
        expected.insert(expected.end(), lines, "");
        expected.insert(expected.end(), {"If a Then", "  Unload Me", "End If"});
        expected.insert(expected.end(), lines, "");
        expected.push_back("End Sub");
        Expect_Format(source, 2, lines, expected);
    }
}

TEST_F(Format_Golden_Test, IndentZeroRemovesEveryIndentation)
{
    // With indent 0, everything inside the If loses its leading blanks, the comment included. The
    // comment after End If is outside any structure, so it keeps its three blanks.
    Expect_Format({"If a Then", "    b = 1", "        ' note", "End If", "   ' outside"}, 0, 0,
                  {"If a Then", "b = 1", "' note", "End If", "   ' outside"});
}

TEST_F(Format_Golden_Test, StructuresAfterADeclarationKeepTheirBlankLines)
{
    Expect_Format({"Private Type T", "a As Long", "End Type", "Private Sub S()", "End Sub"}, 3, 2,
                  {"Private Type T", "   a As Long", "End Type", "", "", "Private Sub S()", "End Sub"});
}

} // namespace
