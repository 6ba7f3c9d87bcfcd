#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Surface.h"
#include "support/Name_Spellings.h"
#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <filesystem>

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
        {"zh_MO.UTF-8", 950}, {"sr_ME.UTF-8", 1250}, {"bs_BA.UTF-8", 1250}, {"tk_TM.UTF-8", 1250},
        {"mn_MN.UTF-8", 1251}, {"ky_KG", 1251}, {"tt_RU.UTF-8", 1251}, {"yi_US.UTF-8", 1255},
        {"ug_CN.UTF-8", 1256}, {"ur_PK", 1256}, {"et_EE.UTF-8", 1257}, {"uz_UZ.UTF-8", 1254},
        {"fr_FR@euro", 1252}, {"sv_FI.ISO-8859-1", 1252},
        // Serbian and Bosnian in Cyrillic, whatever the territory's usual alphabet.
        {"sr_ME@cyrillic", 1251}, {"bs_BA@cyrillic", 1251}, {"sr_ME.UTF-8@cyrillic", 1251},
        {"sr_RS.UTF-8@latin", 1250}, {"bs_BA.UTF-8@cyrillic", 1251},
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
    // A variable set empty counts as not set.
    setenv("LC_ALL", "", 1);
    EXPECT_EQ(Code_Page::Locale_Name(), "ja_JP.UTF-8");
    setenv("LC_CTYPE", "", 1);
    EXPECT_EQ(Code_Page::Locale_Name(), "ar_EG.UTF-8");
    setenv("LANG", "", 1);
    EXPECT_EQ(Code_Page::Locale_Name(), "C");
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
    EXPECT_EQ(Code_Page::Char_Start(s, 2), 1u);
    EXPECT_EQ(Code_Page::Char_Start(s, 3), 3u);
    EXPECT_EQ(Code_Page::Char_Count(s), 6u);
    EXPECT_EQ(Code_Page::Bytes_Of_Chars(s, 2), 3u);
    EXPECT_EQ(Code_Page::Char_Size(s, 1), 2u);
    // A lead byte before a byte below 0x40 (a quote, a blank) is a character of its own.
    EXPECT_EQ(Code_Page::Char_Size(std::string("\x95\""), 0), 1u);
    Code_Page::Set_Active(1252);
    EXPECT_FALSE(Code_Page::Is_Double_Byte());
    EXPECT_TRUE(Code_Page::Is_Char_Start(s, 2));
}

// Where a character starts and ends in the double-byte code pages: 0x80 starts none, a
// trail byte 0x40 pairs like any other (cp932 81 40 is the ideographic space, cp936 88 40
// "園") and is no start of a character, and a lead byte before a byte below 0x40 (a quote, a
// blank) stands alone.
TEST_F(Code_Page_Test, LeadAndTrailBytesPairAsWindowsPairsThem)
{
    const struct { int cp; const char* bytes; const char* text; std::vector<bool> starts; } cases[] = {
        {932, "\x81\x40", "\u3000", {true, false}},
        {932, "a\x81\x40" "b", "a\u3000b", {true, true, false, true}},
        {936, "\x88\x40", "園", {true, false}},
        {950, "\xA1\x40\x40", "\u3000@", {true, false, true}},
        {932, "\x80\x41", "\u0080A", {true, true}},
        {932, "\x95\"\x95\x5C\"", "\uFFFD\"表\"", {true, true, true, false, true}},
        {936, "\xD6 \xD6\xD0", "\uFFFD 中", {true, true, true, false}},
        {949, "\xC7\x3F\xC7\xD1", "\uFFFD?한", {true, true, true, false}},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        const std::string bytes = c.bytes;
        EXPECT_EQ(Code_Page::Decode(bytes), U(c.text)) << c.cp << " " << c.text;
        EXPECT_EQ(Code_Page::Char_Count(bytes), size_t(U(c.text).size())) << c.cp << " " << c.text;
        for (size_t i = 0; i < bytes.size(); ++i) {
            EXPECT_EQ(Code_Page::Is_Char_Start(bytes, i), c.starts[i]) << c.cp << " " << c.text << " byte " << i;
            EXPECT_EQ(Code_Page::Char_Size(bytes, i), i + 1 < c.starts.size() && !c.starts[i + 1] ? 2u : 1u)
                << c.cp << " " << c.text << " byte " << i;
        }
    }
    Code_Page::Set_Active(932);
    EXPECT_FALSE(Code_Page::Is_Lead_Byte(0x80));
    EXPECT_TRUE(Code_Page::Is_Lead_Byte(0x81));
    EXPECT_EQ(Code_Page::Encode(U("\u3000")), "\x81\x40");
    // The 5C that ends 表 (95 5C) is no separator; the "/" before it is.
    EXPECT_EQ(Code_Page::Find_Last_Of("a/\x81\x40\x95\x5C", "/\\"), 1u);
}

// A character with two byte forms is written in the form Windows writes; U+FFFD (what an
// unknown pair reads as) and other characters the code page lacks are written as '?', never
// as a lead byte that would swallow the byte after it.
TEST_F(Code_Page_Test, CharactersAreWrittenInWindowsForm)
{
    const struct { int cp; const char* text; const char* bytes; } cases[] = {
        {932, "≒", "\x81\xE0"},          // also NEC's 87 90
        {932, "∵", "\x81\xE6"},          // also NEC's 87 9A and IBM's FA 5B
        {932, "\uFFE2", "\x81\xCA"},     // fullwidth not sign, also EE F9 and FA 54
        {932, "Ⅰ", "\x87\x54"},          // also IBM's FA 4A
        {932, "ⅰ", "\xFA\x40"},          // IBM's, not NEC's copy EE EF
        {932, "纊", "\xFA\x5C"},         // IBM's, not NEC's copy ED 40
        {932, "\uFFFD\"", "?\""},
        {936, "\uFFFD\"", "?\""},
        {950, "\uFFFD ", "? "},
        {949, "\uFFFDa", "?a"},
        {1252, "\uFFFD", "?"},
        {1251, "中a", "?a"},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Code_Page::Encode(U(c.text)), std::string(c.bytes)) << c.cp << " " << c.text;
    }
}

// A character the code page has no single place for is written as its letter and marks
// where the code page has them, as Windows-1258 writes Vietnamese; else as its best fit.
TEST_F(Code_Page_Test, ALetterTheCodePageLacksIsWrittenWithItsMarks)
{
    const struct { int cp; const char* text; const char* bytes; } cases[] = {
        {1258, "Việt", "Vi\xEA\xF2t"},                          // ê, combining dot below
        {1258, "Vie\u0323\u0302t", "Vi\xEA\xF2t"},              // the same, decomposed
        {1258, "Vi\u00EA\u0323t", "Vi\xEA\xF2t"},               // as 1258 reads it back
        {1258, "ẽ ế", "e\xDE \xEA\xEC"},                        // e with tilde; ê with acute
        {1252, "e\u0301", "\xE9"},                              // é, decomposed
        {1251, "й", "\xE9"},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Code_Page::Encode(U(c.text)), std::string(c.bytes)) << c.cp << " " << c.text;
        if (std::string(c.bytes) != "?") {
            EXPECT_EQ(Code_Page::Decode(c.bytes).normalized(QString::NormalizationForm_C),
                      U(c.text).normalized(QString::NormalizationForm_C))
                << c.cp << " " << c.text;
        }
    }
    // 1252 has no caron mark: "ǎ" is written as its best fit.
    Code_Page::Set_Active(1252);
    EXPECT_EQ(Code_Page::Encode(U("ǎ")), "a");
}

// Bytes read as Windows reads them in each code page: a byte it leaves undefined, and a
// user-defined (EUDC) pair, is one replacement character where it is shown, never a Latin
// letter, and never takes the bytes beside it; Format Source Code and the settings get every
// byte back.
TEST_F(Code_Page_Test, BytesReadAsWindowsReadsThem)
{
    const struct { int cp; const char* bytes; const char* shown; } cases[] = {
        {1253, "[\xAA]\xE1", "[\uFFFD]α"},             // not "ª"
        {1253, "[\xD2\xFF]", "[\uFFFD\uFFFD]"},
        {1255, "[\xD9]", "[\uFFFD]"},                   // not "Ù"
        {1255, "\xE5\xCA", "\u05D5\u05BA"},            // vav with holam haser, not "Ê"
        {874, "[\xDB]\xA1", "[\uFFFD]ก"},              // not "Û"
        {1257, "[\xA1]", "[\uFFFD]"},                   // not "¡"
        {1252, "[\x81]", "[\uFFFD]"},
        {936, "\x80", "€"},
        {950, "X[\xA6\xA1\xFA\x64\xA1\x47]Y", "X[式\uFFFD：]Y"},
        {950, "[\x81\x40\xA0\xFE]", "[\uFFFD\uFFFD]"},
        {949, "X[\xC9\xA1\xB0\xA1]Y", "X[\uFFFD가]Y"},
        {949, "[\xFE\xFE]", "[\uFFFD]"},
        {932, "[\xF0\x40]", "[\uFFFD]"},
        {936, "[\xAA\xA1]", "[\uFFFD]"},
        {950, "[\xFF]", "[\uFFFD]"},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        const std::string bytes = c.bytes;
        const QString decoded = Code_Page::Decode(bytes);
        EXPECT_EQ(Code_Page::Shown(decoded), U(c.shown)) << c.cp << " " << c.shown;
        EXPECT_EQ(Code_Page::Char_Count(bytes), size_t(U(c.shown).size())) << c.cp << " " << c.shown;
        EXPECT_EQ(Code_Page::Encode(decoded), bytes) << c.cp << " " << c.shown;
    }
    // The user-defined characters are the private-use characters Windows gives them.
    Code_Page::Set_Active(950);
    EXPECT_EQ(Code_Page::Decode("\xFA\x40\x81\x40"), U("\uE000\uEEB8"));
    Code_Page::Set_Active(949);
    EXPECT_EQ(Code_Page::Decode("\xC9\xA1"), U("\uE000"));
}

// Typed text is written as Windows writes it, with the code page's best fit for what it has
// no place of its own for; a character no byte fits is '?' and the text does not fit.
TEST_F(Code_Page_Test, TypedTextIsWrittenWithWindowsBestFit)
{
    const struct { int cp; const char* text; const char* bytes; } cases[] = {
        {1256, "ایران", "\xC7\xED\xD1\xC7\xE4"},       // the Persian yeh as the Arabic yeh
        {1256, "۱۴۰۵ ٢٠٢٦", "1405 2026"},                // Persian and Arabic-Indic digits
        {1256, "ﻣﺎﻟﻴﺎﺕ", "\xE3\xC7\xE1\xED\xC7\xCA"},  // presentation forms
        {1252, "ＡＢ１", "AB1"},                          // fullwidth forms
        {1251, "ＡＢ", "AB"},
        {1253, "Ａ", "A"},
        {1250, "ŏ", "o"},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Code_Page::Encode(U(c.text)), std::string(c.bytes)) << c.cp << " " << c.text;
        EXPECT_TRUE(Code_Page::Fits(U(c.text))) << c.cp << " " << c.text;
        EXPECT_EQ(Code_Page::As_Stored(U(c.text)), Code_Page::Decode(c.bytes)) << c.cp << " " << c.text;
    }
    const struct { int cp; const char* text; } unfit[] = {
        {1254, "100 ₺"}, {1256, "中"}, {1252, "😀"}, {1251, "ﬁ"}, {1252, "\uFFFD"},
    };
    for (const auto& c : unfit) {
        Code_Page::Set_Active(c.cp);
        EXPECT_FALSE(Code_Page::Fits(U(c.text))) << c.cp << " " << c.text;
        EXPECT_NE(Code_Page::Encode(U(c.text)).find('?'), std::string::npos) << c.cp << " " << c.text;
    }
    Code_Page::Set_Active(1256);
    EXPECT_TRUE(Code_Page::Fits(U("پروژه ایران")));
    EXPECT_EQ(Code_Page::As_Stored(U("پروژه ایران")), U("پروژه ايران"));
}

namespace {
// A folder of its own for each test that looks names up on disk.
struct Code_Page_Names : Code_Page_Test {
    QTemporaryDir temp;
    // Names that are no UTF-8 are taken away by their bytes.
    ~Code_Page_Names() override
    {
        std::error_code ec;
        std::filesystem::remove_all(Folder(), ec);
    }
    std::string Folder() const { return temp.path().toStdString(); }
    void Make(const std::string& relative)
    {
        const std::string path = Folder() + "/" + relative;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        Files::Write_Bytes(path, "x");
    }
};
}

// In cp932 "表" is 95 5C: its second byte is no separator, in a path as written on Windows
// or in a name on disk, and the name written so finds the file that carries it in UTF-8.
TEST_F(Code_Page_Names, ASecondByteBackslashSeparatesNothing)
{
    Code_Page::Set_Active(932);
    EXPECT_EQ(Files::File_Name("Sub\\\x95\x5C.frm"), "\x95\x5C.frm");
    EXPECT_EQ(Files::Folder_Of("Sub\\\x95\x5C.frm"), "Sub");
    EXPECT_EQ(Files::File_Name("C:\\\x95\x5C\\a.bas"), "a.bas");
    EXPECT_EQ(Files::Folder_Of("C:\\\x95\x5C\\a.bas"), "C:\\\x95\x5C");
    EXPECT_EQ(Files::File_Name("\x95\x5C"), "\x95\x5C");
    EXPECT_EQ(Files::Join("\x95\x5C", "a.bas"), "\x95\x5C/a.bas");
    // "/" is never a second byte: a UTF-8 name on disk whose last byte looks like a lead byte
    // ("Ё" is D0 81) still ends at it.
    EXPECT_EQ(Files::File_Name("/tmp/\xD0\x81/a.bas"), "a.bas");
    EXPECT_EQ(Files::Folder_Of("/tmp/\xD0\x81/a.bas"), "/tmp/\xD0\x81");

    Make("Sub/\xE8\xA1\xA8.frm");                         // 表.frm in UTF-8
    Make("\xE8\xA1\xA8/\xE8\x83\xBD.bas");                // 表/能.bas
    EXPECT_EQ(Files::Resolve("Sub\\\x95\x5C.frm", Folder()), Folder() + "/Sub/\xE8\xA1\xA8.frm");
    EXPECT_EQ(Files::Resolve("SUB\\\x95\x5C.FRM", Folder()), Folder() + "/Sub/\xE8\xA1\xA8.frm");
    EXPECT_EQ(Files::Resolve("D:\\VB\\\x95\x5C\\\x94\x5C.bas", Folder()), Folder() + "/\xE8\xA1\xA8/\xE8\x83\xBD.bas");
}

// Only ASCII letters match in either case: the second byte of a double-byte character is
// no letter, so ア (83 41) and ヂ (83 61) are two names, though "A" and "a" are one.
TEST_F(Code_Page_Names, ASecondByteLetterMatchesOnlyAsWritten)
{
    Code_Page::Set_Active(932);
    Make("\x83\x41.bas");                                 // ア.bas in cp932 on disk
    Make("m\xE3\x82\xA2.bas");                            // mア.bas in UTF-8 on disk
    EXPECT_EQ(Files::Resolve("\x83\x61.bas", Folder()), "");
    EXPECT_EQ(Files::Resolve("\x83\x41.BAS", Folder()), Folder() + "/\x83\x41.bas");
    EXPECT_EQ(Files::Resolve("M\x83\x41.Bas", Folder()), Folder() + "/m\xE3\x82\xA2.bas");
    EXPECT_EQ(Files::Resolve("m\x83\x61.bas", Folder()), "");
    EXPECT_EQ(Code_Page::Lower_Ascii("AB\x83\x41" "C\x95\x5C" "D"), "ab\x83\x41" "c\x95\x5C" "d");
    // Under 1252 every byte stands alone, as before.
    Code_Page::Set_Active(1252);
    EXPECT_EQ(Code_Page::Lower_Ascii("AB\x83\x41"), "ab\x83\x61");
    EXPECT_EQ(Files::File_Name("Sub\\\x95\x5C.frm"), ".frm");
}

// A name of a project file written in Windows-1256 finds its file carrying it in UTF-8:
// byte 9E is U+200D there ("ž" in Windows-1252).
TEST_F(Code_Page_Names, ANameFindsTheUtf8NameOfItsCodePage)
{
    Make("Frm/New frm/\xE2\x80\x8D" "frmCustomersFollow.frm");
    const std::string written = "Frm\\New frm\\\x9E" "frmCustomersFollow.frm";
    EXPECT_EQ(Files::Resolve(written, Folder()), "");
    Code_Page::Set_Active(1256);
    EXPECT_EQ(Files::Resolve(written, Folder()), Folder() + "/Frm/New frm/\xE2\x80\x8D" "frmCustomersFollow.frm");
    EXPECT_EQ(Files::Name_Text("\xE2\x80\x8D" "frmCustomersFollow.frm"), "\x9E" "frmCustomersFollow.frm");
}

// A path kept in the program's own files is written in the code page when every character
// of it has a place there, and found again on disk however it was written.
TEST_F(Code_Page_Names, PathsAreWrittenInTheCodePageAndFoundAgain)
{
    Code_Page::Set_Active(1251);
    const std::string utf8 = Folder() + "/\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82/\xD0\xA3\xD1\x87\xD1\x91\xD1\x82.vbp";
    const std::string cp = Folder() + "/\xCF\xF0\xEE\xE5\xEA\xF2/\xD3\xF7\xB8\xF2.vbp";   // Проект/Учёт.vbp
    Make("\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB5\xD0\xBA\xD1\x82/\xD0\xA3\xD1\x87\xD1\x91\xD1\x82.vbp");
    EXPECT_EQ(Files::Path_Text(utf8), cp);
    EXPECT_EQ(Files::On_Disk(cp), utf8);
    EXPECT_EQ(Files::On_Disk(Files::Folder_Of(cp)), Files::Folder_Of(utf8));
    EXPECT_EQ(Files::On_Disk(utf8), utf8);
    // A letter the code page lacks (中) keeps the path as the disk spells it.
    const std::string chinese = Folder() + "/\xE4\xB8\xAD/a.vbp";
    Make("\xE4\xB8\xAD/a.vbp");
    EXPECT_EQ(Files::Path_Text(chinese), chinese);
    EXPECT_EQ(Files::On_Disk(chinese), chinese);
    // A path that names nothing stays as written.
    EXPECT_EQ(Files::On_Disk(Folder() + "/\xCF\xF0/x.vbp"), Folder() + "/\xCF\xF0/x.vbp");
}

// Font names are text in the code page, as the settings file keeps them: a face whose name
// is Chinese (文泉驿正黑 is WenQuanYi Zen Hei, from fonts-wqy-zenhei) is found and draws.
TEST_F(Code_Page_Test, AFontNameInTheCodePageNamesItsFace)
{
    Code_Page::Set_Active(936);
    const std::string name = Files::Encode(U("文泉驿正黑"));
    ASSERT_EQ(name, "\xCE\xC4\xC8\xAA\xE6\xE4\xD5\xFD\xBA\xDA");
    EXPECT_TRUE(Fonts::Is_Available(name));
    EXPECT_FALSE(Fonts::Is_Available(Files::Encode(U("文泉驿正白"))));
    Picture_Surface chinese, latin, reference;
    chinese.FontName = name;
    latin.FontName = "Liberation Serif";
    reference.FontName = "WenQuanYi Zen Hei";
    for (Picture_Surface* s : {&chinese, &latin, &reference}) s->FontSize = 12;
    EXPECT_EQ(chinese.TextWidth("Width of iiii"), reference.TextWidth("Width of iiii"));
    EXPECT_NE(chinese.TextWidth("Width of iiii"), latin.TextWidth("Width of iiii"));
}

// A name is shown in the spelling the disk holds it in: read in the code page where the disk
// holds the project's own bytes, also when those bytes happen to form UTF-8; read as UTF-8
// where the disk holds the name in UTF-8, composed or decomposed. Either way it is the name
// the project writes.
TEST_F(Code_Page_Names, ANameShowsInTheSpellingTheDiskHoldsItIn)
{
    int n = 0;
    for (const Name_Spelling& c : Name_Spellings()) {
        Code_Page::Set_Active(c.cp);
        const std::string folder = "case" + std::to_string(++n);
        Make(folder + "/" + c.on_disk);
        const std::string found = Files::Resolve(folder + "\\" + c.written, Folder());
        const std::string where = "case " + std::to_string(n) + ": " + c.shown;
        EXPECT_EQ(found, Folder() + "/" + folder + "/" + c.on_disk) << where;
        EXPECT_EQ(Files::Decode_Name(Files::File_Name(found)).normalized(QString::NormalizationForm_C), U(c.shown))
            << where;
        EXPECT_EQ(Files::Decode_Name(found).normalized(QString::NormalizationForm_C),
                  U(Folder().c_str()) + "/" + U(folder.c_str()) + "/" + U(c.shown))
            << where;
        // As text in the code page: the name as the project writes it, but for letter case.
        EXPECT_EQ(Code_Page::Lower_Ascii(Files::Name_Text(Files::File_Name(found))), Code_Page::Lower_Ascii(c.written))
            << where;
    }
}

// Only the letters A to Z match in either case: of two files whose names differ in the case
// of an accented letter each name finds its own, and a name finds no file that differs from
// it only so. In a double-byte code page a UTF-8 name is lowered byte by byte, not by the
// code page's pairs: "表A" in UTF-8 (E8 A1 A8 41) ends in what cp936 would read as a pair.
TEST_F(Code_Page_Names, OnlyTheLettersAToZMatchInEitherCase)
{
    Make("two/\xC3\x89t\xC3\xA9.bas");   // Été.bas
    Make("two/\xC3\xA9t\xC3\xA9.bas");   // été.bas
    Make("one/\xC3\x89t\xC3\xA9.bas");
    Make("gbk/\xE8\xA1\xA8" "A.bas");    // 表A.bas
    Make("ru/\xD0\x90\xD0\xB1.bas");     // Аб.bas
    const struct { int cp; const char* written; const char* found; } cases[] = {
        {1252, "two\\\xC9t\xE9.bas", "two/\xC3\x89t\xC3\xA9.bas"},
        {1252, "two\\\xE9t\xE9.bas", "two/\xC3\xA9t\xC3\xA9.bas"},
        {1252, "TWO\\\xE9T\xE9.BAS", "two/\xC3\xA9t\xC3\xA9.bas"},
        {1252, "one\\\xC9t\xE9.bas", "one/\xC3\x89t\xC3\xA9.bas"},
        {1252, "one\\\xE9t\xE9.bas", ""},
        {936, "gbk\\\xB1\xED" "a.bas", "gbk/\xE8\xA1\xA8" "A.bas"},
        {936, "gbk\\\xB1\xED" "A.BAS", "gbk/\xE8\xA1\xA8" "A.bas"},
        {1251, "ru\\\xC0\xE1.bas", "ru/\xD0\x90\xD0\xB1.bas"},
        {1251, "ru\\\xE0\xE1.bas", ""},
        {1251, "ru\\\xC0\xC1.bas", ""},
    };
    for (const auto& c : cases) {
        Code_Page::Set_Active(c.cp);
        EXPECT_EQ(Files::Resolve(c.written, Folder()), *c.found ? Folder() + "/" + c.found : std::string())
            << c.cp << " " << c.written;
    }
}
