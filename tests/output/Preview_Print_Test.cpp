// Printing from the preview window: pages chosen there by clicks, in that order, reach the
// paper through its Print button, while the main window waits for the job.
#include "output/Print_Test_Support.h"
#include "platform/Toolbar.h"
#include <QAction>
#include <QTest>

using namespace Print_Test;

namespace {
void Click_Button(frmPrint_Preview& form, const std::string& key)
{
    QTest::mouseClick(form.Toolbar1->widgetForAction(form.Toolbar1->Button(key)->Action), Qt::LeftButton);
}
}

TEST_F(Print_Job, PagesChosenInThePreviewPrintFromItsPrintButtonInTheOrderChosen)
{
    FrmMain& main = Start_Marked();
    frmPrint_Preview& form = Forms::frmPrint_Preview();
    form.show();
    const int pages = frmPrint_Preview::Page_Count();
    ASSERT_GE(pages, 3);
    Click_Button(form, "Last");
    QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(8, 8));
    Click_Button(form, "First");
    Click_Button(form, "Next");
    QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(Listing().Selected_Pages.size(), 2u);

    // The same printer: another one would lay the pages out again and empty the choice.
    const std::string pdf = start_pdf;
    Print_Request answer = Pdf_Answer(pdf);
    answer.Range = Print_Request::Selection;
    dialogs->Print_Answers.push_back(answer);
    bool mainWaited = false;
    On_Page(2, [&] {
        mainWaited = !main.isEnabled() && Listing().Print_Job_Running == -1;
        main.Toolbar1_ButtonClick("preview"); // ignored while the job runs
    });
    Click_Button(form, "Print");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    ASSERT_EQ(dialogs->Print_Requests.size(), 1u);
    EXPECT_TRUE(dialogs->Print_Requests[0].Allow_Selection);
    Expect_Job_Over();
    EXPECT_TRUE(mainWaited);
    EXPECT_TRUE(main.isEnabled());
    EXPECT_EQ(Listing().Print_Job_Running, 0);
    const std::vector<QString> sheets = Sheets_Of(pdf);
    ASSERT_EQ(sheets.size(), 2u);
    EXPECT_EQ(Page_Numbers_On(sheets[0]), std::vector<int>{pages});
    EXPECT_EQ(Page_Numbers_On(sheets[1]), std::vector<int>{2});
}

// Pages chosen in the preview print to another printer of the same page, a PDF file chosen
// in the print dialog with Selection: the pages are not laid out again, the choice stays.
TEST_F(Print_Job, PagesChosenInThePreviewPrintToAPdfFileChosenInTheDialog)
{
    for (const bool landscape : {false, true}) {
        SCOPED_TRACE(landscape ? "landscape" : "portrait");
        FrmMain& main = Start_Marked();
        if (landscape) main.optLandscape->click();
        frmPrint_Preview& form = Forms::frmPrint_Preview();
        form.show();
        const int pages = frmPrint_Preview::Page_Count();
        ASSERT_GE(pages, 4);
        Click_Button(form, "Next");
        QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(8, 8));
        ASSERT_EQ(Listing().Selected_Pages.size(), 1u);
        const std::vector<PageSelect> chosen = Listing().Selected_Pages;

        const std::string pdf = Pdf(landscape ? "chosen-landscape.pdf" : "chosen.pdf");
        Print_Request answer = Pdf_Answer(pdf);
        answer.Range = Print_Request::Selection;
        dialogs->Print_Answers.push_back(answer);
        Click_Button(form, "Print");
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        Expect_Job_Over();
        EXPECT_EQ(Printer().Pdf_Path(), pdf);
        const std::vector<QString> sheets = Sheets_Of(pdf);
        ASSERT_EQ(sheets.size(), 1u);
        // The second page, or in landscape the second sheet (pages 3 and 4).
        EXPECT_EQ(Page_Numbers_On(sheets[0]), landscape ? std::vector<int>({3, 4}) : std::vector<int>{2});
        // The choice stays for the next job.
        ASSERT_EQ(Listing().Selected_Pages.size(), chosen.size());
        EXPECT_EQ(Listing().Selected_Pages[0].SelectPage, chosen[0].SelectPage);
        Forms::Unload_FrmMain();
    }
}
