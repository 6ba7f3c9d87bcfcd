// What the print job puts on paper: every page with its header and footer and no trailing
// blank page, two pages to a landscape sheet, ranges of pages and sheets, the pages chosen
// in the preview in their order, a failing printer. Printed to PDF files and read back.
#include "Print_Test_Support.h"
#include "support/Small_Disk.h"
#include <QComboBox>
#include <QDialogButtonBox>
#include <QSpinBox>
#include "platform/Qt_Dialogs.h"
#include "settings/Print_Settings.h"
#include <QCheckBox>
#include <set>

using namespace Print_Test;

TEST_F(Print_Job, PortraitPrintsEveryPageWithItsHeaderAndNoTrailingBlankPage)
{
    FrmMain& form = Start_Marked();
    const std::string pdf = Pdf("all.pdf");
    Answer_Pdf(pdf);
    form.Toolbar1_ButtonClick("print");

    const int pages = Laid_Out_Pages();
    ASSERT_GE(pages, 4);
    // The dialog offered pages 1 to n, without Selection, preset with the program's printer.
    ASSERT_EQ(dialogs->Print_Requests.size(), 1u);
    Expect_Offered_On_Start(dialogs->Print_Requests[0], pages);

    EXPECT_TRUE(Messages().empty());
    Expect_Job_Over();
    const std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(int(sheets.size()), pages);
    for (int p = 1; p <= pages; ++p) EXPECT_EQ(Page_Numbers_On(sheets[size_t(p - 1)]), std::vector<int>{p});
    EXPECT_TRUE(sheets[0].contains("frmJournal.frm") || sheets[0].contains("Quillet"));
    // What the listing holds reaches the paper.
    EXPECT_TRUE(All_Text(sheets).contains("Ledger_Add"));
    double w, h;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
    EXPECT_LT(w, h);
    EXPECT_TRUE(Only_File_In(pdf_folder, "all.pdf"));
}

TEST_F(Print_Job, LandscapePutsTwoPagesOnASheetAndALoneLastPageOnTheLeft)
{
    FrmMain& form = Start_Marked();
    form.optLandscape->click();
    Lay_Out();
    // An odd page count shows the lone last page; an even one is made odd by choosing
    // other separations.
    Make_Page_Count_Odd(form);
    const int pages = Laid_Out_Pages();
    ASSERT_EQ(pages % 2, 1) << "the sample gives an even page count with every separation";
    const int sheets_expected = (pages + 1) / 2;

    const std::string pdf = Pdf("landscape.pdf");
    Answer_Pdf(pdf);
    dialogs->Print_Answers.back().Orientation = 1;   // the dialog's orientation does not count
    form.Toolbar1_ButtonClick("print");
    ASSERT_EQ(dialogs->Print_Requests.size(), 1u);
    EXPECT_EQ(dialogs->Print_Requests[0].MaxPage, sheets_expected);
    EXPECT_EQ(dialogs->Print_Requests[0].Orientation, 2);
    Expect_Job_Over();

    const std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(int(sheets.size()), sheets_expected);
    for (int s = 1; s < sheets_expected; ++s)
        EXPECT_EQ(Page_Numbers_On(sheets[size_t(s - 1)]), (std::vector<int>{2 * s - 1, 2 * s})) << "sheet " << s;
    EXPECT_EQ(Page_Numbers_On(sheets.back()), std::vector<int>{pages});
    double w, h;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
    EXPECT_GT(w, h);
    // The lone page stands on the left half.
    EXPECT_LT(Word_X(pdf, sheets_expected, "Page"), w / 2);
}

// With an even page count, printing All fills every sheet: the last one holds the last two
// pages, the next-to-last on the left and the last on the right.
TEST_F(Print_Job, LandscapeWithAnEvenPageCountPrintsTheLastTwoPagesOnTheLastSheet)
{
    FrmMain& form = Start_Marked();
    form.optLandscape->click();
    Lay_Out();
    for (QRadioButton* choice : {form.optFile_Sep_Page, form.optProced_Sep_No_Sep, form.optFile_Sep_No_Sep,
                                 form.optProced_Sep_Page, form.optFile_Sep_Line}) {
        if (Laid_Out_Pages() % 2 == 0)
            break;
        choice->click();
        Lay_Out();
    }
    const int pages = Laid_Out_Pages();
    ASSERT_EQ(pages % 2, 0) << "the sample gives an odd page count with every separation";
    ASSERT_GE(pages, 4);

    const std::string pdf = Pdf("even.pdf");
    Answer_Pdf(pdf);
    form.Toolbar1_ButtonClick("print");
    Expect_Job_Over();
    const std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(int(sheets.size()), pages / 2);
    EXPECT_EQ(Page_Numbers_On(sheets.back()), (std::vector<int>{pages - 1, pages}));
    double w, h;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, w, h));
    const QString last = QString::number(pages);
    const QString html = Pdf_Tools::Run("pdftotext", {"-bbox", "-f", QString::number(pages / 2), "-l",
                                                      QString::number(pages / 2), QString::fromStdString(pdf), "-"});
    // the last page's number stands on the right half
    const auto m = QRegularExpression("<word xMin=\"([0-9.]+)\"[^>]*>" + last + "</word>").match(html);
    ASSERT_TRUE(m.hasMatch());
    EXPECT_GT(m.captured(1).toDouble(), w / 2);
}

TEST_F(Print_Job, ARangeCountsPagesInPortraitAndSheetsInLandscape)
{
    FrmMain& form = Start_Marked();
    std::string pdf = Pdf("range.pdf");
    Answer_Pdf(pdf, 2, 3);
    form.Toolbar1_ButtonClick("print");
    Expect_Job_Over();
    std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), std::vector<int>{2});
    EXPECT_EQ(Page_Numbers_On(sheets[1]), std::vector<int>{3});
    EXPECT_EQ(Print_Range().From_Sheet, 2);
    EXPECT_EQ(Print_Range().To_Sheet, 3);

    // A range whose boxes were edited before All was chosen prints everything.
    Print_Request all = Pdf_Answer(Pdf("all.pdf"));
    all.FromPage = 2;
    all.ToPage = 2;
    all.Range = Print_Request::All;
    dialogs->Print_Answers.push_back(all);
    form.Toolbar1_ButtonClick("print");
    EXPECT_EQ(int(Sheets_Of(Pdf("all.pdf")).size()), Laid_Out_Pages());

    form.optLandscape->click();
    pdf = Pdf("sheet2.pdf");
    Answer_Pdf(pdf, 2, 2);
    form.Toolbar1_ButtonClick("print");
    Expect_Job_Over();
    sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), (std::vector<int>{3, 4}));
}

TEST_F(Print_Job, ChosenPagesPrintInTheOrderChosenAndStayChosen)
{
    FrmMain& form = Start_Marked();
    Lay_Out();
    ASSERT_GE(Laid_Out_Pages(), 5);
    Listing().Selected_Pages = {PageSelect{"5"}, PageSelect{"2"}, PageSelect{"4"}};
    // The printer stays the same (another one would lay the pages out again).
    std::string pdf = start_pdf;
    Print_Request answer = Pdf_Answer(pdf);
    answer.Range = Print_Request::Selection;
    dialogs->Print_Answers.push_back(answer);
    form.Toolbar1_ButtonClick("print");
    ASSERT_EQ(dialogs->Print_Requests.size(), 1u);
    EXPECT_TRUE(dialogs->Print_Requests[0].Allow_Selection);
    Expect_Job_Over();
    std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 3u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), std::vector<int>{5});
    EXPECT_EQ(Page_Numbers_On(sheets[1]), std::vector<int>{2});
    EXPECT_EQ(Page_Numbers_On(sheets[2]), std::vector<int>{4});
    // Still chosen: the next dialog offers Selection again.
    EXPECT_EQ(Listing().Selected_Pages.size(), 3u);
    EXPECT_EQ(Print_Range().Print_Selection, 0);

    // Landscape: a sheet is chosen by its right-hand page; a lone last page by itself.
    form.optLandscape->click();
    Lay_Out();
    Make_Page_Count_Odd(form);
    const int pages = Laid_Out_Pages();
    ASSERT_EQ(pages % 2, 1);
    Listing().Selected_Pages = {PageSelect{std::to_string(pages)}, PageSelect{"4"}};
    Files::Remove(pdf);
    answer = Pdf_Answer(pdf);
    answer.Range = Print_Request::Selection;
    dialogs->Print_Answers.push_back(answer);
    form.Toolbar1_ButtonClick("print");
    Expect_Job_Over();
    sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), std::vector<int>{pages});
    EXPECT_EQ(Page_Numbers_On(sheets[1]), (std::vector<int>{3, 4}));
}

TEST_F(Print_Job, ClosingTheProgressWindowDoesNotAbort)
{
    FrmMain& form = Start_Marked();
    const std::string pdf = Pdf("closed.pdf");
    Answer_Pdf(pdf);
    bool closed = false;
    On_Page(2, [&] {
        Forms::frmWhile_Printing().close();
        closed = true;
    });
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(closed);
    EXPECT_EQ(int(Sheets_Of(pdf).size()), Laid_Out_Pages());
    Expect_Job_Over();
}

TEST_F(Print_Job, AFailingPrinterTellsWhichErrorAndLeavesNothing)
{
    FrmMain& form = Start_Marked();
    // A folder that does not exist: the document cannot begin.
    Answer_Pdf(In_Temp("missing/listing.pdf"));
    form.Toolbar1_ButtonClick("print");
    ASSERT_EQ(Messages().size(), 1u);
    // In plain words, not as an error report.
    EXPECT_EQ(Messages()[0], "Tamberlox\tThe listing could not be printed: The folder " + In_Temp("missing") +
                                 " does not exist. Nothing was printed.");
    Expect_Job_Over();
    EXPECT_FALSE(Printer().Document_Open());

    // A file that cannot be written at the end: a folder of that name is in the way.
    const std::string blocked = In_Temp("out/blocked.pdf");
    fs::create_directories(blocked + "/inside");
    dialogs->Shown.clear();
    Answer_Pdf(blocked);
    form.Toolbar1_ButtonClick("print");
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("The listing could not be printed: Cannot write " + blocked), std::string::npos)
        << Messages()[0];
    EXPECT_EQ(Messages()[0].find("Error"), std::string::npos) << Messages()[0];
    Expect_Job_Over();
    EXPECT_TRUE(Only_File_In(In_Temp("out"), "blocked.pdf"));   // no temporary left

    // The program goes on: the next job prints.
    dialogs->Shown.clear();
    Answer_Pdf(Pdf("after.pdf"));
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(int(Sheets_Of(Pdf("after.pdf")).size()), Laid_Out_Pages());
}

// A disk that fills while the pages are sent: the job ends with one plain word naming the
// reason, not a report for every line drawn after it, and leaves no file behind.
TEST_F(Print_Job, AFullDiskEndsTheJobWithOnePlainWord)
{
    Small_Disk disk(512);
    SMALL_DISK_OR_SKIP(disk);
    // A module of many pages of text that packs poorly: the file outgrows what is kept in
    // memory while pages are still drawn, so the disk is found full in the middle of the job.
    const std::string folder = In_Temp("long");
    std::string module = "Attribute VB_Name = \"Long\"\r\n";
    unsigned seed = 1;
    for (int i = 1; i <= 2000; ++i) {
        module += "Public Sub P" + std::to_string(i) + "()\r\n";
        for (int line = 0; line < 8; ++line) {
            module += "    s = \"";
            for (int c = 0; c < 70; ++c) {
                seed = seed * 1103515245u + 12345u;
                module += char('a' + (seed >> 16) % 26);
            }
            module += "\"\r\n";
        }
        module += "End Sub\r\n";
    }
    Write(folder + "/Long.bas", module);
    Write(folder + "/Long.kov", Read(Shipped_Folder() + "/Quillet.kov"));
    Write(In_Program("LastOpen.fil"), Last_Open_Record(folder + "/Long.bas", folder));
    FrmMain& form = Start();
    form.cmdMark_All_Click();
    dialogs->Shown.clear();

    disk.Fill(0);
    const std::string pdf = disk.In("listing.pdf");
    Answer_Pdf(pdf);
    // The pages the progress window shows while the job runs (it never shows page 0).
    std::vector<std::string> shown;
    On_Page(0, [] {}, &shown);
    form.Toolbar1_ButtonClick("print");
    watcher.reset();
    ASSERT_GE(Laid_Out_Pages(), 300);
    // The full disk is found between pages, long before the last page: the job sends no page
    // after it.
    ASSERT_FALSE(shown.empty());
    int last_shown = 0;
    for (const std::string& page : shown) last_shown = std::max(last_shown, std::atoi(page.c_str()));
    EXPECT_LT(last_shown, Laid_Out_Pages() / 2) << "the job went on to page " << last_shown << " of "
                                                << Laid_Out_Pages();
    ASSERT_EQ(Messages().size(), 1u) << Messages().size() << " boxes, the first: " << Messages().front();
    EXPECT_EQ(Messages()[0], "Tamberlox\tThe listing could not be printed: Cannot write " + pdf +
                                 ": No space left on device. Nothing was printed.");
    Expect_Job_Over();
    EXPECT_FALSE(Files::Exists(pdf));
    EXPECT_TRUE(Only_File_In(disk.Path(), ".filler-0"));   // no temporary left
}

TEST_F(Print_Job, F6PrintsAsThePrintButtonDoes)
{
    FrmMain& form = Start_Marked();
    const std::string pdf = Pdf("f6.pdf");
    Answer_Pdf(pdf);
    form.TreeView1->Widget()->setFocus();
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F6, Qt::NoModifier);
    QApplication::sendEvent(form.TreeView1->Widget(), &press);
    EXPECT_EQ(int(Sheets_Of(pdf).size()), Laid_Out_Pages());
    Expect_Job_Over();
}

TEST_F(Print_Job, PrintingFromThePreviewAtAnotherZoomPrintsAtFullSize)
{
    FrmMain& form = Start_Marked();
    const std::string plain = Pdf("plain.pdf");
    Answer_Pdf(plain);
    form.Toolbar1_ButtonClick("print");
    ASSERT_EQ(int(Sheets_Of(plain).size()), Laid_Out_Pages());

    // The preview at 50 percent, then its Print button, on the same printer.
    frmPrint_Preview& preview = Forms::frmPrint_Preview();
    preview.cboMagnify->setCurrentIndex(preview.cboMagnify->findText("50%"));
    ASSERT_EQ(Listing().Zoom, 0.5);
    const std::string zoomed = Pdf("zoomed.pdf");
    dialogs->Print_Answers.push_back(Pdf_Answer(plain));
    preview.Toolbar1_ButtonClick("Print");
    QApplication::processEvents();
    ASSERT_TRUE(Files::Exists(plain));
    fs::rename(plain, zoomed);
    Expect_Job_Over();
    EXPECT_TRUE(Messages().empty());

    // Every word stands where it stood: same pages, same places.
    dialogs->Print_Answers.push_back(Pdf_Answer(plain));
    form.Toolbar1_ButtonClick("print");
    auto boxes = [](const std::string& pdf) {
        return Pdf_Tools::Run("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"})
            .remove(QRegularExpression("<title>[^<]*</title>|<meta[^>]*>"));
    };
    const QString expected = boxes(plain);
    ASSERT_TRUE(expected.contains("Ledger_Add"));
    EXPECT_EQ(boxes(zoomed), expected);
}

TEST_F(Print_Job, TheRealPrintDialogChoosesAFileAndARange)
{
    FrmMain& form = Start_Marked();
    Install_Dialogs(Make_Qt_Dialogs());
    const std::string pdf = Pdf("dialog.pdf");
    bool seen = false;
    On_Next_Modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<Print_Setup_Dialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        seen = true;
        // Preset with the program's printer, a PDF file, and every page.
        EXPECT_EQ(dialog->PrinterBox->currentText(), Print_Setup_Dialog::Pdf_Choice());
        EXPECT_EQ(dialog->PdfFile->text().toStdString(), start_pdf);
        EXPECT_EQ(dialog->ToBox->value(), Laid_Out_Pages());
        EXPECT_FALSE(dialog->RangeSelection->isEnabled());
        // The orientation shows the Page Layout tab's choice and is not offered here.
        EXPECT_TRUE(dialog->Portrait->isChecked());
        EXPECT_FALSE(dialog->Portrait->isEnabled());
        EXPECT_FALSE(dialog->Landscape->isEnabled());
        dialog->PdfFile->setText(QString::fromStdString(pdf));
        dialog->FromBox->setValue(2);
        dialog->ToBox->setValue(3);
        EXPECT_TRUE(dialog->RangePages->isChecked());
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(seen);
    Expect_Job_Over();
    const std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), std::vector<int>{2});
    EXPECT_EQ(Page_Numbers_On(sheets[1]), std::vector<int>{3});
    EXPECT_EQ(Printer().Pdf_Path(), pdf);
    Install_Scripted_Dialogs();
}

// The Monochrome choice prints the whole listing black: comments, procedure lines, a
// keyword, headers, brackets and the title page and index, whatever their colours; Color
// keeps them. Read back from the PDF's colour operators.
TEST_F(Print_Job, MonochromePrintsEveryColourBlackAndColorKeepsThem)
{
    for (const bool mono : {true, false}) {
        SCOPED_TRACE(mono ? "monochrome" : "color");
        FrmMain& form = Start_Marked();
        form.chkTitle_Page->click();
        form.chkFunction_Index->click();
        Print_Settings().Keyword1 = "Dim";
        Print_Settings().Keyword1_Font = Print_Settings().Comment_Font;
        Print_Settings().Keyword1_Font.Color = 0x00A5FF; // orange
        (mono ? form.optMonochrome : form.optColor)->click();
        ASSERT_EQ(Printer().ColorMode(), mono ? 1 : 2);
        const std::string pdf = Pdf(mono ? "mono.pdf" : "color.pdf");
        Answer_Pdf(pdf);
        form.Toolbar1_ButtonClick("print");
        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        const std::set<std::string> ops = Pdf_Tools::Colour_Operators(pdf);
        if (mono) {
            for (const std::string& op : ops)
                EXPECT_TRUE(op == "0 g" || op == "0 G" || op == "1 g" || op == "1 G") << op;
        } else {
            // The comments' red and the procedure lines' blue reach the paper.
            EXPECT_TRUE(ops.count("1 0 0 rg")) << ops.size();
            EXPECT_TRUE(ops.count("0 0 1 rg")) << ops.size();
        }
        EXPECT_TRUE(Pdf_Tools::Text(pdf).contains("Ledger_Add"));
    }
}

// A keyword in a font far larger than the font system sets (1,000,000 points) prints: the
// job ends with its file and no other, and no error is shown.
TEST_F(Print_Job, AKeywordInAHugeFontPrintsWithoutFailing)
{
    FrmMain& form = Start_Marked();
    Print_Settings().Keyword1 = "Dim";
    Print_Settings().Keyword1_Font = Print_Settings().Code_Font;
    Print_Settings().Keyword1_Font.Size = 1000000;
    Settings().Layout_Changed = -1;
    const std::string pdf = Pdf("huge.pdf");
    Answer_Pdf(pdf);
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    Expect_Job_Over();
    ASSERT_TRUE(Files::Exists(pdf));
    EXPECT_GE(Pdf_Tools::Pages(pdf), 1);
    EXPECT_TRUE(Pdf_Tools::Text(pdf).contains("Ledger_Add"));
    EXPECT_TRUE(Only_File_In(pdf_folder, "huge.pdf"));
}
