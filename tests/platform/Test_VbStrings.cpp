/*
 * Checks the program's Visual Basic style string and number functions at their edges: positions
 * count from one, a start past the text gives an empty result or 0, and bad arguments raise an
 * error number that Error_Of catches and returns. Conversions round halves to the even number in
 * any rounding mode of the processor, and numbers are read and written with a point in every test
 * locale. In a double-byte code page lengths and positions count characters, and a second byte is
 * never matched or cased alone. Tests that change the rounding mode or the active code page set
 * them back before they end.
 */
#include <gtest/gtest.h>
#include "support/Error_Of.h"
#include "support/In_Locale.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include "platform/Code_Page.h"
#include <cfenv>

TEST(VbStrings, MidLeftRightAtTheirEdges)
{
    EXPECT_EQ(Vb::Mid("abcdef", 1), "abcdef");
    EXPECT_EQ(Vb::Mid("abcdef", 3, 2), "cd");
    // A length past the end takes only what is left: from 6 in "abcdef" that is "f".
    EXPECT_EQ(Vb::Mid("abcdef", 6, 5), "f");
    // A start one past the end, or far past it, gives "" and no error; only a start below 1 raises
    // one.
    EXPECT_EQ(Vb::Mid("abcdef", 7), "");
    EXPECT_EQ(Vb::Mid("abcdef", 100, 1), "");
    EXPECT_EQ(Vb::Mid("abcdef", 2, 0), "");
    EXPECT_EQ(Vb::Mid("", 1, 1), "");
    EXPECT_EQ(Error_Of([] { Vb::Mid("abc", 0); }), 5);
    EXPECT_EQ(Vb::Left("abc", 0), "");
    EXPECT_EQ(Vb::Left("abc", 10), "abc");
    EXPECT_EQ(Vb::Right("abc", 2), "bc");
    EXPECT_EQ(Vb::Right("abc", 10), "abc");
    EXPECT_EQ(Error_Of([] { Vb::Left("abc", -1); }), 5);
    EXPECT_EQ(Error_Of([] { Vb::Right("abc", -1); }), 5);
}

TEST(VbStrings, InStrCountsFromOne)
{
    EXPECT_EQ(Vb::InStr("hello", "l"), 3);
    // The position is counted in the whole text: from 4, "lo" is searched, and its "l" is reported
    // as 4.
    EXPECT_EQ(Vb::InStr(4, "hello", "l"), 4);
    EXPECT_EQ(Vb::InStr(5, "hello", "l"), 0);
    EXPECT_EQ(Vb::InStr("hello", "x"), 0);
    // Empty search text is found at the start itself, up to one past the last character: 6 in five
    // letters, but 0 from 7.
    EXPECT_EQ(Vb::InStr("hello", ""), 1);
    EXPECT_EQ(Vb::InStr(6, "hello", ""), 6);
    EXPECT_EQ(Vb::InStr(7, "hello", ""), 0);
    EXPECT_EQ(Vb::InStr(9, "hello", "l"), 0);
    EXPECT_EQ(Error_Of([] { Vb::InStr(0, "a", "a"); }), 5);
    // InStrText ignores letter case, so "as" matches the "As" at 7.
    EXPECT_EQ(Vb::InStrText(1, "Dim X As Integer", "as"), 7);
    EXPECT_EQ(Vb::InStrRev("a.b.frm", "."), 4);
    EXPECT_EQ(Vb::InStrRev("abc", "x"), 0);
}

TEST(VbStrings, TrimCaseAndReplace)
{
    EXPECT_EQ(Vb::Trim("  a b  "), "a b");
    // Only spaces are trimmed; tabs stay.
    EXPECT_EQ(Vb::Trim("\ta\t"), "\ta\t"); // spaces only
    EXPECT_EQ(Vb::LTrim("  x "), "x ");
    EXPECT_EQ(Vb::RTrim("  x "), "  x");
    // Only a to z change case; the byte \xe9 stays as it is.
    EXPECT_EQ(Vb::UCase("abc\xe9"), "ABC\xe9");
    EXPECT_TRUE(Vb::EqualText("FORM1.FRM", "form1.frm"));
    EXPECT_FALSE(Vb::EqualText("form1.frm", "form1.fr"));
    EXPECT_EQ(Vb::Replace("a\tb\t", "\t", "    "), "a    b    ");
    // An empty search text leaves the text unchanged.
    EXPECT_EQ(Vb::Replace("aaa", "", "x"), "aaa");
    EXPECT_EQ(Vb::Space(3), "   ");
    EXPECT_EQ(Vb::String(2, '~'), "~~");
}

TEST(VbStrings, ConversionsRoundHalfToEven)
{
    struct Case { double in; long out; };
    // Halves go to the even number, 2.5 to 2 and 3.5 to 4; anything off the half goes to the
    // nearer one, 2.5001 to 3.
    for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{1.5, 2},
                   Case{2.4999, 2}, Case{2.5001, 3}, Case{-0.4, 0}}) {
        EXPECT_EQ(Vb::Round_Even(c.in), c.out) << c.in;
        EXPECT_EQ(Vb::CInt(c.in), c.out) << c.in;
        EXPECT_EQ(Vb::CLng(c.in), c.out) << c.in;
    }
    // Halfway values go to the even number in every rounding mode of the processor.
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        // The rounding mode is the processor's state for this thread, so each mode is tried in
        // turn; -0.5 must still give 0.
        std::fesetround(mode);
        for (Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{-2.5, -2}, Case{-3.5, -4}, Case{0.5, 0}, Case{-0.5, 0}})
            EXPECT_EQ(Vb::Round_Even(c.in), c.out) << c.in << " in mode " << mode;
    }
    // Later tests run in the same process and expect the default mode.
    std::fesetround(FE_TONEAREST);
    EXPECT_EQ(Vb::CInt(" 12 "), 12);
    // A numeric string is rounded the same way: "-7.5" gives the even -8.
    EXPECT_EQ(Vb::CInt("-7.5"), -8);
    EXPECT_EQ(Vb::CInt("&HFF"), 255);
    EXPECT_EQ(Vb::CInt(32767.4), 32767);
    // 32767.5 rounds to 32768, past the Integer range, so it raises 6, Overflow; 32767.4 rounds
    // into range.
    EXPECT_EQ(Error_Of([] { Vb::CInt(32767.5); }), 6);
    EXPECT_EQ(Error_Of([] { Vb::CInt(-32768.6); }), 6);
    // Trailing letters are a Type mismatch, 13, where Val reads "12abc" as 12.
    EXPECT_EQ(Error_Of([] { Vb::CInt("12abc"); }), 13);
    EXPECT_EQ(Error_Of([] { Vb::CInt(""); }), 13);
    EXPECT_EQ(Error_Of([] { Vb::CLng("x"); }), 13);
    EXPECT_EQ(Error_Of([] { Vb::CLng(3e10); }), 6);
    EXPECT_FLOAT_EQ(Vb::CSng("8.25"), 8.25f);
    // A comma is no decimal mark here, so "1,5" is a mismatch.
    EXPECT_EQ(Error_Of([] { Vb::CSng("1,5"); }), 13);
}

TEST(VbStrings, ValReadsTheLeadingNumberAndNeverFails)
{
    EXPECT_DOUBLE_EQ(Vb::Val("12abc"), 12);
    EXPECT_DOUBLE_EQ(Vb::Val(""), 0);
    EXPECT_DOUBLE_EQ(Vb::Val(" 1.5"), 1.5);
    // Blanks inside the number are skipped: "1 2 3" reads as 123.
    EXPECT_DOUBLE_EQ(Vb::Val("1 2 3"), 123);
    EXPECT_DOUBLE_EQ(Vb::Val("-.5x"), -0.5);
    EXPECT_DOUBLE_EQ(Vb::Val("abc"), 0);
    EXPECT_DOUBLE_EQ(Vb::Val("."), 0);
    EXPECT_DOUBLE_EQ(Vb::Val("1e3"), 1000);
    // An exponent mark with no digits after it ends the number at 1.
    EXPECT_DOUBLE_EQ(Vb::Val("1e"), 1);
    EXPECT_DOUBLE_EQ(Vb::Val("&H10"), 16);
}

TEST(VbStrings, NumbersAreWrittenWithAPointWhateverTheLocale)
{
    EXPECT_EQ(Vb::Format_Fixed(1, 2), "1.00");
    // Format_Fixed rounds halves away from zero, unlike Round_Even: 0.125 gives "0.13", and -2.5
    // with no places gives "-3".
    EXPECT_EQ(Vb::Format_Fixed(0.125, 2), "0.13");
    EXPECT_EQ(Vb::Format_Fixed(25.4, 2), "25.40");
    // A value that rounds to zero is written without its minus sign.
    EXPECT_EQ(Vb::Format_Fixed(-0.001, 2), "0.00");
    EXPECT_EQ(Vb::Number_Text(10), "10");
    EXPECT_EQ(Vb::Number_Text(8.25), "8.25");
    EXPECT_EQ(Vb::Number_Text(0.5), "0.5");
    EXPECT_EQ(Vb::Number_Text(-3), "-3");
}

// Under a locale whose numbers take a decimal comma the C library's own conversions read
// and write the comma: the program's read the point and write it in every locale.
TEST(VbStrings, NumbersReadAndWriteThePointInEveryLocale)
{
    for (const char* name : Test_Locales) {
        SCOPED_TRACE(name);
        In_Locale locale(name);
        ASSERT_TRUE(locale.Installed()) << name << " is not installed (.ci/setup.sh generates it)";
        EXPECT_DOUBLE_EQ(Vb::Val("0.5"), 0.5);
        EXPECT_DOUBLE_EQ(Vb::Val(" 12.70 mm"), 12.7);
        EXPECT_DOUBLE_EQ(Vb::Val("2.5e1"), 25);
        EXPECT_DOUBLE_EQ(Vb::Val("-.25"), -0.25);
        EXPECT_DOUBLE_EQ(Vb::Val("1,5"), 1);   // the comma ends the number, as in Visual Basic
        EXPECT_FLOAT_EQ(Vb::CSng("0.5"), 0.5f);
        EXPECT_FLOAT_EQ(Vb::CSng(" 12.70 "), 12.7f);
        // Strings convert with half-to-even too: "2.5" gives 2 and "3.5" gives 4.
        EXPECT_EQ(Vb::CInt("2.5"), 2);
        EXPECT_EQ(Vb::CLng("3.5"), 4);
        EXPECT_EQ(Vb::Format_Fixed(12.7, 2), "12.70");
        EXPECT_EQ(Vb::Format_Fixed(0.125, 2), "0.13");
        EXPECT_EQ(Vb::Format_Fixed(-2.5, 0), "-3");
        EXPECT_EQ(Vb::Number_Text(0.5), "0.5");
        // 1234567.8 is written rounded to 1234568, while 0.0001234 is written in full without an
        // exponent.
        EXPECT_EQ(Vb::Number_Text(1234567.8), "1234568");
        EXPECT_EQ(Vb::Number_Text(0.0001234), "0.0001234");
    }
}

TEST(VbError, NumbersCarryTheirStandardDescriptions)
{
    struct Case { int n; const char* text; };
    for (Case c : {Case{53, "File not found"}, Case{76, "Path not found"}, Case{75, "Path/File access error"},
                   Case{62, "Input past end of file"}, Case{13, "Type mismatch"}, Case{6, "Overflow"},
                   Case{380, "Invalid property value"}, Case{482, "Printer error"}, Case{61, "Disk full"},
                   Case{35602, "Key is not unique in collection"}}) {
        VbError e(c.n);
        EXPECT_EQ(e.Number, c.n);
        EXPECT_EQ(e.Description, c.text);
    }
    // A description given with the number replaces the standard one.
    EXPECT_EQ(VbError(53, "Own words").Description, "Own words");
    // Disk full (61) and Input past end of file (62) are not file access errors; 53, 75 and 76
    // are.
    for (int n : {52, 53, 54, 55, 57, 71, 75, 76}) EXPECT_TRUE(Is_File_Access_Error(n)) << n;
    for (int n : {51, 58, 61, 62, 70, 482}) EXPECT_FALSE(Is_File_Access_Error(n)) << n;
}

// In a double-byte code page the string functions count characters, and a second byte is
// never a letter nor found on its own: in cp932 "表ソ能" is 95 5C 83 5C 94 5C, three
// characters and no "\"; in Big5 "許可" is B3 5C A5 69, whose "i" is no letter.
TEST(VbStrings, DoubleByteCharactersAreCountedAndMatchedWhole)
{
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(932);
    // Each character here is a lead byte and 5C, the byte of "\" when it stands alone.
    const std::string s = "a\x95\x5C\x83\x5C\x94\x5C" "b";   // a表ソ能b
    // Eight bytes but five characters: a, three double-byte characters, b.
    EXPECT_EQ(Vb::Len(s), 5);
    EXPECT_EQ(Vb::Left(s, 2), "a\x95\x5C");
    EXPECT_EQ(Vb::Right(s, 2), "\x94\x5C" "b");
    EXPECT_EQ(Vb::Mid(s, 3, 2), "\x83\x5C\x94\x5C");
    EXPECT_EQ(Vb::Mid(s, 6), "");
    // Every 5C in s is a second byte, so "\" is not found.
    EXPECT_EQ(Vb::InStr(s, "\\"), 0);
    EXPECT_EQ(Vb::InStr(s, "\x94\x5C"), 4);
    EXPECT_EQ(Vb::InStr(s, "b"), 5);
    EXPECT_EQ(Vb::InStrRev(s, "\x83\x5C"), 3);
    // In 83 5C 5C the first 5C ends ソ and the second is a character of its own, the second
    // character.
    EXPECT_EQ(Vb::InStr("\x83\x5C\x5C", "\x5C"), 2);   // ソ then a "\" of its own
    EXPECT_EQ(Vb::Replace(s, "\\", "/"), s);
    Code_Page::Set_Active(950);
    const std::string license = "\xB3\x5C\xA5\x69x";   // 許可x
    // Only the trailing x is raised; the 69 inside 可 is a second byte, not an "i".
    EXPECT_EQ(Vb::UCase(license), "\xB3\x5C\xA5\x69X");
    EXPECT_EQ(Vb::LCase("\xA5\x41" "A"), "\xA5\x41" "a");   // 丕 keeps its "A"
    EXPECT_FALSE(Vb::EqualText("\xA5\x41", "\xA5\x61"));
    EXPECT_TRUE(Vb::EqualText("\xA5\x41" "A", "\xA5\x41" "a"));
    // The 69 is again a second byte, so a search that ignores case finds no "I".
    EXPECT_EQ(Vb::InStrText(1, "x\xA5\x69", "I"), 0);
}

// InStr's start may be one past the last character, counted in characters: "表ソ" in cp932
// is two characters in four bytes.
TEST(VbStrings, InStrStartsAreCountedInCharacters)
{
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    // Each start is counted in characters: "表ソ" is two characters in four bytes, so 3 is one past
    // its end and 4 gives 0.
    const struct { int cp; const char* s; long start; const char* find; long at; } cases[] = {
        {932, "\x95\x5C\x83\x5C", 3, "", 3},
        {932, "\x95\x5C\x83\x5C", 4, "", 0},
        {932, "\x95\x5C\x83\x5C", 5, "", 0},
        {932, "\x95\x5C\x83\x5C", 2, "\x83\x5C", 2},
        {932, "\x95\x5C\x83\x5C", 3, "\x83\x5C", 0},
        {950, "\xA5\x5C" "ab", 4, "", 4},
        {950, "\xA5\x5C" "ab", 5, "", 0},
        {950, "\xA5\x5C" "ab", 3, "b", 3},
        {1252, "\xE9t\xE9", 4, "", 4},
        {1252, "\xE9t\xE9", 5, "", 0},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Vb::InStr(c.start, c.s, c.find), c.at) << c.cp << " " << c.start << " " << c.find;
    }
}
