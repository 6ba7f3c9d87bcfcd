#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Surface.h"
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
