// The print job's dialog and bookkeeping: what the dialog offers, what a cancel leaves,
// the abort from the progress window, a change of printer and the range it cuts.
#include "Print_Test_Support.h"
#include <QCoreApplication>
#include <chrono>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <limits>
#include <set>
#include <thread>

using namespace Print_Test;

TEST_F(Print_Job, TheDialogOffersPagesOrSheetsAndSelectionOnlyForChosenPages)
{
    FrmMain& form = Start_Marked();
    Printer().Set_Duplex(3);
    dialogs->Print_Cancels = {true, true, true};
    form.Toolbar1_ButtonClick("print");
    const int pages = Laid_Out_Pages();
    ASSERT_GE(pages, 3);

    form.optLandscape->click();
    form.Toolbar1_ButtonClick("print");
    const int landscape_pages = Laid_Out_Pages();

    Listing().Selected_Pages = {PageSelect{"2"}};
    form.Toolbar1_ButtonClick("print");

    ASSERT_EQ(dialogs->Print_Requests.size(), 3u);
    const Print_Request& portrait = dialogs->Print_Requests[0];
    Expect_Offered_On_Start(portrait, pages);
    EXPECT_EQ(portrait.Orientation, 1);
    EXPECT_EQ(portrait.Duplex, 3);
    const Print_Request& two_up = dialogs->Print_Requests[1];
    EXPECT_EQ(two_up.MaxPage, (landscape_pages + 1) / 2);
    EXPECT_EQ(two_up.ToPage, (landscape_pages + 1) / 2);
    EXPECT_EQ(two_up.Orientation, 2);
    EXPECT_FALSE(two_up.Allow_Selection);
    EXPECT_TRUE(dialogs->Print_Requests[2].Allow_Selection);
    Expect_Job_Over();
}

TEST_F(Print_Job, CancellingTheDialogPrintsNothingAndChangesNothing)
{
    FrmMain& form = Start_Marked();
    Printer().Set_Copies(3);
    Printer().Set_Duplex(2);
    Print_Range().From_Sheet = 2;
    Print_Range().To_Sheet = 2;
    dialogs->Print_Answers.push_back(Pdf_Answer(Pdf("never.pdf")));
    dialogs->Print_Cancels.push_back(true);
    form.Toolbar1_ButtonClick("print");
    EXPECT_EQ(Print_Range().Print_Dialog_Cancelled, -1);
    EXPECT_EQ(Print_Range().From_Sheet, 2);
    EXPECT_EQ(Print_Range().To_Sheet, 2);
    EXPECT_EQ(Printer().Copies(), 3);
    EXPECT_EQ(Printer().Duplex(), 2);
    EXPECT_EQ(Printer().Pdf_Path(), start_pdf);
    Expect_Job_Over();
    EXPECT_TRUE(Messages().empty());
    EXPECT_TRUE(Only_File_In(pdf_folder, ""));
}

TEST_F(Print_Job, AbortFromTheProgressWindowStopsTheJobAndLeavesNoDocument)
{
    struct Case {
        const char* how;
        bool by_key;
    };
    for (Case c : {Case{"button", false}, Case{"key", true}}) {
        SCOPED_TRACE(c.how);
        FrmMain& form = Start_Marked();
        const std::string pdf = Pdf(std::string("aborted-") + c.how + ".pdf");
        Answer_Pdf(pdf);
        std::vector<std::string> labels;
        Abort_At_Page(3, c.by_key, &labels);
        form.Toolbar1_ButtonClick("print");
        ASSERT_GE(Laid_Out_Pages(), 4);
        // Pages 1 to 3 were sent, one after the other, then the user aborted.
        EXPECT_EQ(labels, (std::vector<std::string>{"1", "2", "3"}));
        EXPECT_FALSE(Files::Exists(pdf));
        EXPECT_TRUE(Only_File_In(pdf_folder, ""));
        EXPECT_TRUE(Messages().empty());
        Expect_Job_Over();
        // The abort ends with the job: the next replay is not taken for an aborted one.
        EXPECT_EQ(Listing().Print_Canceled, 0);
        Forms::Unload_FrmMain();
    }
}

TEST_F(Print_Job, AnotherPrinterIsFoundByNameKeepsTheLayoutAndStays)
{
    FrmMain& form = Start_Marked();
    Printer().Set_PaperSize(1);
    Lay_Out();
    Listing().Selected_Pages = {PageSelect{"2"}};
    // The program's printer is a PDF file, which no list of installed printers holds.
    const std::string other = Pdf("other.pdf");
    Answer_Pdf(other);
    dialogs->Print_Answers.back().Copies = 2;
    dialogs->Print_Answers.back().Duplex = 3;
    dialogs->Print_Answers.back().Orientation = 2;
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Printer().Pdf_Path(), other);
    EXPECT_EQ(Printer().Copies(), 2);
    EXPECT_EQ(Printer().Duplex(), 3);
    EXPECT_EQ(Printer().PaperSize(), 1);          // the paper of before the dialog
    EXPECT_EQ(Printer().Orientation(), 1);        // the orientation option decides
    // The same page: not laid out again, the pages chosen in the preview stay chosen.
    ASSERT_EQ(Listing().Selected_Pages.size(), 1u);
    EXPECT_EQ(Listing().Selected_Pages[0].SelectPage, "2");
    Expect_Job_Over();
    EXPECT_EQ(int(Sheets_Of(other).size()), Laid_Out_Pages());
    double w, h;
    ASSERT_TRUE(Pdf_Tools::Page_Size(other, w, h));
    EXPECT_NEAR(w, 612, 1);
    EXPECT_NEAR(h, 792, 1);

    // The next dialog is preset with it.
    dialogs->Print_Cancels.push_back(true);
    form.Toolbar1_ButtonClick("print");
    ASSERT_EQ(dialogs->Print_Requests.size(), 2u);
    EXPECT_EQ(dialogs->Print_Requests[1].DeviceName, other);
    EXPECT_EQ(dialogs->Print_Requests[1].Duplex, 3);
}

// Another printer of the same page prints the pages as they were laid out, also when the
// options changed meanwhile without asking for a new layout: a range reaching their last
// page prints whole, and the pages chosen in the preview print.
TEST_F(Print_Job, AnotherPrinterPrintsThePagesAsTheyWereLaidOut)
{
    FrmMain& form = Start_Marked();
    // Laid out with a page for each procedure: many pages.
    form.optProced_Sep_Page->click();
    Lay_Out();
    const int many = Laid_Out_Pages();
    // Procedures separated by a line again: a new layout would have fewer pages.
    form.optProced_Sep_Line->click();
    Settings().Layout_Changed = 0;
    Answer_Pdf(Pdf("same.pdf"), 2, many);
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(Laid_Out_Pages(), many);
    EXPECT_EQ(Print_Range().From_Sheet, 2);
    EXPECT_EQ(Print_Range().To_Sheet, many);
    Expect_Job_Over();
    const std::vector<QString> sheets = Sheets_Of(Pdf("same.pdf"));
    ASSERT_EQ(int(sheets.size()), many - 1);
    EXPECT_EQ(Page_Numbers_On(sheets.front()), std::vector<int>{2});
    EXPECT_EQ(Page_Numbers_On(sheets.back()), std::vector<int>{many});

    // The chosen pages, in the order chosen, on yet another printer.
    Listing().Selected_Pages = {PageSelect{std::to_string(many)}, PageSelect{"1"}};
    Print_Request chosen = Pdf_Answer(Pdf("chosen.pdf"));
    chosen.Range = Print_Request::Selection;
    dialogs->Print_Answers.push_back(chosen);
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    const std::vector<QString> two = Sheets_Of(Pdf("chosen.pdf"));
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(two[0]), std::vector<int>{many});
    EXPECT_EQ(Page_Numbers_On(two[1]), std::vector<int>{1});
    Expect_Job_Over();
}

// The program's own files in its folder are never replaced by a PDF file, also when one of
// them does not exist yet: the name is refused with a message and nothing is printed.
TEST_F(Print_Job, TheProgramsOwnFilesAreRefusedAsPrintTargets)
{
    FrmMain& form = Start_Marked();
    Write(In_Program("Default"), "the user default\r\n");
    Write(In_Program("LastOpen.fil"), "\"a\",\"b\"\r\n");
    const std::string help = Read(In_Program("TAMBER~1.HLP"));
    struct Case {
        std::string name;
        std::string bytes; // "" for a file that does not exist
    };
    const Case cases[] = {{"Default", "the user default\r\n"}, {"LastOpen.fil", "\"a\",\"b\"\r\n"},
                          {"TAMBER~1.HLP", help}};
    for (const bool missing : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name + (missing ? " (missing)" : ""));
            if (missing) fs::remove(In_Program(c.name));
            dialogs->Shown.clear();
            Answer_Pdf(In_Program(c.name));
            form.Toolbar1_ButtonClick("print");
            ASSERT_EQ(Messages().size(), 1u);
            EXPECT_EQ(Messages()[0], "Tamberlox\tPrinting to " + In_Program(c.name) +
                                         " would replace a file of Tamberlox itself. Choose another name for the PDF "
                                         "file. Nothing was printed.");
            EXPECT_EQ(fs::exists(In_Program(c.name)), !missing);
            if (!missing) {
                EXPECT_EQ(Read(In_Program(c.name)), c.bytes);
            }
            Expect_Job_Over();
        }
    }
    // A PDF file of another name in the program folder prints.
    dialogs->Shown.clear();
    Answer_Pdf(In_Program("Tamberlox.pdf"));
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(int(Sheets_Of(In_Program("Tamberlox.pdf")).size()), Laid_Out_Pages());
}

// A range that starts below the first page or sheet (0, negative, the smallest int) prints
// nothing and says so in plain words; one beyond the last prints nothing; one that reaches
// past the last is cut to it. No internal error, no page number overflows, no file is left.
TEST_F(Print_Job, RangesOutsideTheListingGetAPlainWord)
{
    constexpr int Min = std::numeric_limits<int>::min();
    constexpr int Max = std::numeric_limits<int>::max();
    struct Case {
        int from, to;
        int printed_from; // 0: nothing printed
    };
    const Case cases[] = {{0, 2, 0},     {-1, -1, 0},    {-5, 3, 0}, {Min, 2, 0},
                          {1, Min, 0},   {Min, Min, 0},  {Max, Max, 0}, {2, Max, 2}};
    for (const bool landscape : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE((landscape ? "landscape " : "portrait ") + std::to_string(c.from) + " to " +
                         std::to_string(c.to));
            FrmMain& form = Start_Marked();
            if (landscape) form.optLandscape->click();
            Lay_Out();
            const int pages = Laid_Out_Pages();
            const int sheets = landscape ? (pages + 1) / 2 : pages;
            ASSERT_GE(sheets, 3);
            const std::string unit = landscape ? "sheet" : "page";
            // The program's own printer: nothing is laid out again.
            Print_Request a = Pdf_Answer(start_pdf);
            a.Range = Print_Request::Pages;
            a.FromPage = c.from;
            a.ToPage = c.to;
            dialogs->Print_Answers.push_back(a);
            form.Toolbar1_ButtonClick("print");
            ASSERT_EQ(Messages().size(), 1u);
            std::string expected;
            if (std::min(c.from, c.to) < 1)
                expected = "The " + unit + "s of the listing are numbered from 1 to " + std::to_string(sheets) +
                           ": there is no " + unit + " " + std::to_string(std::min(c.from, c.to)) +
                           ". Nothing was printed.";
            else if (c.printed_from == 0)
                expected = "The listing has only " + std::to_string(sheets) + " " + unit + "s. Nothing was printed.";
            else
                expected = "The listing has only " + std::to_string(sheets) + " " + unit + "s: " + unit + "s " +
                           std::to_string(c.printed_from) + " to " + std::to_string(sheets) + " are printed.";
            EXPECT_EQ(Messages()[0], "Tamberlox\t" + expected);
            Expect_Job_Over();
            if (c.printed_from == 0) {
                EXPECT_FALSE(Files::Exists(start_pdf));
            } else {
                EXPECT_EQ(int(Sheets_Of(start_pdf).size()), sheets - c.printed_from + 1);
                fs::remove(start_pdf);
            }
            EXPECT_TRUE(Only_File_In(Files::Folder_Of(start_pdf), ""));
        }
    }
}

// Pages go by faster than a person reads: the progress window takes every page number at
// once, and whenever it paints, it paints the page shown last. Driven as the job drives it,
// a page every 2 ms for 200 ms with pending events run once between pages, its label is
// painted again and again (every few hundredths of a second), each time with the page being
// sent, and the window on the screen shows the number change.
TEST_F(Print_Job, TheProgressWindowPaintsThePageBeingSentHoweverFastPagesGo)
{
    frmWhile_Printing& window = Forms::frmWhile_Printing();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel* label = window.lblPageNo;

    // The label's text at each of its paints, with the page shown last.
    struct Paint_Watch : QObject {
        QLabel* label;
        int shown = 0;
        std::vector<std::pair<std::string, int>> paints;
        explicit Paint_Watch(QLabel* l) : label(l) { label->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == label && event->type() == QEvent::Paint)
                paints.emplace_back(label->text().toStdString(), shown);
            return false;
        }
    } watch(label);
    // The label as the screen shows it.
    auto on_screen = [&] {
        const QRect at = label->geometry();
        return window.screen()->grabWindow(window.winId(), at.x(), at.y(), at.width(), at.height()).toImage();
    };

    std::vector<QImage> seen;
    for (int p = 1; p <= 100; ++p) {
        watch.shown = p;
        window.Show_Page(p);
        ASSERT_EQ(label->text(), QString::number(p));
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));   // the page drawn
        if (p == 9 || p == 58 || p == 100) seen.push_back(on_screen());
    }

    std::set<std::string> pages;
    for (const auto& [text, shown] : watch.paints) {
        EXPECT_EQ(text, std::to_string(shown));
        pages.insert(text);
    }
    EXPECT_GE(pages.size(), 5u) << watch.paints.size() << " paints";
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_TRUE(seen[0] != seen[1]);
    EXPECT_TRUE(seen[1] != seen[2]);
    EXPECT_TRUE(seen[0] != seen[2]);
    label->removeEventFilter(&watch);
}

// Pages sent far faster than the label's timer (every 20 ms): three hundred, one a
// millisecond, with pending events run after each. The label holds its paints back: about
// one paint for each interval of the timer, never one for each page, and it goes on
// painting while the pages come.
TEST_F(Print_Job, TheProgressWindowPaintsAboutOncePerIntervalOfItsTimer)
{
    frmWhile_Printing& window = Forms::frmWhile_Printing();
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QLabel* label = window.lblPageNo;
    struct Paint_Count : QObject {
        QLabel* label;
        int paints = 0;
        explicit Paint_Count(QLabel* l) : label(l) { label->installEventFilter(this); }
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (watched == label && event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
    } count(label);
    QCoreApplication::processEvents();
    const int before = count.paints;
    const auto start = std::chrono::steady_clock::now();
    int firstHalf = 0;
    for (int p = 1; p <= 300; ++p) {
        window.Show_Page(p);
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        if (p == 150)
            firstHalf = count.paints - before;
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const int paints = count.paints - before;
    const double intervals = ms / 20;
    EXPECT_LE(paints, intervals + 3) << ms << " ms";
    EXPECT_GE(paints, intervals / 4) << ms << " ms";
    // (also in each half of the run)
    EXPECT_GE(firstHalf, 2);
    EXPECT_GE(paints - firstHalf, 2);
    label->removeEventFilter(&count);
}
