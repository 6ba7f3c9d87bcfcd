// The preview window: paper, zoom, paging portrait and two-up, choosing pages, every key,
// the picture's place, scroll bars and shadow, and the Preview command that opens it.
// Keys and clicks are sent as events to the focused control, as a user's would be.
#include "app/Shell_Fixture.h"
#include "app/Shell_Windows.h"
#include "output/Print_Job.h"
#include "output/Print_Job_Guard.h"
#include "output/frmPrint_Preview.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"
#include "platform/VbStrings.h"
#include <QAction>
#include <QComboBox>
#include <QProgressBar>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using namespace Shell_Test;

namespace {

// Stored pages that the replay can read: a line of code each, closed by the page number.
std::vector<std::string> Pages(int count)
{
    // Builds count + 1 entries, the first one empty, so entry p carries page p. For example,
    // Pages(2) gives three strings, and the last one ends in "=2". Later checks that name page
    // numbers, such as Shown_Pages {3, 4}, line up with these indexes.
    std::vector<std::string> pages(1);
    for (int p = 1; p <= count; ++p)
        pages.push_back("~|x = " + std::to_string(p) + "~~=" + std::to_string(p));
    return pages;
}

// Collects each chosen page's SelectPage string in the order Selected_Pages holds them. That order
// is the order of choosing, so a later choice of page 1 after page 3 reads {"3", "1"}.
std::vector<std::string> Chosen()
{
    std::vector<std::string> out;
    for (const PageSelect& p : Listing().Selected_Pages) out.push_back(p.SelectPage);
    return out;
}

} // namespace

// Each test starts from the main window with everything marked, the recorded dialogs emptied, and
// paper code 1. The paper table expects that code to give 12240 by 15840 twips in portrait.
class Preview : public Shell_Fixture {
protected:
    // Set in SetUp from Start(), so every test body can use it without a null check.
    FrmMain* main = nullptr;

    void SetUp() override
    {
        Shell_Fixture::SetUp();
        Ship(true);
        main = &Start();
        main->cmdMark_All_Click();
        // Emptied here so that Count_Shown sees only dialogs the test body itself causes, not any
        // from start-up.
        dialogs->Shown.clear();
        // Every size and scroll figure checked below rests on this paper. Tests that need another
        // paper set it themselves.
        Printer().Set_PaperSize(1);
    }

    void TearDown() override
    {
        // Unloads the preview that a test left open. Pending deleteLater deletions are then run,
        // so no preview object reaches the base fixture's tear down.
        Forms::Unload_frmPrint_Preview();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Shell_Fixture::TearDown();
    }

    // Orientation as the user sets it on the Page Layout tab.
    void Set_Two_Up(bool twoUp)
    {
        // Sets both the radio buttons on the main window and the stored settings. The settings use
        // -1 for the chosen option and 0 for the other. Landscape is what puts two pages on a
        // sheet in the paging checks.
        if (twoUp)
            main->optLandscape->setChecked(true);
        else
            main->optPortrait->setChecked(true);
        // The two settings are always opposite, e.g. two-up gives Landscape -1 and Portrait 0.
        Print_Settings().Landscape = twoUp ? -1 : 0;
        Print_Settings().Portrait = twoUp ? 0 : -1;
    }

    // Opens the preview on stored pages of an earlier layout (no layout runs), shown and
    // active so that keys reach its focused control.
    frmPrint_Preview& Open_On(int pages, bool twoUp)
    {
        Set_Two_Up(twoUp);
        // With Layout_Changed at 0 the preview shows these stored pages as they are. With -1, as
        // in later tests, opening lays the sample project out anew and resets the flag to 0.
        Listing().PageArray = Pages(pages);
        Settings().Layout_Changed = 0;
        return Open();
    }

    frmPrint_Preview& Open()
    {
        // Creates the preview if it is not loaded, or returns the loaded one, and shows it.
        frmPrint_Preview& form = Forms::frmPrint_Preview();
        form.show();
        form.activateWindow();
        (void)QTest::qWaitForWindowActive(&form, 1000);
        form.Picture1_View->setFocus();
        return form;
    }

    // Uses the application's focus widget when it lies in the preview. Otherwise it uses the
    // widget the preview last focused, and at last the preview itself. This way a key still lands
    // in the preview when another window is active.
    static QWidget* Focused(frmPrint_Preview& form)
    {
        QWidget* w = QApplication::focusWidget();
        if (!w || w->window() != &form) w = form.focusWidget();
        return w ? w : &form;
    }

    static void Key(frmPrint_Preview& form, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // keyClick sends a press and a release with the given modifiers, so each call is one key
        // stroke.
        QTest::keyClick(Focused(form), key, mods);
    }

    static void Click(frmPrint_Preview& form, const std::string& button)
    {
        QAction* action = form.Toolbar1->Button(button)->Action;
        QTest::mouseClick(form.Toolbar1->widgetForAction(action), Qt::LeftButton);
    }

    static std::string Buttons(frmPrint_Preview& form)
    {
        // One character per button, in the order First, Previous, Next, Last: "1" when enabled.
        // For example "0011" is the first sheet of several, and "0000" means paging is impossible
        // either way.
        std::string out;
        for (const char* key : {"First", "Previous", "Next", "Last"})
            out += form.Toolbar1->Enabled(key) ? "1" : "0";
        return out;
    }

    // Page numbers currently drawn: one in portrait, up to two on a two-up sheet, none without
    // pages.
    static std::vector<int> Shown(frmPrint_Preview& form) { return form.Shown_Pages; }
};

// ---- Paper and zoom ------------------------------------------------------------------------

TEST_F(Preview, PaperTableGivesExactTwipsForEachPaperAndOrientation)
{
    struct Case {
        int code;
        bool landscape;
        double width, height;
    };
    // Each case is a paper code, its orientation and the expected twips. Codes 1, 2 and 18 share
    // one size, and 9 and 10 share another. Landscape swaps width and height.
    const Case cases[] = {
        {1, false, 12240, 15840},      {1, true, 15840, 12240},      {2, false, 12240, 15840},
        {18, false, 12240, 15840},     {5, false, 12240, 20160},     {5, true, 20160, 12240},
        {9, false, 11907, 16839.9},    {9, true, 16839.9, 11907},    {10, false, 11907, 16839.9},
        {12, false, 14175, 20071.8},   {12, true, 20071.8, 14175},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("paper " + std::to_string(c.code) + (c.landscape ? " landscape" : " portrait"));
        Printer().Set_PaperSize(c.code);
        Set_Two_Up(c.landscape);
        // Fresh stored pages and a clear layout flag for each case, so building the form does not
        // lay the listing out.
        Listing().PageArray = Pages(3);
        Settings().Layout_Changed = 0;
        frmPrint_Preview& form = Forms::frmPrint_Preview();
        // Orientation reads 2 for landscape and 1 for portrait.
        EXPECT_EQ(Printer().Orientation(), c.landscape ? 2 : 1);
        EXPECT_EQ(form.Paper_Unsupported, 0);
        EXPECT_DOUBLE_EQ(form.Paper_Width_Twips, c.width);
        EXPECT_DOUBLE_EQ(form.Paper_Height_Twips, c.height);
        // The gaps are half of what the paper has outside the printable area.
        EXPECT_NEAR(Listing().Gap_Left_Right, (c.width - Printer().ScaleWidth()) / 2, 1e-6);
        EXPECT_NEAR(Listing().Gap_Top_Bottom, (c.height - Printer().ScaleHeight()) / 2, 1e-6);
        // At 100 percent the picture is the printable area, pixel for 15 twips.
        EXPECT_EQ(form.cboMagnify->currentText(), "100%");
        EXPECT_EQ(Listing().Zoom, 1);
        EXPECT_EQ(Listing().Indent_Unit, 150);
        EXPECT_EQ(form.Picture1_View->width(), Px(Printer().ScaleWidth()));
        EXPECT_EQ(form.Picture1_View->height(), Px(Printer().ScaleHeight()));
        // Two-up shows the first sheet, pages 1 and 2, at once.
        EXPECT_EQ(Shown(form), c.landscape ? (std::vector<int>{1, 2}) : (std::vector<int>{1}));
        // Unloaded in each case so the next paper builds the form and its sizes anew.
        Forms::Unload_frmPrint_Preview();
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Preview, OtherPaperIsRefusedAndNoPagesOfAnEarlierLayoutAreShownOrPrinted)
{
    // Stored pages and a choice exist before the refused paper, so the check below shows that both
    // are dropped.
    Listing().PageArray = Pages(4);
    Listing().Selected_Pages = {PageSelect{"2"}};
    Settings().Layout_Changed = 0;
    Printer().Set_PaperSize(8); // A3
    // On the refused paper the preview command shows the message and unloads the form. It also
    // clears pages and choice, and marks the layout as changed (-1) so the next preview lays out
    // again.
    main->Toolbar1_ButtonClick("preview");
    EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tYou are only allowed to select letter or legal sized paper."});
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());   // never shown, unloaded
    EXPECT_TRUE(Listing().PageArray.empty());
    EXPECT_TRUE(Listing().Selected_Pages.empty());
    EXPECT_EQ(Settings().Layout_Changed, -1);

    // Printing on that paper stops in the same way, before the print dialog.
    dialogs->Shown.clear();
    // The print command stops at the same paper check: no print dialog, no progress window, and
    // To_Printer stays 0.
    main->Toolbar1_ButtonClick("print");
    EXPECT_EQ(Count_Shown("print"), 0);
    EXPECT_EQ(Count_Messages("only allowed to select letter or legal"), 1);
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
    EXPECT_FALSE(Forms::frmWhile_Printing_Exists());
    EXPECT_EQ(Listing().To_Printer, 0);

    // Back on letter paper the listing is laid out anew.
    Printer().Set_PaperSize(1);
    // Building the form on letter paper with the flag still -1 lays the listing out and resets the
    // flag to 0.
    frmPrint_Preview& form = Forms::frmPrint_Preview();
    EXPECT_EQ(form.Paper_Unsupported, 0);
    EXPECT_EQ(Settings().Layout_Changed, 0);
    EXPECT_GT(frmPrint_Preview::Page_Count(), 0);
}

TEST_F(Preview, StartingOutputOnThePrinterOpensItsDocumentAndLeavesZoomAndPictureAlone)
{
    frmPrint_Preview& form = Open_On(2, false);
    // Index 1 is 50 percent. The checks show that starting the document keeps this zoom and the
    // picture's size.
    form.cboMagnify->setCurrentIndex(1);
    const QSize picture = form.Picture1_View->size();
    Printer().Use_Pdf(In_Temp("start.pdf"));
    // Called directly, with no print dialog, so To_Printer turns -1 and the printer's document is
    // open.
    form.PrintStartDoc(1);
    EXPECT_EQ(Listing().To_Printer, -1);
    EXPECT_TRUE(Printer().Document_Open());
    EXPECT_EQ(Listing().Zoom, 0.5);
    EXPECT_EQ(Listing().Indent_Unit, 75);
    EXPECT_EQ(form.Picture1_View->size(), picture);
    // The test closes the document and resets the flag itself, since no print job ran to do it.
    Printer().KillDoc();
    Listing().To_Printer = 0;
}

TEST_F(Preview, ZoomChangesSizeThePictureAndReplayWithoutLayingOutAgain)
{
    frmPrint_Preview& form = Open_On(5, false);
    const double sw = Printer().ScaleWidth(), sh = Printer().ScaleHeight();
    Click(form, "Next");
    Click(form, "Next");
    ASSERT_EQ(Listing().Current_Page, 3);
    // Pages now out of date must still not be laid out by a zoom change.
    Settings().Layout_Changed = -1;
    const auto pages = Listing().PageArray;

    struct Case {
        int index;
        double zoom;
        int shadow;
    };
    // Combo index, zoom factor and shadow offset in pixels: 0.25 gives 2, 0.5 gives 5, 0.75 gives
    // 8, 1 gives 10.
    for (const Case& c : {Case{0, 0.25, 2}, Case{1, 0.5, 5}, Case{2, 0.75, 8}, Case{3, 1.0, 10}}) {
        SCOPED_TRACE(c.zoom);
        // Sets 75 percent first, so that the move to 100 percent is a real change of index; a
        // combo box emits no change signal for an index it already has.
        if (c.index == 3) form.cboMagnify->setCurrentIndex(2); // from 75% up to 100% below
        // The zoom is chosen with focus on the combo, as a user would.
        form.cboMagnify->setFocus();
        form.cboMagnify->setCurrentIndex(c.index);
        EXPECT_EQ(Listing().Zoom, c.zoom);
        // For example, 0.5 gives 75 and 0.25 gives 37.5.
        EXPECT_EQ(Listing().Indent_Unit, 150 * c.zoom);
        const double w = c.zoom == 1 ? sw : c.zoom * sw + c.zoom * 1500;
        EXPECT_EQ(form.Picture1_View->width(), Px(w));
        EXPECT_EQ(form.Picture1_View->height(), Px(c.zoom * sh));
        EXPECT_EQ(Shown(form), std::vector<int>{3});
        EXPECT_EQ(Listing().Current_Page, 3);
        // The shadow lies `shadow` pixels below and right of the picture.
        ASSERT_EQ(form.Drawing.size(), 1u);
        EXPECT_EQ(form.Drawing[0].Left, form.Picture1_View->x() + c.shadow);
        EXPECT_EQ(form.Drawing[0].Top, form.Picture1_View->y() + c.shadow);
        EXPECT_EQ(form.Drawing[0].Right - form.Drawing[0].Left, form.Picture1_View->width() - 1);
        EXPECT_EQ(form.Drawing[0].Color, 0x808080);
    }
    // The stored pages and the out-of-date flag are both unchanged after four zoom changes.
    EXPECT_EQ(Listing().PageArray, pages);
    EXPECT_EQ(Settings().Layout_Changed, -1);
}

TEST_F(Preview, ZoomOnTheLoneLastPageOfATwoUpListingRedrawsItAlone)
{
    // Five pages two-up: sheets {1, 2}, {3, 4} and the lone page 5.
    frmPrint_Preview& form = Open_On(5, true);
    Click(form, "Last");
    ASSERT_EQ(Shown(form), std::vector<int>{5});
    form.cboMagnify->setCurrentIndex(1);
    // The zoom change redraws page 5 alone and keeps it current.
    EXPECT_EQ(Shown(form), std::vector<int>{5});
    EXPECT_EQ(Listing().Current_Page, 5);
    Click(form, "Previous");
    form.cboMagnify->setCurrentIndex(0);
    EXPECT_EQ(Shown(form), (std::vector<int>{3, 4}));
    // On a full sheet Current_Page is its right-hand page: sheet {3, 4} gives 4.
    EXPECT_EQ(Listing().Current_Page, 4);
}

// ---- Paging --------------------------------------------------------------------------------

TEST_F(Preview, PortraitPagingByButtonsStopsAtBothEnds)
{
    frmPrint_Preview& form = Open_On(5, false);
    EXPECT_EQ(Shown(form), std::vector<int>{1});
    EXPECT_EQ(Buttons(form), "0011");
    // Previous is disabled on page 1, so the click reaches a disabled widget and the page stays.
    Click(form, "Previous"); // disabled: nothing happens
    EXPECT_EQ(Shown(form), std::vector<int>{1});
    Click(form, "Next");
    EXPECT_EQ(Shown(form), std::vector<int>{2});
    EXPECT_EQ(Buttons(form), "1111");
    Click(form, "Last");
    EXPECT_EQ(Shown(form), std::vector<int>{5});
    EXPECT_EQ(Listing().Current_Page, 5);
    EXPECT_EQ(Buttons(form), "1100");
    // Next is disabled on the last page, so page 5 stays.
    Click(form, "Next");
    EXPECT_EQ(Shown(form), std::vector<int>{5});
    Click(form, "Previous");
    EXPECT_EQ(Shown(form), std::vector<int>{4});
    EXPECT_EQ(Buttons(form), "1111");
    Click(form, "First");
    EXPECT_EQ(Shown(form), std::vector<int>{1});
    EXPECT_EQ(Buttons(form), "0011");
    // Paging back from page 2 to 1 disables First and Previous.
    Click(form, "Next");
    Click(form, "Previous");
    EXPECT_EQ(Listing().Current_Page, 1);
    EXPECT_EQ(Buttons(form), "0011");
}

TEST_F(Preview, TwoUpPagingMovesByWholeSheetsWithOddAndEvenPageCounts)
{
    // A button press, the pages shown after it, Current_Page after it, and the Buttons string
    // after it.
    struct Step {
        const char* button;
        std::vector<int> shown;
        int current;
        const char* buttons;
    };
    struct Case {
        int pages;
        std::vector<int> atLoad;
        int loadCurrent;
        const char* loadButtons;
        std::vector<Step> steps;
    };
    // Five pages end on a lone page, six end on a full sheet. One and two pages fit on one sheet,
    // so every paging button is off ("0000"). Three pages give sheet {1, 2} then the lone page 3.
    const Case cases[] = {
        {5, {1, 2}, 2, "0011",
         {{"Next", {3, 4}, 4, "1111"},
          {"Next", {5}, 5, "1100"},
          {"Previous", {3, 4}, 4, "1111"},
          {"Last", {5}, 5, "1100"},
          {"First", {1, 2}, 2, "0011"},
          {"Next", {3, 4}, 4, "1111"},
          {"Previous", {1, 2}, 2, "0011"}}},
        {6, {1, 2}, 2, "0011",
         {{"Last", {5, 6}, 6, "1100"},
          {"Previous", {3, 4}, 4, "1111"},
          {"Next", {5, 6}, 6, "1100"},
          {"First", {1, 2}, 2, "0011"}}},
        {1, {1}, 1, "0000", {}},
        {2, {1, 2}, 2, "0000", {}},
        {3, {1, 2}, 2, "0011", {{"Next", {3}, 3, "1100"}, {"Previous", {1, 2}, 2, "0011"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.pages) + " pages");
        frmPrint_Preview& form = Open_On(c.pages, true);
        EXPECT_EQ(Shown(form), c.atLoad);
        EXPECT_EQ(Listing().Current_Page, c.loadCurrent);
        EXPECT_EQ(Buttons(form), c.loadButtons);
        for (const Step& s : c.steps) {
            SCOPED_TRACE(s.button);
            Click(form, s.button);
            EXPECT_EQ(Shown(form), s.shown);
            EXPECT_EQ(Listing().Current_Page, s.current);
            EXPECT_EQ(Buttons(form), s.buttons);
        }
        // Unloaded in each case so the next page count opens a new form.
        Forms::Unload_frmPrint_Preview();
    }
}

// ---- Keys ----------------------------------------------------------------------------------

TEST_F(Preview, PagingKeysActOnlyWhenTheirButtonIsEnabledAndBeepOtherwise)
{
    frmPrint_Preview& form = Open_On(4, false);
    // Beeps are counted from here. Each refused key must raise the count by exactly one, and each
    // accepted key must leave it.
    int beeps = Screen::Beep_Count();
    // On page 1, F4 and Ctrl+Home (First) and F3 and Ctrl+Page Up (Previous) are all refused,
    // giving four beeps and no page change.
    Key(form, Qt::Key_F4); // First on the first page
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    Key(form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    Key(form, Qt::Key_F3);
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    Key(form, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    EXPECT_EQ(Shown(form), std::vector<int>{1});

    // F2 and Ctrl+Page Down step forward one page, and F5 jumps to the last, here page 4.
    Key(form, Qt::Key_F2);
    EXPECT_EQ(Shown(form), std::vector<int>{2});
    Key(form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Shown(form), std::vector<int>{3});
    Key(form, Qt::Key_F5);
    EXPECT_EQ(Shown(form), std::vector<int>{4});
    // On the last page, F2 (Next) and Ctrl+End (Last) are refused with a beep each.
    Key(form, Qt::Key_F2);
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    Key(form, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    Key(form, Qt::Key_F3);
    EXPECT_EQ(Shown(form), std::vector<int>{3});
    Key(form, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(Shown(form), std::vector<int>{2});
    Key(form, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(Shown(form), std::vector<int>{4});
    Key(form, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(Shown(form), std::vector<int>{1});
    // F5 then F4 go to page 4 and back to 1; both are allowed, so no beep is added.
    Key(form, Qt::Key_F5);
    Key(form, Qt::Key_F4);
    EXPECT_EQ(Shown(form), std::vector<int>{1});
    EXPECT_EQ(Screen::Beep_Count(), beeps);
    // Home and End without Ctrl do not page, P without Ctrl does not print.
    Key(form, Qt::Key_End);
    Key(form, Qt::Key_Home);
    Key(form, Qt::Key_P);
    EXPECT_EQ(Shown(form), std::vector<int>{1});
    // No print dialog was opened and the window is still there, so none of these keys printed or
    // closed.
    EXPECT_EQ(Count_Shown("print"), 0);
    EXPECT_TRUE(form.isVisible());
}

TEST_F(Preview, KeypadPlusAndMinusStepTheZoomAndBeepAtTheEnds)
{
    frmPrint_Preview& form = Open_On(2, false);
    int beeps = Screen::Beep_Count();
    // Keypad plus at 100 percent is refused with a beep, yet the page is still drawn at 100
    // percent.
    Key(form, Qt::Key_Plus, Qt::KeypadModifier); // already 100%
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    EXPECT_EQ(form.cboMagnify->currentText(), "100%");
    EXPECT_EQ(Shown(form), std::vector<int>{1}); // redrawn at 100%
    for (const char* expected : {"75%", "50%", "25%"}) {
        Key(form, Qt::Key_Minus, Qt::KeypadModifier);
        EXPECT_EQ(form.cboMagnify->currentText(), expected);
    }
    EXPECT_EQ(Listing().Zoom, 0.25);
    EXPECT_EQ(Screen::Beep_Count(), beeps);
    // Keypad minus below 25 percent beeps and keeps 0.25.
    Key(form, Qt::Key_Minus, Qt::KeypadModifier);
    EXPECT_EQ(Screen::Beep_Count(), ++beeps);
    EXPECT_EQ(Listing().Zoom, 0.25);
    Key(form, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(form.cboMagnify->currentText(), "50%");
    EXPECT_EQ(Listing().Zoom, 0.5);
    EXPECT_EQ(form.Picture1_View->width(), Px(0.5 * Printer().ScaleWidth() + 750));
}

TEST_F(Preview, ArrowAndPageKeysMoveTheFocusToTheScrollBarsWhichThenScroll)
{
    frmPrint_Preview& form = Open_On(2, false);
    // The first Right only moves the focus to the horizontal bar, which stays at 0. The second
    // Right scrolls by one single step.
    Key(form, Qt::Key_Right);
    EXPECT_EQ(Focused(form), form.HScroll1);
    EXPECT_EQ(form.HScroll1->value(), 0);
    Key(form, Qt::Key_Right);
    EXPECT_EQ(form.HScroll1->value(), form.HScroll1->singleStep());
    // The picture moves left by the bar's value: the value is in twips and is turned into pixels.
    EXPECT_EQ(form.Picture1_View->x(), -Px(form.HScroll1->value()));
    Key(form, Qt::Key_Left);
    EXPECT_EQ(form.HScroll1->value(), 0);
    // At value 0 the picture returns to its home left of Picture_Home_Left twips, not to x 0.
    EXPECT_EQ(form.Picture1_View->x(), Px(form.Picture_Home_Left)); // back home, not at 0

    form.Picture1_View->setFocus();
    // Up and Down both hand the focus to the vertical bar.
    Key(form, Qt::Key_Up);
    EXPECT_EQ(Focused(form), form.VScroll1);
    form.Picture1_View->setFocus();
    Key(form, Qt::Key_Down);
    EXPECT_EQ(Focused(form), form.VScroll1);
    // Page Down on the focused bar scrolls by its page step.
    Key(form, Qt::Key_PageDown);
    EXPECT_EQ(form.VScroll1->value(), form.VScroll1->pageStep());
    EXPECT_EQ(form.Picture1_View->y(), -Px(form.VScroll1->value()));
    // Ctrl+Page Down on the scroll bar turns the page and starts it at its top.
    Key(form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Shown(form), std::vector<int>{2});
    EXPECT_EQ(form.VScroll1->value(), 0);
    EXPECT_EQ(form.Picture1_View->y(), Px(form.Picture_Home_Top));

    // From the picture, Ctrl+Page Down turns the page without a scroll step; the user's
    // next move of the bar is not undone.
    form.Picture1_View->setFocus();
    // Page Up then Page Down with Ctrl from the picture go back to page 1 and then to page 2.
    Key(form, Qt::Key_PageUp, Qt::ControlModifier);
    Key(form, Qt::Key_PageDown, Qt::ControlModifier);
    EXPECT_EQ(Shown(form), std::vector<int>{2});
    // Pending events are delivered first, so that any queued reaction to the page turn has already
    // run. The bar's next move to 300 twips must then set the picture at -Px(300).
    QCoreApplication::processEvents();
    form.VScroll1->setValue(300);
    EXPECT_EQ(form.Picture1_View->y(), -Px(300));

    form.Picture1_View->setFocus();
    // Page Up from the picture goes to the vertical bar. Left from the zoom combo goes to the
    // horizontal bar.
    Key(form, Qt::Key_PageUp);
    EXPECT_EQ(Focused(form), form.VScroll1);
    form.cboMagnify->setFocus();
    Key(form, Qt::Key_Left);
    EXPECT_EQ(Focused(form), form.HScroll1);
}

TEST_F(Preview, EnterTogglesTheChoiceOnceWhereverTheFocusIs)
{
    frmPrint_Preview& form = Open_On(3, false);
    form.Picture1_View->setFocus();
    // Return on the picture chooses page 1 and turns the background to the chosen colour. Keypad
    // Enter on a scroll bar un-chooses it: one toggle per press.
    Key(form, Qt::Key_Return);
    EXPECT_EQ(Chosen(), std::vector<std::string>{"1"});
    EXPECT_EQ(form.BackColor, frmPrint_Preview::Chosen_Color);
    form.HScroll1->setFocus();
    Key(form, Qt::Key_Enter);
    EXPECT_TRUE(Chosen().empty());
    EXPECT_EQ(form.BackColor, frmPrint_Preview::Not_Chosen_Color);
}

TEST_F(Preview, EscapeAndExitUnloadTheWindowF8MaximizesAndRestores)
{
    frmPrint_Preview& form = Open_On(3, false);
    // F8 maximizes and a second F8 restores. Escape and the Exit button both unload the form.
    Key(form, Qt::Key_F8);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
    Key(form, Qt::Key_F8);
    EXPECT_FALSE(form.windowState() & Qt::WindowMaximized);
    Key(form, Qt::Key_Escape);
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());

    frmPrint_Preview& again = Open_On(3, false);
    Click(again, "Exit");
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
}

TEST_F(Preview, PrintButtonF6AndCtrlPStartThePrintJobWhichClosesTheWindows)
{
    // Three ways to print: the Print button, F6 and Ctrl+P. Each gets a fresh form.
    for (auto press : std::vector<std::function<void(frmPrint_Preview&)>>{
             [](frmPrint_Preview& f) { Click(f, "Print"); },
             [](frmPrint_Preview& f) { Key(f, Qt::Key_F6); },
             [](frmPrint_Preview& f) { Key(f, Qt::Key_P, Qt::ControlModifier); }}) {
        frmPrint_Preview& form = Open_On(3, false);
        // The queued answer cancels the print dialog. The dialog must still have been shown once,
        // and both windows and both job flags end closed.
        dialogs->Print_Cancels.push_back(true);
        dialogs->Shown.clear();
        press(form);
        EXPECT_EQ(Count_Shown("print"), 1);
        EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
        EXPECT_FALSE(Forms::frmWhile_Printing_Exists());
        EXPECT_EQ(Listing().To_Printer, 0);
        EXPECT_EQ(Listing().Print_Job_Running, 0);
        // Runs the preview's pending deletion before the next way opens a new form.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// ---- Choosing pages ------------------------------------------------------------------------

TEST_F(Preview, ChoosingAPageSurvivesPagingAndReopeningAndIsEmptiedByANewLayout)
{
    frmPrint_Preview& form = Open_On(4, false);
    Click(form, "Next");
    // A click on page 2's picture chooses it. The window background turns to the pale yellow
    // chosen colour, and on page 3, which is not chosen, back to grey.
    QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(Chosen(), std::vector<std::string>{"2"});
    EXPECT_EQ(form.BackColor, frmPrint_Preview::Chosen_Color);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0xC0));
    Click(form, "Next");
    EXPECT_EQ(form.BackColor, frmPrint_Preview::Not_Chosen_Color);
    EXPECT_EQ(form.palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
    // Check toggles the page shown. Choices are kept in the order made: un-choosing 2 and then
    // choosing 1 leaves {"3", "1"}.
    Click(form, "Check");
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"2", "3"}));
    Click(form, "Previous");
    EXPECT_EQ(form.BackColor, frmPrint_Preview::Chosen_Color);
    Click(form, "Check"); // un-choose page 2
    EXPECT_EQ(Chosen(), std::vector<std::string>{"3"});
    Click(form, "First");
    Click(form, "Check");
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"3", "1"}));

    // Closed and opened again without a new layout: page 1 shows chosen.
    Key(form, Qt::Key_Escape);
    // Reopened without a new layout, the preview starts on page 1, which shows chosen.
    frmPrint_Preview& again = Open();
    EXPECT_EQ(again.BackColor, frmPrint_Preview::Chosen_Color);
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"3", "1"}));
    Key(again, Qt::Key_Escape);

    // A new layout of the marked sample project empties the choice.
    Settings().Layout_Changed = -1;
    frmPrint_Preview& fresh = Open();
    EXPECT_TRUE(Chosen().empty());
    EXPECT_EQ(fresh.BackColor, frmPrint_Preview::Not_Chosen_Color);
    EXPECT_EQ(Settings().Layout_Changed, 0);
}

TEST_F(Preview, InTwoUpModeAClickChoosesTheSheetByItsRightHandPage)
{
    frmPrint_Preview& form = Open_On(5, true);
    // On a two-up sheet a click chooses the right-hand page: sheet {1, 2} gives "2". The lone last
    // page gives itself, "5".
    QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Chosen(), std::vector<std::string>{"2"});
    Click(form, "Last");
    QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(Chosen(), (std::vector<std::string>{"2", "5"}));
    Click(form, "First");
    // Back on sheet {1, 2}, its chosen right-hand page colours the window.
    EXPECT_EQ(form.BackColor, frmPrint_Preview::Chosen_Color);
}

// ---- Place of the picture, scroll bars -----------------------------------------------------

TEST_F(Preview, APictureLargerThanTheWindowSitsBesideTheToolbarWithBothScrollBarsInView)
{
    frmPrint_Preview& form = Open_On(2, false);
    const int bar = form.Toolbar1->height();
    // At 100 percent a letter page is wider and taller than the window.
    EXPECT_EQ(form.Picture_Home_Left, 200);
    EXPECT_EQ(form.Picture_Home_Top, bar * 15 + 200);
    EXPECT_EQ(form.Picture1_View->pos(), QPoint(Px(200), Px(bar * 15 + 200)));
    // The horizontal bar ends at the window's bottom and the vertical bar at its right edge. The
    // vertical bar starts just under the toolbar.
    EXPECT_EQ(form.HScroll1->y() + form.HScroll1->height(), form.height());
    EXPECT_EQ(form.VScroll1->x() + form.VScroll1->width(), form.width());
    EXPECT_EQ(form.VScroll1->y(), bar);
    EXPECT_GT(form.HScroll1->maximum(), 0);
    // Steps come from the range. For example, a maximum of 3200 gives a single step of 201 and a
    // page step of 801.
    EXPECT_EQ(form.HScroll1->singleStep(), form.HScroll1->maximum() / 16 + 1);
    EXPECT_EQ(form.HScroll1->pageStep(), form.HScroll1->maximum() / 4 + 1);

    // At 25 percent it fits: centred, both bars out of view.
    form.cboMagnify->setCurrentIndex(0);
    // At 25 percent the home left centres on the frame's width and is rounded by CInt. Both bars
    // are moved to or past the window's edges.
    EXPECT_EQ(form.Picture_Home_Left, Vb::CInt((form.frameGeometry().width() - form.Picture1_View->width()) * 15 / 2.0));
    EXPECT_NEAR(form.Picture1_View->x(), (form.width() - form.Picture1_View->width()) / 2.0, 1.5);
    EXPECT_NEAR(form.Picture1_View->y(), (form.height() - form.Picture1_View->height()) / 2.0, 1.5);
    EXPECT_GE(form.HScroll1->y(), form.height());
    EXPECT_GE(form.VScroll1->x(), form.width());
}

// Both scroll ranges are their formulas, in twips: the vertical one the toolbar's height
// and the picture's less the horizontal bar's top, the horizontal one the picture's width
// less the vertical bar's left plus its width; scrolled to its end, the page's right edge
// is in view.
TEST_F(Preview, BothScrollRangesFollowThePictureAndTheBars)
{
    for (const bool twoUp : {false, true}) {
        frmPrint_Preview& form = Open_On(3, twoUp);
        for (int zoom : {3, 2, 1, 0}) {
            SCOPED_TRACE(std::to_string(twoUp) + " zoom item " + std::to_string(zoom));
            // Index 3 down to 0 is 100 down to 25 percent, for one page and for two-up.
            form.cboMagnify->setCurrentIndex(zoom);
            const double bar = form.Toolbar1->height() * 15.0;
            const double pictureWidth = form.Picture1_View->width() * 15.0;
            const double pictureHeight = form.Picture1_View->height() * 15.0;
            const double hTop = form.HScroll1->y() * 15.0;
            const double vLeft = form.VScroll1->x() * 15.0, vWidth = form.VScroll1->sizeHint().width() * 15.0;
            // Both limits are worked out unclipped, from the pixel positions times 15.
            const int vMax = Vb::CInt(bar + pictureHeight - hTop), hMax = Vb::CInt(pictureWidth - vLeft + vWidth);
            // a range the picture does not need is empty
            EXPECT_EQ(form.VScroll1->maximum(), std::max(0, vMax));
            EXPECT_EQ(form.HScroll1->maximum(), std::max(0, hMax));
            EXPECT_EQ(form.HScroll1->singleStep(), std::abs(hMax / 16) + 1);
            EXPECT_EQ(form.HScroll1->pageStep(), std::abs(hMax / 4) + 1);
            EXPECT_EQ(form.VScroll1->singleStep(), std::abs(vMax / 16) + 1);
            // Scrolled to its end, the picture's right edge is left of the vertical bar but still
            // in the window. The bar is then set back to 0 for the next zoom.
            if (form.HScroll1->maximum() > 0) {
                form.HScroll1->setValue(form.HScroll1->maximum());
                EXPECT_LE(form.Picture1_View->geometry().right(), form.VScroll1->x());
                EXPECT_GT(form.Picture1_View->geometry().right(), 0);
                form.HScroll1->setValue(0);
            }
        }
        // Closes the form so the other orientation opens a new one.
        Key(form, Qt::Key_Escape);
    }
}

TEST_F(Preview, NoPartOfThePageIsHiddenUnderTheToolbarWhereScrollingCannotReachIt)
{
    // Two-up at 50 percent: the sheet fits the window's height but, centred on the whole
    // window, would start under the toolbar.
    frmPrint_Preview& form = Open_On(2, true);
    // Two-up at 50 percent: shorter than the window, yet half the leftover height is less than the
    // toolbar's height.
    form.cboMagnify->setCurrentIndex(1);
    const int bar = form.Toolbar1->height();
    ASSERT_LT(form.Picture1_View->height(), form.height());
    ASSERT_LT((form.frameGeometry().height() - form.Picture1_View->height()) / 2, bar);
    // The home top then falls back to the toolbar's height plus 200 twips, as for a picture larger
    // than the window.
    EXPECT_EQ(form.Picture_Home_Top, bar * 15 + 200);
    EXPECT_GE(form.Picture1_View->y(), bar);
    // Its lower part is reached with the vertical scroll bar, which is in view.
    EXPECT_LT(form.VScroll1->x(), form.width());
    // At the vertical bar's end the picture's bottom is at or above the horizontal bar.
    form.VScroll1->setValue(form.VScroll1->maximum());
    EXPECT_LE(form.Picture1_View->geometry().bottom(), form.HScroll1->y());
}

// ---- The Preview command -------------------------------------------------------------------

TEST_F(Preview, PreviewCommandLaysOutShowsPageOneModallyAndLeavesNoWindowBehind)
{
    // The shipped sample starts unlaid-out (-1), so the command must lay it out.
    ASSERT_EQ(Settings().Layout_Changed, -1);
    std::vector<int> shown;
    std::string state;
    // Runs while the modal preview is open. It records the shown pages and zoom, then pages once
    // with F2 and closes with Escape.
    On_Next_Modal([&](QWidget* w) {
        auto* form = qobject_cast<frmPrint_Preview*>(w);
        ASSERT_NE(form, nullptr);
        shown = form->Shown_Pages;
        state = form->cboMagnify->currentText().toStdString();
        // Paging keys reach the modal window.
        form->activateWindow();
        QTest::keyClick(Focused(*form), Qt::Key_F2);
        QTest::keyClick(Focused(*form), Qt::Key_Escape);
    });
    // Returns only after the modal window closed. By then page 2 is current, the flag is 0, and no
    // preview is left.
    main->Toolbar1_ButtonClick("preview");
    EXPECT_EQ(shown, std::vector<int>{1});
    EXPECT_EQ(state, "100%");
    EXPECT_EQ(Settings().Layout_Changed, 0);
    EXPECT_GT(frmPrint_Preview::Page_Count(), 1);
    EXPECT_EQ(Listing().Current_Page, 2);
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Preview, NoCommandStartsWhileAPrintJobRunsOrAListingIsLaidOut)
{
    {
        // While the guard lives, the job flag is -1 and the main window is disabled. Preview,
        // print and source do nothing; help is still shown.
        Print_Job_Guard running;
        EXPECT_EQ(Listing().Print_Job_Running, -1);
        EXPECT_FALSE(main->isEnabled()); // no tree click or option change reaches the job
        main->Toolbar1_ButtonClick("preview");
        main->Toolbar1_ButtonClick("print");
        main->Toolbar1_ButtonClick("source");
        EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
        EXPECT_EQ(Settings().Layout_Changed, -1);
        EXPECT_EQ(Count_Shown("print"), 0);
        main->Toolbar1_ButtonClick("help");
        EXPECT_EQ(Count_Shown("help"), 1);
    }
    // Leaving the scope puts the flag back to 0 and enables the main window again.
    EXPECT_EQ(Listing().Print_Job_Running, 0);
    EXPECT_TRUE(main->isEnabled());

    // A zoom change while a layout runs neither lays out nor clears the pages.
    frmPrint_Preview& form = Open_On(3, false);
    const auto pages = Listing().PageArray;
    // With Listing_Busy -1, the zoom change to 50 percent is not applied: Zoom stays 1 and the
    // pages stay. The flag is cleared before the checks.
    Listing().Listing_Busy = -1;
    Settings().Layout_Changed = -1;
    form.cboMagnify->setCurrentIndex(1);
    Listing().Listing_Busy = 0;
    EXPECT_EQ(Listing().PageArray, pages);
    EXPECT_EQ(Listing().Zoom, 1);
}

TEST_F(Preview, WithoutAnyPageNothingIsShownOrChosenAndEveryPagingButtonIsOff)
{
    Set_Two_Up(false);
    // No pages and no pending layout, so the preview opens on nothing.
    Listing().PageArray.clear();
    Settings().Layout_Changed = 0;
    frmPrint_Preview& empty = Open();
    EXPECT_TRUE(Shown(empty).empty());
    EXPECT_EQ(Buttons(empty), "0000");
    // A click, F2 and keypad plus change neither the choice nor the shown pages.
    QTest::mouseClick(empty.Picture1_View, Qt::LeftButton, {}, QPoint(5, 5));
    Key(empty, Qt::Key_F2);
    Key(empty, Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_TRUE(Chosen().empty());
    EXPECT_TRUE(Shown(empty).empty());
}

TEST_F(Preview, FormattingWithARefusedPaperReportsThatNothingWasFormatted)
{
    Printer().Set_PaperSize(8);
    // With Formatting_Source -1 on a refused paper, building the form sets Paper_Unsupported and
    // Run_Failed to -1. It leaves the zoom combo empty.
    Listing().Formatting_Source = -1;
    Listing().Run_Failed = 0;
    frmPrint_Preview& form = Forms::frmPrint_Preview();
    EXPECT_EQ(form.Paper_Unsupported, -1);
    EXPECT_EQ(Listing().Run_Failed, -1);
    EXPECT_EQ(form.cboMagnify->count(), 0);
    // Formatting_Source is set back to 0 before the test ends.
    Listing().Formatting_Source = 0;
}

// ---- What is drawn -------------------------------------------------------------------------

namespace {
// Pixels that are not white in a part of the page picture.
int Ink(const QImage& image, QRect part)
{
    int n = 0;
    // Clipped to the image first, so a part reaching past an edge counts only real pixels. A part
    // outside the image counts 0. QRect's right and bottom are inclusive, hence the <=.
    part = part.intersected(image.rect());
    for (int y = part.top(); y <= part.bottom(); ++y)
        for (int x = part.left(); x <= part.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++n;
    return n;
}
}

TEST_F(Preview, TwoUpSheetsDrawBothHalvesAndTheLoneLastPageOnlyTheLeft)
{
    frmPrint_Preview& form = Open_On(3, true);
    const QImage& image = form.Picture1.Image();
    const int half = image.width() / 2;
    // Each half is one pixel narrower than half the width, and the columns at the middle are left
    // out of both.
    const QRect left(0, 0, half - 1, image.height()), right(half + 1, 0, half - 1, image.height());
    EXPECT_GT(Ink(image, left), 50);
    EXPECT_GT(Ink(image, right), 50);
    Click(form, "Next");
    EXPECT_GT(Ink(form.Picture1.Image(), left), 50);
    // The lone page 3 inks only the left half.
    EXPECT_EQ(Ink(form.Picture1.Image(), right), 0);
    // A zoom change draws the lone page again, on a smaller picture.
    form.cboMagnify->setCurrentIndex(1);
    const QImage& small = form.Picture1.Image();
    // After the zoom change, the left half of the 50 percent picture carries ink again.
    EXPECT_GT(Ink(small, QRect(0, 0, small.width() / 2, small.height())), 20);
}

TEST_F(Preview, EachPageTurnDrawsTheStoredPageAndNothingElse)
{
    Set_Two_Up(false);
    // The sample project is laid out on opening, so real stored pages are drawn.
    Settings().Layout_Changed = -1;   // the sample project, laid out by the load
    frmPrint_Preview& form = Open();
    ASSERT_GE(frmPrint_Preview::Page_Count(), 3);
    // Copied, not referenced, so the later comparisons hold the drawing of page 1.
    const QImage first = form.Picture1.Image();
    EXPECT_GT(Ink(first, first.rect()), 500);
    Click(form, "Next");
    const QImage second = form.Picture1.Image();
    EXPECT_GT(Ink(second, second.rect()), 500);
    EXPECT_NE(first, second);
    Click(form, "Previous");
    // Going back to page 1, and zooming out and in, each yield the same pixels: the stored page is
    // drawn again.
    EXPECT_EQ(form.Picture1.Image(), first); // drawn again the same, not laid out anew
    form.cboMagnify->setCurrentIndex(0);
    form.cboMagnify->setCurrentIndex(3);
    EXPECT_EQ(form.Picture1.Image(), first);
}

TEST_F(Preview, TheWindowShowsTheShadowAndTheChosenColour)
{
    frmPrint_Preview& form = Open_On(2, false);
    // At 25 percent the shadow band is 2 pixels. Right+1 and bottom+2 lie on it; right+3 is
    // already the grey window background.
    form.cboMagnify->setCurrentIndex(0); // 25%: the picture and its shadow fit the window
    const QImage shot = form.grab().toImage();
    const QRect pic = form.Picture1_View->geometry();
    // The shadow band, 2 pixels wide at 25 percent, below and right of the picture.
    EXPECT_EQ(shot.pixel(pic.right() + 1, pic.center().y()), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixel(pic.center().x(), pic.bottom() + 2), qRgb(0x80, 0x80, 0x80));
    EXPECT_EQ(shot.pixel(pic.right() + 3, pic.center().y()), qRgb(0xC0, 0xC0, 0xC0));
    // The click chooses page 1, and the same background pixel turns pale yellow.
    QTest::mouseClick(form.Picture1_View, Qt::LeftButton, {}, QPoint(3, 3));
    const QImage chosen = form.grab().toImage();
    EXPECT_EQ(chosen.pixel(pic.right() + 3, pic.center().y()), qRgb(0xFF, 0xFF, 0xC0));
}

TEST_F(Preview, ALongLayoutKeepsTheWindowsPaintedWhileCommandsWait)
{
    int busyWhenRun = 0;
    bool barShown = false;
    // Runs from the event loop while the preview's layout runs. The layout keeps events flowing,
    // so Listing_Busy reads -1 and the progress bar shows. A print command arriving meanwhile is
    // ignored.
    QTimer::singleShot(0, [&] {
        busyWhenRun = Listing().Listing_Busy;
        barShown = main->ProgressBar1->isVisible() || main->ProgressBar1->value() > 0;
        // A command that arrives meanwhile does nothing.
        main->Toolbar1_ButtonClick("print");
    });
    Set_Two_Up(false);
    Settings().Layout_Changed = -1;
    // Creating the form with the flag at -1 lays the listing out; the single shot fires during
    // that layout.
    Forms::frmPrint_Preview();
    EXPECT_EQ(busyWhenRun, -1);
    EXPECT_TRUE(barShown);
    EXPECT_EQ(Count_Shown("print"), 0);
    // The progress bar is hidden again once the layout ends.
    EXPECT_FALSE(main->ProgressBar1->isVisible());
}
