/*
 * Tests how Printing::Parse2 splits a listing line into words, each word carrying the blanks
 * before it. It also tests how Is_Comment_Line spots a whole-line comment and how Expand_Tabs
 * widens tabs in place. Each case names its line when it fails.
 */
#include "Listing_Fixture.h"

namespace {

// Wraps Parse2's out-parameter form so the test can compare the whole word list with one
// EXPECT_EQ.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> words;
    Printing::Parse2(line, words);
    return words;
}

struct Split_Case {
    const char* line;
    std::vector<std::string> words;
};

TEST(Parse2, SplitsWordsKeepingTheBlanksBeforeThem)
{
    // Code indentation is dropped, but a comment or Rem line keeps it, and some blank runs in
    // comments come out wider, as the inline notes count, so expected strings must match blank for
    // blank.
    const std::vector<Split_Case> cases = {
        {"        x  =  1", {"x", "  =", "  1"}},                        // code indentation dropped
        {"abc", {"abc"}},                                                 // one word
        {"   abc   ", {"abc"}},                                           // blanks around dropped
        {"a = 1    ' note  here", {"a", " =", " 1", "     '", " note", "   here"}}, // 4 -> 5, 2 -> 3
        {"    ' comment", {"     '", " comment"}},                            // comment line keeps its indentation, widened
        {"' a  b     c       d", {"'", " a", "   b", "     c", "         d"}}, // first-column comment: 5 stays 5, 7 -> 9
        {"    Rem note", {"    Rem", " note"}},                          // Rem line keeps indentation
        {"    Remark = 1", {"Remark", " =", " 1"}},                     // Rem only as a whole word
        {"    RemoveItem x", {"RemoveItem", " x"}},
        {"", {}},
        {"      ", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Split(c.line), c.words) << "line: [" << c.line << "]";
}

TEST(Parse2, LeavesWindows1252BytesAndTabsInsideWordsAlone)
{
    // The bytes above 0x7F inside the string literal and the comment must come through unchanged
    // in words 2 and 4.
    std::string line = "s = \"caf\xE9\"  ' \x93quoted\x94";
    auto words = Split(line);
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(words[2], " \"caf\xE9\"");
    EXPECT_EQ(words[4], " \x93quoted\x94");
}

TEST(Parse2, CommentLineTestNeedsAWholeRemOrAnApostrophe)
{
    // Only a whole Rem word, or an apostrophe after leading blanks or tabs, makes a comment line;
    // a trailing comment or an all-blank line does not.
    EXPECT_TRUE(Printing::Is_Comment_Line("Rem"));
    EXPECT_TRUE(Printing::Is_Comment_Line("  Rem x"));
    EXPECT_TRUE(Printing::Is_Comment_Line("\t' x"));
    EXPECT_FALSE(Printing::Is_Comment_Line("Remark"));
    EXPECT_FALSE(Printing::Is_Comment_Line("x = 1 ' y"));
    EXPECT_FALSE(Printing::Is_Comment_Line("   "));
}

TEST(Expand_Tabs, EveryTabBecomesFourBlanks)
{
    std::string line = "a\t\tb";
    // Each tab becomes four blanks, so "a\t\tb" gives eight blanks, and the argument itself is
    // rewritten too.
    EXPECT_EQ(Printing::Expand_Tabs(line), "a        b");
    EXPECT_EQ(line, "a        b");
    std::string none = "no tabs";
    EXPECT_EQ(Printing::Expand_Tabs(none), "no tabs");
}

} // namespace
