#include "platform/Code_Page.h"
#include "platform/Files.h"
#include <gtest/gtest.h>

namespace {
// Puts the tests' own code page back after a test that chose another.
struct Code_Page_Test : ::testing::Test {
    void TearDown() override { Code_Page::Set_Active(1252); }
};

QString U(const char* utf8) { return QString::fromUtf8(utf8); }
}

TEST_F(Code_Page_Test, LocaleNamesGiveWindowsCodePages)
{
    const struct { const char* name; int cp; } cases[] = {
        {"zh_TW.UTF-8", 950}, {"zh_HK.UTF-8", 950}, {"zh_CN.UTF-8", 936}, {"zh_SG", 936}, {"ja_JP.UTF-8", 932},
        {"ko_KR.EUC-KR", 949}, {"pl_PL.UTF-8", 1250}, {"sr_RS@latin", 1250}, {"sr_RS.UTF-8", 1251},
        {"ru_RU.UTF-8", 1251}, {"uk_UA", 1251}, {"el_GR.UTF-8", 1253}, {"tr_TR.UTF-8", 1254},
        {"az_AZ.UTF-8", 1254}, {"uz_UZ@cyrillic", 1251}, {"he_IL.UTF-8", 1255}, {"ar_EG.UTF-8", 1256},
        {"fa_IR", 1256}, {"lt_LT.UTF-8", 1257}, {"vi_VN", 1258}, {"th_TH.UTF-8", 874},
        {"de_DE.UTF-8", 1252}, {"en_US", 1252}, {"C", 1252}, {"POSIX", 1252}, {"C.UTF-8", 1252}, {"", 1252},
    };
    for (const auto& c : cases) EXPECT_EQ(Code_Page::For_Locale(c.name), c.cp) << c.name;
}

TEST_F(Code_Page_Test, LocaleIsTakenFromLcAllThenLcCtypeThenLang)
{
    const char* saved[3] = {getenv("LC_ALL"), getenv("LC_CTYPE"), getenv("LANG")};
    std::string keep[3];
    for (int i = 0; i < 3; ++i) keep[i] = saved[i] ? saved[i] : "";
    setenv("LANG", "ar_EG.UTF-8", 1);
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    EXPECT_EQ(Code_Page::Locale_Name(), "ar_EG.UTF-8");
    setenv("LC_CTYPE", "ja_JP.UTF-8", 1);
    EXPECT_EQ(Code_Page::Locale_Name(), "ja_JP.UTF-8");
    setenv("LC_ALL", "zh_TW.UTF-8", 1);
    EXPECT_EQ(Code_Page::Locale_Name(), "zh_TW.UTF-8");
    const char* names[3] = {"LC_ALL", "LC_CTYPE", "LANG"};
    for (int i = 0; i < 3; ++i) {
        if (saved[i]) setenv(names[i], keep[i].c_str(), 1);
        else unsetenv(names[i]);
    }
}

TEST_F(Code_Page_Test, TextDecodesAndEncodesThroughTheActiveCodePage)
{
    const struct { int cp; const char* bytes; const char* text; } cases[] = {
        {1252, "caf\xE9 \x80", "café €"},
        {1251, "\xCF\xF0\xE8\xE2\xE5\xF2", "Привет"},
        {1253, "\xE1\xE2\xE3", "αβγ"},
        {1255, "\xF9\xEC\xE5\xED", "שלום"},
        {1256, "\xE3\xD1\xCD\xC8\xC7 \x9E", "مرحبا \u200D"},
        {950, "\xC3\xBA\xB6\x4F\xA4\xE9\xB4\xC1 10-15", "繳費日期 10-15"},
        {932, "\x95\x5C\x83\x5C\x94\x5C", "表ソ能"},
        {936, "\xD6\xD0\xCE\xC4", "中文"},
        {949, "\xC7\xD1\xB1\xDB", "한글"},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Code_Page::Active(), c.cp);
        EXPECT_EQ(Files::Decode(c.bytes), U(c.text)) << c.cp;
        EXPECT_EQ(Files::Encode(U(c.text)), std::string(c.bytes)) << c.cp;
    }
    // A character the code page lacks is '?', and under 1252 the unused bytes survive.
    Code_Page::Set_Active(1251);
    EXPECT_EQ(Files::Encode(U("中a")), "?a");
    Code_Page::Set_Active(1252);
    EXPECT_EQ(Files::Encode(Files::Decode("\x81\x8D\x8F\x90\x9D")), "\x81\x8D\x8F\x90\x9D");
}

TEST_F(Code_Page_Test, DoubleByteCharactersAreNeverSplit)
{
    Code_Page::Set_Active(932);
    ASSERT_TRUE(Code_Page::Is_Double_Byte());
    const std::string s = "a\x95\x5C\x83\x5C\x94\x5C" "b\xB1"; // a 表ソ能 b and a half-width katakana
    const bool starts[] = {true, true, false, true, false, true, false, true, true, true};
    for (size_t i = 0; i <= s.size(); ++i) EXPECT_EQ(Code_Page::Is_Char_Start(s, i), starts[i]) << i;
    EXPECT_EQ(Code_Page::Char_Start(s, 4), 3u);
    EXPECT_EQ(Code_Page::Char_Count(s), 6u);
    EXPECT_EQ(Code_Page::Bytes_Of_Chars(s, 2), 3u);
    EXPECT_EQ(Code_Page::Char_Size(s, 1), 2u);
    // A lead byte before a byte below 0x40 (a quote, a blank) is a character of its own.
    const std::string quoted = "\x95\"";
    EXPECT_EQ(Code_Page::Char_Size(quoted, 0), 1u);
    EXPECT_TRUE(Code_Page::Is_Char_Start(quoted, 1));
    Code_Page::Set_Active(1252);
    EXPECT_FALSE(Code_Page::Is_Double_Byte());
    EXPECT_TRUE(Code_Page::Is_Char_Start(s, 2));
}
