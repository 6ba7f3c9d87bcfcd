// Tree keys compare without regard to letter case, and a double-byte character's second
// byte is no letter: in Big5 "丕" (A5 41) and "仟" (A5 61) are two keys.
#include <gtest/gtest.h>
#include "support/Error_Of.h"
#include "support/In_Locale.h"
#include "platform/Code_Page.h"
#include "platform/Tree_Model.h"
#include "platform/VbError.h"

TEST(Tree_Keys, SecondBytesAreNoLettersOfAKey)
{
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(950);
    Tree_Model tree;
    const int a = tree.Add("", "\xA5\x41.bas", "\xA5\x41.bas", 2);
    const int b = tree.Add("", "\xA5\x61.bas", "\xA5\x61.bas", 2);
    EXPECT_NE(a, b);
    EXPECT_EQ(tree.Index_Of_Key("\xA5\x41.BAS"), a);
    EXPECT_EQ(tree.Index_Of_Key("\xA5\x61.bas"), b);
    EXPECT_EQ(Error_Of([&] { tree.Add("", "\xA5\x41.Bas", "x", 2); }), Err::Key_Not_Unique);
    // In a single-byte code page every byte is a character of its own.
    Code_Page::Set_Active(1252);
    Tree_Model western;
    western.Add("", "\xA5\x41.bas", "x", 2);
    EXPECT_EQ(Error_Of([&] { western.Add("", "\xA5\x61.bas", "y", 2); }), Err::Key_Not_Unique);
}

// The letters A to Z fold as ASCII in every locale: under tr_TR the C library would lower
// "I" to the dotless i, no single byte, and leave MAIN.BAS and Main.bas two keys.
TEST(Tree_Keys, CapitalLettersFoldAsAsciiInEveryLocale)
{
    for (const char* name : Test_Locales) {
        SCOPED_TRACE(name);
        In_Locale locale(name);
        ASSERT_TRUE(locale.Installed()) << name << " is not installed (.ci/setup.sh generates it)";
        Tree_Model tree;
        const int main = tree.Add("", "MAIN.BAS", "MAIN.BAS", 2);
        EXPECT_EQ(tree.Index_Of_Key("Main.bas"), main);
        EXPECT_EQ(tree.Index_Of_Key("main.bas"), main);
        EXPECT_EQ(Error_Of([&] { tree.Add("", "Main.bas", "Main.bas", 2); }), Err::Key_Not_Unique);
        // Letters beyond ASCII are keys as written: in Windows-1252 "\xC4" is Ä, "\xE4" ä.
        const int upper = tree.Add("", "\xC4RGER.BAS", "x", 2);
        const int lower = tree.Add("", "\xE4rger.bas", "y", 2);
        EXPECT_NE(upper, lower);
    }
}
