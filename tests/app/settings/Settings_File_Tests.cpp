// Settings files: the exact text of the 22 records, round trips, short and damaged files,
// the file handle and the names of settings files.
#include "support/Settings_Fixture.h"
#include "support/Error_Of.h"

#include <QDir>
#include <fstream>

#include "app/settings/Settings_Check.h"
#include "app/settings/Settings_Text.h"
#include "platform/VbError.h"

namespace {

// Every field away from its default and from its neighbours.
Print_Settings_Record Sample_Record()
{
    // Field values are chosen so the writer's text for them can be checked exactly: colours in hex
    // come out in decimal (0x123456 is written as 1193046), option pairs use 0 and -1, and
    // Keyword3 holds a byte above 127 that must pass through unchanged.
    Print_Settings_Record r;
    r.Brack_All_Check = 1; r.Brack_All_Color = 0x123456; r.Brack_All_Width = 5;
    r.Brack_If_Check = 2; r.Brack_If_Color = 255; r.Brack_If_Width = 1;
    r.Brack_Case_Check = 1; r.Brack_Case_Color = 16711680; r.Brack_Case_Width = 3;
    r.Brack_Do_Check = 0; r.Brack_Do_Color = 32768; r.Brack_Do_Width = 2;
    r.Brack_While_Check = 1; r.Brack_While_Color = 65535; r.Brack_While_Width = 4;
    r.Brack_With_Check = 1; r.Brack_With_Color = 7; r.Brack_With_Width = 1;
    r.Brack_ForNext_Check = 0; r.Brack_ForNext_Color = 0xABCDEF; r.Brack_ForNext_Width = 5;
    r.Brack_Indent = 3; r.Use_Spacing = 1; r.Lines_Before = 2;
    // A Font takes a name, a size, four flags and a colour, in the order its written record lists
    // them, so 8.25 and true show up as 8.25 and #TRUE#.
    r.Code_Font = Font("Courier New", 8.25f, true, false, false, false, 1);
    r.Comment_Font = Font("Times New Roman", 12, false, true, false, false, 255);
    r.Procedure_Font = Font("Arial", 9.5f, true, true, true, true, 0xFF0000);
    r.Header_Font = Font("Liberation Sans", 14, false, false, true, false, 0x808080);
    r.Footer_Font = Font("DejaVu Sans", 11, false, false, false, true, 0);
    r.Keyword1 = "Total";
    r.Keyword2 = "My,Key";
    r.Keyword3 = "Caf\xE9";
    r.Keyword1_Font = Font("Arial", 10, true, false, false, false, 0);
    r.Keyword2_Font = Font("Courier New", 13.5f, false, true, true, false, 0x00FF00);
    // An empty name with size 0 checks that the writer still emits a quoted empty text and a bare
    // 0 rather than dropping the items.
    r.Keyword3_Font = Font("", 0, false, false, true, false, 0);
    r.Function_Index = 1;
    // The commas in Project_Name and Client must stay inside quotes to remain one item; the empty
    // Code_Author3 and the blank-edged Code_Author4 check that quoting keeps them exactly.
    r.Project_Name = "Quillet, the project";
    r.Code_Author1 = "Ann";
    r.Code_Author2 = "Bob Smith";
    r.Code_Author3 = "";
    r.Code_Author4 = "  Dee  ";
    r.Client = "ACME, Inc.";
    r.Report_Author = "Eve";
    r.Title_Page = 1;
    r.Portrait = 0; r.Landscape = -1; r.Paper_Letter = 0; r.Paper_Legal = -1;
    r.Print_Monochrome = 0; r.Print_Color = -1; r.Page_Num_Cont = 0; r.Page_Num_Mod = -1;
    r.Margin_Units_Inch = 0; r.Margin_Units_Mil = -1;
    r.Margin_Top = 12.7f; r.Margin_Bottom = 6.35f; r.Margin_Left = 19; r.Margin_Right = 0.25f;
    r.Header_File_Name = 0; r.Header_Current_Sub = 1; r.Header_Date = 0; r.Header_Page = 1;
    r.Footer_File_Name = 1; r.Footer_Current_Sub = 0; r.Footer_Date = 1; r.Footer_Page = 0;
    r.No_Comment = 0; r.Only_Comment = -1; r.Comment_Unchanged = 0; r.Print_Attributes = 1;
    r.Proced_Sep_Line = 0; r.Proced_Sep_Page = -1; r.Proced_Sep_No_Sep = 0;
    r.File_Sep_Line = 0; r.File_Sep_Page = 0; r.File_Sep_No_Sep = -1;
    return r;
}

// Splits only on CRLF and drops any text after the last one, so "a\r\nb" gives just {"a"}, empty
// input gives no lines, and a file whose 22 records each end in CRLF gives exactly 22.
std::vector<std::string> Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
        size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

void Write_File(const std::string& path, const std::string& bytes)
{
    // Binary mode writes the CRLF endings byte for byte, with no line-end translation.
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

} // namespace

// The lines are zero-based, so lines[7] is record 8 (Brack_Indent 3, Use_Spacing 1, Lines_Before
// 2) and lines[21] is record 22, the comment and separator options from No_Comment to
// File_Sep_No_Sep.
TEST(Settings_Text_Format, Sample_Record_Writes_Exact_Records)
{
    auto lines = Lines(Settings_Text::All_Records(Sample_Record()));
    // The count is asserted first so the indexing below never runs past a short vector.
    ASSERT_EQ(lines.size(), 22u);
    EXPECT_EQ(lines[0], "1,1193046,5");
    EXPECT_EQ(lines[1], "2,255,1");
    EXPECT_EQ(lines[7], "3,1,2");
    EXPECT_EQ(lines[8], "\"Courier New\",8.25,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1");
    EXPECT_EQ(lines[10], "\"Arial\",9.5,#TRUE#,#TRUE#,#TRUE#,#TRUE#,16711680");
    EXPECT_EQ(lines[13], "\"Total\",\"My,Key\",\"Caf\xE9\"");
    EXPECT_EQ(lines[16], "\"\",0,#FALSE#,#FALSE#,#TRUE#,#FALSE#,0");
    EXPECT_EQ(lines[17], "1,\"Quillet, the project\",\"Ann\",\"Bob Smith\",\"\",\"  Dee  \",\"ACME, Inc.\",\"Eve\",1");
    EXPECT_EQ(lines[18], "0,-1,0,-1,0,-1,0,-1,0,-1,12.7,6.35,19,0.25");
    EXPECT_EQ(lines[21], "0,-1,0,1,0,-1,0,0,0,-1");
}

// Items end at a comma or a line end. A bare \n also ends a line, a blank line yields no item, and
// the final item is read even without a line end.
TEST(Settings_Text_Format, Reader_Takes_The_Forms_A_Hand_Edited_File_Uses)
{
    // Leading point, blanks, lower-case flags, numeric flags, empty lines between records,
    // text after a closing quote, a comma inside quotes.
    Settings_Text::Item_Reader r(" .5 , 3.,  #true#,0, -1 \r\n\r\n\"ab\"junk,\"c,d\",7\nlast");
    EXPECT_FLOAT_EQ(r.Single(), 0.5f);
    EXPECT_EQ(r.Integer(), 3);
    EXPECT_TRUE(r.Boolean());
    // A numeric flag counts as false when 0 and as true when -1.
    EXPECT_FALSE(r.Boolean());
    EXPECT_TRUE(r.Boolean());
    EXPECT_EQ(r.Text(), "ab");
    EXPECT_EQ(r.Text(), "c,d");
    EXPECT_EQ(r.Long(), 7);
    EXPECT_EQ(r.Text(), "last");
    // A comma at a line's end gives one more, empty, item.
    Settings_Text::Item_Reader trailing("1,\r\n2");
    EXPECT_EQ(trailing.Integer(), 1);
    EXPECT_EQ(trailing.Integer(), 0);
    EXPECT_EQ(trailing.Integer(), 2);
    // By now r has used up "last", so any further read must raise VbError 62.
    try {
        r.Text();
        FAIL() << "reading past the end must fail";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 62);
    }
}

TEST(Settings_Text_Format, Reader_Refuses_Items_That_Do_Not_Fit)
{
    // Each case pairs a bad item with the error number it must raise: text that is not a number
    // gives 13, a value too large for the type gives 6, and a quoted "12" is refused as an Integer
    // even though its contents are digits.
    struct Case { const char* data; int number; int kind; };  // kind 0 Integer, 1 Long, 2 Boolean
    const Case cases[] = {{"abc", 13, 0}, {"40000", 6, 0}, {"\"12\"", 13, 0}, {"99999999999", 6, 1}, {"maybe", 13, 2}};
    for (const Case& c : cases) {
        Settings_Text::Item_Reader r(c.data);
        try {
            if (c.kind == 0) r.Integer();
            else if (c.kind == 1) r.Long();
            else r.Boolean();
            // ADD_FAILURE, unlike FAIL, lets the loop go on to the remaining cases.
            ADD_FAILURE() << c.data << " was accepted";
        } catch (const VbError& e) {
            EXPECT_EQ(e.Number, c.number) << c.data;
        }
    }
    // Integers round half to even.
    Settings_Text::Item_Reader r("2.5,3.5,-2.5");
    EXPECT_EQ(r.Integer(), 2);
    EXPECT_EQ(r.Integer(), 4);
    EXPECT_EQ(r.Integer(), -2);
}

TEST(Settings_Text_Format, A_Double_Quote_In_A_Text_Cannot_Shift_The_Items_After_It)
{
    Print_Settings_Record r = Sample_Record();
    // The writer turns an inner double quote into a single quote and a CRLF inside a text into two
    // spaces, so the file keeps 22 lines and later items keep their places.
    r.Client = "ACME \"Best\", Inc.";
    r.Code_Author1 = "line\r\nbreak";
    std::string text = Settings_Text::All_Records(r);
    EXPECT_EQ(Lines(text).size(), 22u);
    Settings_Text::Item_Reader reader(text);
    Print_Settings_Record back;
    // Read_Record takes records 1 to 22 in order from one shared reader, so a shifted item would
    // show up in the fields checked after Client.
    for (int record = 1; record <= 22; ++record) Settings_Text::Read_Record(reader, back, record);
    EXPECT_EQ(back.Client, "ACME 'Best', Inc.");
    EXPECT_EQ(back.Code_Author1, "line  break");
    EXPECT_EQ(back.Report_Author, r.Report_Author);
    EXPECT_EQ(back.Title_Page, r.Title_Page);
    EXPECT_EQ(back.File_Sep_No_Sep, r.File_Sep_No_Sep);
}

TEST(Settings_File_Names, Last_Three_Letters_Become_Kov_But_Never_Over_The_File_Itself)
{
    // The last three characters are replaced by kov whatever their case. A name already ending in
    // kov, in any case, or a name under three characters gives an empty result.
    EXPECT_EQ(Settings_File_Name("/p/Quillet.vbp"), "/p/Quillet.kov");
    EXPECT_EQ(Settings_File_Name("/p/OLD.MAK"), "/p/OLD.kov");
    EXPECT_EQ(Settings_File_Name("/p/Form1.frm"), "/p/Form1.kov");
    EXPECT_EQ(Settings_File_Name("/p/Quillet.kov"), "");
    EXPECT_EQ(Settings_File_Name("/p/Quillet.KOV"), "");
    EXPECT_EQ(Settings_File_Name("ab"), "");
}

class Settings_Files : public Settings_Fixture {};

TEST_F(Settings_Files, Every_Field_Round_Trips_And_Rewrites_The_Same_Bytes)
{
    // The sample is written, the record is reset to its defaults, and the file is read back. The
    // record must then equal the sample, and writing it again must give the same bytes, so reader
    // and writer agree on each value, such as 8.25.
    Print_Settings() = Sample_Record();
    std::string first = Write_Settings("round.kov");
    Print_Settings() = Print_Settings_Record();
    Read_Settings("round.kov");
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Print_Settings() == Sample_Record());
    EXPECT_EQ(Write_Settings("again.kov"), first);
}

TEST_F(Settings_Files, A_Short_File_Keeps_The_Records_Before_Its_End_And_Defaults_The_Rest)
{
    Print_Settings() = Sample_Record();
    std::string bytes = Write_Settings("short.kov");
    auto lines = Lines(bytes);
    std::string shortened;
    // Only 21 lines are kept, so the file ends right after record 21.
    for (int i = 0; i < 21; ++i) shortened += lines[i] + "\r\n";
    Write_File(Path("short.kov"), shortened);

    // The record-22 fields are set away from both the defaults and the sample, so leftover values
    // could not pass for defaults.
    Print_Settings_Record before;
    before.No_Comment = -1;
    before.Print_Attributes = 2;
    before.File_Sep_Line = -1;
    Print_Settings() = before;
    Settings_File::Open_For_Input(Path("short.kov"));
    w->Do_Input();
    // The reader stopped with the file still open; the caller's close closes it.
    EXPECT_TRUE(Settings_File::Is_Open());
    Settings_File::Close();

    // No error report: the loader names the missing records in its own words.
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    // Unread_From names the first record the file did not supply.
    EXPECT_EQ(Settings().Unread_From, 22);
    // Record 22 takes the system defaults, not the values of the file shown before.
    Print_Settings_Record expected = Sample_Record();
    // Default_Record applies the system defaults to record 22 only. The check on Comment_Unchanged
    // shows that these defaults differ from the sample's 0.
    Settings_Check::Default_Record(expected, 22);
    EXPECT_EQ(expected.Comment_Unchanged, -1);
    EXPECT_TRUE(Print_Settings() == expected);
}

TEST_F(Settings_Files, The_File_Handle_Refuses_A_Second_Open_And_Bad_Names)
{
    Settings_File::Open_For_Output(Path("a.kov"));
    // While a file is open, a second open raises 55.
    EXPECT_EQ(Error_Of([&] { Settings_File::Open_For_Input(Path("a.kov")); }), 55);
    Settings_File::Close();
    Settings_File::Close(); // closing a closed file does nothing
    // An empty name raises 52, a missing file raises 53, and a missing folder raises 76; none of
    // these failures leaves a file open.
    EXPECT_EQ(Error_Of([&] { Settings_File::Open_For_Output(""); }), 52);
    EXPECT_EQ(Error_Of([&] { Settings_File::Open_For_Input(Path("missing.kov")); }), 53);
    EXPECT_EQ(Error_Of([&] { Settings_File::Open_For_Output(Path("no/such/folder/x.kov")); }), 76);
    EXPECT_FALSE(Settings_File::Is_Open());
}

TEST_F(Settings_Files, A_Write_That_Does_Not_Complete_Leaves_The_Old_File_Whole)
{
    Print_Settings() = Sample_Record();
    std::string old = Write_Settings("keep.kov");
    // Opened for writing, then abandoned before the records were written.
    Settings_File::Open_For_Output(Path("keep.kov"));
    Settings_File::Close();
    EXPECT_EQ(Files::Read_Bytes(Path("keep.kov")), old);
    // Nothing but the settings file itself is left in the folder.
    QDir folder(dir.path());
    EXPECT_EQ(folder.entryList(QDir::Files).filter(".kov").size(), 1);
}

TEST_F(Settings_Files, The_Settings_File_Of_A_File_Named_Kov_Is_Never_Written_Over_It)
{
    Print_Settings() = Sample_Record();
    std::string opened = Write_Settings("Opened.kov");
    Print_Settings().Client = "changed";
    try {
        // Settings_File_Name returns an empty name for a .kov file, and opening an empty name
        // raises 52, so the file keeps its bytes even though Client has changed since.
        Settings_File::Open_For_Output(Settings_File_Name(Path("Opened.kov")));
        ADD_FAILURE() << "a settings file name was made for a .kov file";
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 52);
    }
    EXPECT_EQ(Files::Read_Bytes(Path("Opened.kov")), opened);
}

TEST_F(Settings_Files, Writing_Without_An_Open_File_Is_Reported)
{
    // With no file open, Save_File does not throw; it reports one message that carries both the
    // error number and the procedure's name.
    Mod_Main::Save_File();
    auto messages = Messages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("Error 52"), std::string::npos);
    EXPECT_NE(messages[0].find("Mod_Main.Save_File"), std::string::npos);
}

TEST_F(Settings_Files, Load_Default_Without_A_User_Default_Resets_The_Controls_Only)
{
    Print_Settings() = Sample_Record();
    // The current folder is moved to the temp folder before the call, and afterwards it must be
    // the fixture's folder again. In this test no Default file has been written there.
    QDir::setCurrent(QDir::tempPath());
    w->Load_Default();
    EXPECT_TRUE(Messages().empty());
    // The reset writes only the bracket and keyword fields; the rest waits for a capture.
    Print_Settings_Record expected = Sample_Record();
    const auto& s = Print_Settings();
    EXPECT_EQ(s.Client, expected.Client);
    EXPECT_EQ(s.Brack_Indent, expected.Brack_Indent);
    EXPECT_FLOAT_EQ(s.Margin_Top, expected.Margin_Top);
    EXPECT_TRUE(s.Code_Font == expected.Code_Font);
    EXPECT_EQ(s.Landscape, expected.Landscape);
    EXPECT_EQ(s.File_Sep_No_Sep, expected.File_Sep_No_Sep);
    // The reset changed Brack_Do_Width from the sample's 2 to 5 and cleared Keyword1, while fields
    // outside the bracket and keyword groups kept their sample values.
    EXPECT_EQ(s.Brack_Do_Width, 5);
    EXPECT_EQ(s.Keyword1, "");
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "2");
    EXPECT_EQ(Text_Of(w->txtMargin_Top), "0.5");
    EXPECT_TRUE(w->optPortrait->isChecked());
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());
}

TEST_F(Settings_Files, Load_Default_Reads_The_User_Default_Into_Record_And_Controls)
{
    // The stored values differ from the sample in the check and option fields, and the margins are
    // in inch-sized numbers, so the controls show them as plain values such as 0.75.
    Print_Settings_Record stored = Sample_Record();
    stored.Brack_All_Check = 0;
    stored.Brack_If_Check = 1;
    stored.Landscape = 0;
    stored.Portrait = -1;
    stored.Margin_Units_Inch = -1;
    stored.Margin_Units_Mil = 0;
    stored.Margin_Top = 0.5f;
    stored.Margin_Bottom = 0.75f;
    stored.Margin_Left = 1;
    stored.Margin_Right = 0.25f;
    Print_Settings() = stored;
    Write_Settings("Default");
    Print_Settings() = Print_Settings_Record();
    w->Load_Default();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_TRUE(Print_Settings() == stored);
    // After loading, Loading_Settings is back to 0 and the settings file is closed again.
    EXPECT_EQ(w->Loading_Settings, 0);
    EXPECT_EQ(Text_Of(w->txtMargin_Bottom), "0.75");
    EXPECT_EQ(Text_Of(w->txtClient), "ACME, Inc.");
    EXPECT_FALSE(Settings_File::Is_Open());
}

TEST_F(Settings_Files, Load_Default_Falls_Back_To_The_System_Defaults_When_The_File_Cannot_Be_Opened)
{
    Print_Settings() = Sample_Record();
    Write_Settings("Default");
    // With a file already open, Load_Default's own open fails with 55. It must then fall back to
    // the system defaults silently, without reporting the error.
    Settings_File::Open_For_Output(Path("other.kov")); // file number 1 left open by an earlier failure
    w->Load_Default();
    // The file opened above is released here so that later tests start with no open file.
    Settings_File::Close();
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Text_Of(w->txtBrack_Indent), "2");
    EXPECT_EQ(Text_Of(w->txtClient), "");
}
