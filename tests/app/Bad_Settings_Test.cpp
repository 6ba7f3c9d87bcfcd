// Settings files that hold values the program cannot use: each such value takes its default
// with one message for the file, every other value is kept, and what the exit writes reads
// back at the next start without a word.
#include "Shell_Fixture.h"
#include "app/settings/Option_Controls.h"
#include <QComboBox>
#include <cctype>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>

using namespace Shell_Test;

namespace {

// A settings file with a distinct, usable value in every record.
const std::vector<std::string> Good_Records = {
    "0,1,3",
    "1,1,3",
    "1,255,1",
    "1,16711680,5",
    "1,32768,5",
    "1,65535,5",
    "1,1,1",
    "3,1,0",
    "\"Courier New\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1",
    "\"Times New Roman\",11,#FALSE#,#TRUE#,#FALSE#,#FALSE#,255",
    "\"Arial\",9,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680",
    "\"Arial\",8.25,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1",
    "\"Arial\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,32768",
    "\"Nib\",\"Sum\",\"\"",
    "\"Courier New\",13,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255",
    "\"Arial\",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,65280",
    "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0",
    "1,\"Ledger Book\",\"Ada\",\"\",\"\",\"\",\"ACME\",\"\",1",
    "-1,0,-1,0,-1,0,-1,0,-1,0,0.75,1,0.3,2",
    "1,0,1,1",
    "0,1,1,0",
    "0,0,-1,1,-1,0,0,0,-1,0",
};

std::string File_Of(const std::vector<std::string>& records)
{
    std::string text;
    for (const std::string& r : records) text += r + "\r\n";
    return text;
}

// One bad record: the line the file holds and the line the exit writes in its place.
struct Bad_Record {
    const char* what;
    int record;
    const char* bad;
    const char* written;
};

const Bad_Record Bad_Records[] = {
    {"empty line in place of a record", 2, "", "1,1,3"},
    {"line of blanks in place of a record", 8, "   ", "2,1,1"},
    {"empty line in place of the title page record", 18, "", "0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0"},
    {"bracket width no sample takes", 3, "1,255,0", "1,255,1"},
    {"bracket colour that is no colour", 4, "1,-7,5", "1,16711680,5"},
    {"check value beyond a check box", 7, "9,1,1", "1,1,1"},
    {"indent beyond its spinner", 8, "5,1,0", "2,1,0"},
    {"blank lines beyond their spinner", 8, "3,1,-2", "3,1,1"},
    {"indent too large for its field", 8, "99999,1,0", "2,1,0"},
    {"face not installed", 9, "\"No Such Face Qq\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1",
     "\"Arial\",12,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1"},
    {"huge code font", 9, "\"Courier New\",1000000,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1",
     "\"Courier New\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1"},
    {"comment font of 999 points", 10, "\"Times New Roman\",999,#FALSE#,#TRUE#,#FALSE#,#FALSE#,255",
     "\"Times New Roman\",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,255"},
    {"font below the dialog's sizes", 11, "\"Arial\",2,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680",
     "\"Arial\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680"},
    {"font size that is no number", 12, "\"Arial\",big,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1",
     "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#TRUE#,1"},
    {"font colour beyond 24 bits", 13, "\"Arial\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,33554432",
     "\"Arial\",14,#FALSE#,#FALSE#,#FALSE#,#FALSE#,1"},
    {"gap in the keywords", 14, "\"\",\"Sum\",\"\"", "\"\",\"\",\"\""},
    {"keyword face not installed", 15, "\"NoSuchFont\",13,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255",
     "\"Arial\",13,#TRUE#,#FALSE#,#FALSE#,#FALSE#,255"},
    {"huge keyword font", 16, "\"Arial\",1000000,#FALSE#,#TRUE#,#FALSE#,#FALSE#,65280",
     "\"Arial\",10,#FALSE#,#TRUE#,#FALSE#,#FALSE#,65280"},
    {"title page check value", 18, "1,\"Ledger Book\",\"Ada\",\"\",\"\",\"\",\"ACME\",\"\",-3",
     "1,\"Ledger Book\",\"Ada\",\"\",\"\",\"\",\"ACME\",\"\",0"},
    {"margins beyond the page", 19, "-1,0,-1,0,-1,0,-1,0,-1,0,1E+20,20,,-1",
     "-1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5"},
    {"one margin beyond its limit", 19, "-1,0,-1,0,-1,0,-1,0,-1,0,0.75,1,0.3,2.5",
     "-1,0,-1,0,-1,0,-1,0,-1,0,0.75,1,0.3,0.5"},
    {"landscape margin beyond 0.75 inch", 19, "0,-1,-1,0,-1,0,-1,0,-1,0,1,0.5,0.3,0.75",
     "0,-1,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.3,0.75"},
    {"millimetres below 6.35", 19, "-1,0,-1,0,-1,0,-1,0,0,-1,13,6,20,50",
     "-1,0,-1,0,-1,0,-1,0,0,-1,13,13,20,50"},
    {"header check value", 20, "1,0,1,4", "1,0,1,1"},
    {"attributes check value", 22, "0,0,-1,3,-1,0,0,0,-1,0", "0,0,-1,0,-1,0,0,0,-1,0"},
};

class Bad_Settings : public Shell_Fixture {
protected:
    // Starts with the sample project and the given settings file, and quits; returns what
    // the exit wrote.
    std::string Start_And_Quit(const std::string& kov)
    {
        Write(In_Program("Quillet.kov"), kov);
        Start();
        Quit();
        return Read(In_Program("Quillet.kov"));
    }
    // The messages that are error reports (an internal failure).
    int Reports() const { return Count_Messages("Please write down this error"); }
};

TEST_F(Bad_Settings, AGoodFileIsShownAndWrittenBackUnchanged)
{
    Ship(true);
    EXPECT_EQ(Start_And_Quit(File_Of(Good_Records)), File_Of(Good_Records));
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(Bad_Settings, EachBadRecordTakesItsDefaultWithOneMessageAndKeepsEveryOtherValue)
{
    for (const Bad_Record& c : Bad_Records) {
        SCOPED_TRACE(c.what);
        SetUp();
        Ship(true);
        std::vector<std::string> records = Good_Records;
        records[size_t(c.record - 1)] = c.bad;
        const std::string written = Start_And_Quit(File_Of(records));

        // One message, naming the record, and no error report.
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_NE(Messages()[0].find("record " + std::to_string(c.record) + " ("), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find("Quillet.kov"), std::string::npos) << Messages()[0];
        EXPECT_EQ(Reports(), 0);

        // The exit writes every good value as it was read and the default in place of the
        // bad one.
        records[size_t(c.record - 1)] = c.written;
        EXPECT_EQ(written, File_Of(records));

        // The next start reads it without a word and writes it back unchanged.
        dialogs->Shown.clear();
        Restart();
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        Quit();
        EXPECT_EQ(Read(In_Program("Quillet.kov")), written);
        TearDown();
    }
}

TEST_F(Bad_Settings, SeveralBadRecordsAreNamedInOneMessage)
{
    Ship(true);
    std::vector<std::string> records = Good_Records;
    records[7] = "5,1,1";
    records[8] = "\"No Such Face Qq\",1000000,#TRUE#,#FALSE#,#FALSE#,#FALSE#,1";
    records[13] = "\"\",\"Sum\",\"Total\"";
    records[18] = "-1,0,-1,0,-1,0,-1,0,-1,0,1E+20,20,,-1";
    Write(In_Program("Quillet.kov"), File_Of(records));
    FrmMain& form = Start();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Tamberlox\tSome settings in Quillet.kov cannot be used on this system or lie beyond their limits; "
              "their default values are used:\n"
              "record 8 (Indent Spacing and blank lines)\n"
              "record 9 (Code Font)\n"
              "record 14 (Keywords Highlighted)\n"
              "record 19 (Page Layout)");

    // The controls show the defaults in place of the bad values and the good values of the
    // same records.
    EXPECT_EQ(form.txtBrack_Indent->text(), "2");
    EXPECT_EQ(form.IndentScroll->value(), 2);
    EXPECT_EQ(form.txtLines_Before->text(), "1");
    EXPECT_EQ(Label_Font(form.lblCode_Font).Name, "Arial");
    EXPECT_FLOAT_EQ(Label_Font(form.lblCode_Font).Size, 10);
    EXPECT_TRUE(Label_Font(form.lblCode_Font).Bold);
    EXPECT_EQ(form.cboKeywords->count(), 0);
    for (QLineEdit* box : {form.txtMargin_Top, form.txtMargin_Bottom, form.txtMargin_Left, form.txtMargin_Right})
        EXPECT_EQ(box->text(), "0.5") << box->objectName().toStdString();
    // Records after the bad ones are shown as well.
    EXPECT_EQ(Label_Font(form.lblFooter_Font).Color, 32768);
    EXPECT_EQ(form.txtProject_Name->text(), "Ledger Book");
    EXPECT_FALSE(form.chkHeader_Current_Sub->isChecked());
    EXPECT_EQ(Check_Value(form.chkPrint_Attributes), 1);
    Quit();

    dialogs->Shown.clear();
    Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

namespace {
// The occurrences of a whole word in a text.
int Word_Count(const std::string& text, const std::string& word)
{
    auto part_of_word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    int n = 0;
    for (size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !part_of_word(text[at - 1]);
        const bool ends = at + word.size() >= text.size() || !part_of_word(text[at + word.size()]);
        if (starts && ends) ++n;
    }
    return n;
}
}

TEST_F(Bad_Settings, AKeywordFaceThatIsNotInstalledIsReplacedOnceAndNoLineIsDropped)
{
    Ship(true);
    std::string kov = Read(In_Program("Quillet.kov"));
    const std::string keywords = "\"\",\"\",\"\"\r\n\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n";
    ASSERT_NE(kov.find(keywords), std::string::npos);
    kov.replace(kov.find(keywords), keywords.size(),
                "\"Dim\",\"\",\"\"\r\n\"NoSuchFont\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680\r\n");
    Write(In_Program("Quillet.kov"), kov);

    FrmMain& form = Start();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("record 15 (font of the first keyword)"), std::string::npos) << Messages()[0];
    EXPECT_EQ(Print_Settings().Keyword1_Font.Name, "Arial");

    form.cmdMark_All_Click();
    std::vector<std::string> modals;
    On_Next_Modal([&](QWidget* modal) { modals.push_back(modal->objectName().toStdString()); });
    form.Toolbar1_ButtonClick("preview");
    // The listing lays every line out, the keyword's among them, without a word.
    EXPECT_EQ(modals, std::vector<std::string>{"frmPrint_Preview"});
    EXPECT_EQ(Messages().size(), 1u) << Messages().back();
    int listed = 0, source = 0;
    for (const std::string& page : Listing().PageArray) listed += Word_Count(page, "Dim");
    for (const char* file : {"modLedger.bas", "frmJournal.frm", "clsEntry.cls", "ctlInkGauge.ctl"})
        source += Word_Count(Read(In_Program(file)), "Dim");
    EXPECT_GT(source, 10);
    EXPECT_EQ(listed, source);

    // The exit writes the replacing face, and the next start reads it without a word.
    Quit();
    EXPECT_NE(Read(In_Program("Quillet.kov")).find("\r\n\"Arial\",10,#TRUE#,#FALSE#,#FALSE#,#FALSE#,16711680\r\n"),
              std::string::npos);
    dialogs->Shown.clear();
    Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
}

TEST_F(Bad_Settings, MarginsBeyondThePageNeverReachThePreview)
{
    Ship(true);
    std::vector<std::string> records = Good_Records;
    records[18] = "-1,0,-1,0,-1,0,-1,0,-1,0,1E+20,20,,-1";
    Write(In_Program("Quillet.kov"), File_Of(records));
    FrmMain& form = Start();
    ASSERT_EQ(Messages().size(), 1u);
    form.cmdMark_All_Click();
    On_Next_Modal([](QWidget*) {});
    form.Toolbar1_ButtonClick("preview");
    // The margin sample and the layout work with the default margins: no error report.
    EXPECT_EQ(Messages().size(), 1u) << Messages().back();
    EXPECT_EQ(Reports(), 0);
    EXPECT_GT(Listing().PageArray.size(), 1u);
    // Half an inch, in millimetres when the printer's paper is metric.
    const float half = Print_Settings().Margin_Units_Inch ? 0.5f : 12.7f;
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Top, half);
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Bottom, half);
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Left, half);
    EXPECT_FLOAT_EQ(Print_Settings().Margin_Right, half);
}

TEST_F(Bad_Settings, MarginsTheUserLeavesAfterAChangeOfOrientationOrUnitReadBackWithoutAWord)
{
    // Portrait, inches: 0.75, 1, 0.3 and 2. Landscape allows 0.75 inch at most.
    Ship(true);
    Write(In_Program("Quillet.kov"), File_Of(Good_Records));
    FrmMain& form = Start();
    Printer().Set_PaperSize(1);   // letter: the sample keeps inches
    form.optLandscape->click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tMargin settings greater than 0.75 inch are not allowed.");
    EXPECT_EQ(form.txtMargin_Bottom->text(), "0.75");
    EXPECT_EQ(form.txtMargin_Right->text(), "0.75");
    EXPECT_EQ(form.txtMargin_Left->text(), "0.3");
    Quit();
    std::vector<std::string> records = Good_Records;
    records[18] = "0,-1,-1,0,-1,0,-1,0,-1,0,0.75,0.75,0.3,0.75";
    EXPECT_EQ(Read(In_Program("Quillet.kov")), File_Of(records));
    dialogs->Shown.clear();
    Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    Quit();

    // Back in portrait, millimetres: 2 inches are 50.80 mm, and the box keeps to the
    // 50 mm it takes.
    Write(In_Program("Quillet.kov"), File_Of(Good_Records));
    dialogs->Shown.clear();
    FrmMain& again = Restart();
    Printer().Set_PaperSize(1);
    again.optMargin_Units_Mil->click();
    EXPECT_EQ(again.txtMargin_Right->text(), "50.00");
    EXPECT_EQ(again.txtMargin_Bottom->text(), "25.40");
    Quit();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    FrmMain& third = Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(third.txtMargin_Right->text(), "50");
}

TEST_F(Bad_Settings, ABadUserDefaultIsMendedTheSameWay)
{
    // No settings file beside the sample project: the user default is loaded.
    Ship(false);
    std::vector<std::string> records = Good_Records;
    records[7] = "7,1,0";
    Write(In_Program("Default"), File_Of(records));
    FrmMain& form = Start();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Some settings in Default"), std::string::npos) << Messages()[0];
    EXPECT_EQ(form.txtBrack_Indent->text(), "2");
    EXPECT_EQ(Label_Font(form.lblCode_Font).Name, "Courier New");
    Quit();
    // The sample's settings file is written from the controls: the user default's good
    // values with the indent mended.
    records[7] = "2,1,0";
    EXPECT_EQ(Read(In_Program("Quillet.kov")), File_Of(records));
}

} // namespace

namespace {

TEST_F(Bad_Settings, LoadingALandscapeFileAfterWideMarginsShowsItsOwnMarginsWithoutAWord)
{
    // Portrait with a 2 inch right margin is open; then a landscape file is opened whose
    // margins keep to the landscape limit. Its orientation is shown before its margins.
    Ship(true);
    Write(In_Program("Quillet.kov"), File_Of(Good_Records));
    FrmMain& form = Start();
    Printer().Set_PaperSize(1);   // letter: the margin sample keeps inches
    ASSERT_EQ(form.txtMargin_Right->text(), "2");
    std::vector<std::string> records = Good_Records;
    records[18] = "0,-1,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.3,0.75";
    // With "All Control Structures" unticked the load clears Loading_Settings early (its
    // handler does), with it ticked it does not.
    for (const char* all : {"0,1,3", "1,1,3"}) {
        SCOPED_TRACE(all);
        records[0] = all;
        Write(In_Temp("other/Other.kov"), File_Of(records));
        form.Load_Settings_File(In_Temp("other/Other.kov"));
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(form.txtMargin_Right->text(), "0.75");
        Write(In_Program("Quillet.kov"), File_Of(Good_Records));
        form.Load_Settings_File(In_Program("Quillet.kov"));
        EXPECT_EQ(form.txtMargin_Right->text(), "2");
    }
}

} // namespace
