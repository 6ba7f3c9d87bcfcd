/*
 * Implements the print preview window, which replays the listing's stored pages onto a picture
 * surface (Picture1). It shows one page at a time, or a pair when the landscape option puts two
 * pages on a sheet, surrounded by a toolbar, a zoom list and scroll bars. Loading takes the path
 * Size_Pic_Scroll → Get_Paper_Size → PrintStartDoc → Picture_Layout: it reads the paper, sizes the
 * surface for the zoom, builds the listing when the layout changed, then places the picture and
 * bars. Navigation goes through Show_From, which clears the picture and feeds pages from
 * Listing().PageArray. Current_Page follows the last page fed and is the key for the page choice
 * kept in Listing().Selected_Pages. Every signal and key handler runs inside Handler, whose depth
 * count lets Unload_frmPrint_Preview put off deleting the window while one of its handlers is
 * still running.
 */
#include "output/frmPrint_Preview.h"
#include "app/FrmMain.h"
#include "app/Main_Window_Host.h"
#include "app/Mod_Main.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "output/Print_Job.h"
#include "output/Print_Job_Guard.h"
#include "pages/Page_Services.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Icons.h"
#include "platform/Keys.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <cmath>
#include <memory>

namespace {
// The one preview window. Forms::frmPrint_Preview creates it and Unload_frmPrint_Preview releases
// it, so an empty pointer means no window is loaded.
std::unique_ptr<frmPrint_Preview>& Instance()
{
    static std::unique_ptr<frmPrint_Preview> form;
    return form;
}

// Red is taken from the lowest byte, green from the next and blue from the third, and higher bits
// are ignored; for example, 0x808080 gives 128, 128, 128.
QColor Color_Of(long c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

// A whole number of twips for a control's place or a scroll range (halves to even).
int Whole(double twips)
{
    return int(Vb::Round_Even(twips));
}

// Counts 15 twips to a pixel; for example, 10 pixels gives 150 twips. Picture_Layout measures
// every widget this way.
double Twips(int pixels)
{
    return pixels * 15.0;
}

// When the landscape option is set, the preview works in sheets of two pages: a left-hand odd page
// and a right-hand even page.
bool Two_Up()
{
    return Print_Settings().Landscape != 0;
}

// Blank space of a given width in twips between two groups of toolbar buttons.
void Add_Spacer(Toolbar* bar, double twips)
{
    // The height of 1 pixel is only a placeholder; the spacer is there to give its fixed width.
    auto* gap = new QWidget(bar);
    gap->setFixedSize(Px(twips), 1);
    bar->addWidget(gap);
}

// Zoom_Percent reads each item's number once the trailing % is stripped. Form_Load selects index
// 3.
const char* const Zoom_Items[] = {"25%", "50%", "75%", "100%"};
} // namespace

// ---- Picture_View ------------------------------------------------------------------------

Picture_View::Picture_View(Picture_Surface& surface, QWidget* parent) : QWidget(parent), surface_(surface)
{
    // With strong focus the picture can take Tab and Enter, so Enter reaches Picture1_KeyDown and
    // toggles the page's choice.
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Fit keeps the widget the same size as the image, so paintEvent covers every pixel and no
    // background needs to be drawn first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    Fit();
}

// Must run after the surface changes size, as PrintStartDoc does; Picture_Layout centres and
// scrolls by this widget's size.
void Picture_View::Fit()
{
    resize(surface_.Image().size());
    update();
}

void Picture_View::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawImage(0, 0, surface_.Image());
}

void Picture_View::mousePressEvent(QMouseEvent* event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() == Qt::LeftButton) emit Clicked();
}

void Picture_View::keyPressEvent(QKeyEvent* event)
{
    emit Key_Down(Keys::Key_Code(event), Keys::Shift_State(event));
    event->ignore();
}

// ---- The window --------------------------------------------------------------------------

template <class F>
void frmPrint_Preview::Handler(const char* where, F&& body)
{
    // The count is raised around the body so that In_Handler can tell an unload that a handler of
    // this window is on the stack.
    ++handlerDepth_;
    Trap_Errors(where, std::forward<F>(body));
    --handlerDepth_;
}

frmPrint_Preview::frmPrint_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrint_Preview");
    setWindowTitle("Print Preview");
    setWindowIcon(Icons::Program_Icon());
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    // This runs before the toolbar is made; Set_Back_Color tests Toolbar1 before it resets the
    // toolbar's palette.
    Set_Back_Color(Not_Chosen_Color);
    resize(Px(8880), Px(6585));

    // The view shows the Picture1 surface that the layout and replay draw on; it holds a
    // reference, so Picture1 must outlive it.
    Picture1_View = new Picture_View(Picture1, this);
    Picture1_View->setObjectName("Picture1");

    Toolbar1 = new Toolbar(this);
    Toolbar1->setObjectName("Toolbar1");
    Toolbar1->setAutoFillBackground(true);
    // Each button's key string is what Toolbar1_ButtonClick dispatches on, and what Set_Enabled
    // and When_Enabled name it by.
    Toolbar1->Add_Button("Print", "Print", Icons::Preview_Icon("Print"));
    Add_Spacer(Toolbar1, 100);
    cboMagnify = new QComboBox(Toolbar1);
    cboMagnify->setObjectName("cboMagnify");
    cboMagnify->setToolTip("Scale");
    cboMagnify->setEditable(false);
    cboMagnify->setFixedWidth(Px(1500));
    Toolbar1->addWidget(cboMagnify);
    Add_Spacer(Toolbar1, 300);
    Toolbar1->Add_Button("Check", "Select Page For Printing", Icons::Preview_Icon("Check"));
    Add_Spacer(Toolbar1, 300);
    Toolbar1->Add_Button("First", "First Page", Icons::Preview_Icon("First"));
    Toolbar1->Add_Button("Previous", "Previous Page", Icons::Preview_Icon("Previous"));
    Toolbar1->Add_Button("Next", "Next Page", Icons::Preview_Icon("Next"));
    Toolbar1->Add_Button("Last", "Last Page", Icons::Preview_Icon("Last"));
    Add_Spacer(Toolbar1, 300);
    Add_Spacer(Toolbar1, 1000);
    Toolbar1->Add_Button("Exit", "Exit", Icons::Preview_Icon("Exit"));
    // This width is only provisional; Form_Resize sets the toolbar's width again on every resize.
    Toolbar1->setGeometry(0, 0, width() - 1, Toolbar1->sizeHint().height());
    // The buttons take the focus from the keyboard as well, so Tab reaches every control.
    for (QAction* action : Toolbar1->actions())
        if (QWidget* button = Toolbar1->widgetForAction(action)) button->setObjectName(action->objectName());

    HScroll1 = new QScrollBar(Qt::Horizontal, this);
    HScroll1->setObjectName("HScroll1");
    VScroll1 = new QScrollBar(Qt::Vertical, this);
    VScroll1->setObjectName("VScroll1");
    HScroll1->setMinimum(0);
    VScroll1->setMinimum(0);
    HScroll1->setFocusPolicy(Qt::StrongFocus);
    // Right moves a horizontal bar towards its maximum, as Down does a vertical one.
    HScroll1->setInvertedControls(false);
    VScroll1->setFocusPolicy(Qt::StrongFocus);

    // Every connection goes through Handler, so that a handler which unloads the window leaves the
    // deletion until the handler has returned.
    connect(Toolbar1, &Toolbar::ButtonClick, this, [this](const std::string& key) {
        Handler("frmPrint_Preview.Toolbar1_ButtonClick", [&] { Toolbar1_ButtonClick(key); });
    });
    // This also fires while Form_Load fills the list. cboMagnify_Click returns at once as long as
    // Preview_Loading is set.
    connect(cboMagnify, &QComboBox::currentIndexChanged, this, [this](int) {
        Handler("frmPrint_Preview.cboMagnify_Click", [&] { cboMagnify_Click(); });
    });
    connect(Picture1_View, &Picture_View::Clicked, this, [this] {
        Handler("frmPrint_Preview.Picture1_Click", [&] { Picture1_Click(); });
    });
    connect(Picture1_View, &Picture_View::Key_Down, this, [this](int code, int shift) {
        Handler("frmPrint_Preview.Picture1_KeyDown", [&] { Picture1_KeyDown(code, shift); });
    });
    connect(HScroll1, &QScrollBar::valueChanged, this, [this](int) {
        Handler("frmPrint_Preview.HScroll1_Change", [&] { HScroll1_Change(); });
    });
    connect(VScroll1, &QScrollBar::valueChanged, this, [this](int) {
        Handler("frmPrint_Preview.VScroll1_Change", [&] { VScroll1_Change(); });
    });

    // Key preview: the window sees every key before the focused control.
    installEventFilter(this);
    // Only children that exist now are filtered, so a key pressed in any of them reaches
    // eventFilter before the control gets it.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

frmPrint_Preview::~frmPrint_Preview()
{
    // Layout_Picture is cleared only while it still points at this window's surface, so no pointer
    // to the destroyed surface is left behind.
    if (Listing().Layout_Picture == &Picture1) Listing().Layout_Picture = nullptr;
}

// ---- Load, paper and zoom ----------------------------------------------------------------

void frmPrint_Preview::Form_Load()
{
    // A window loaded while Formatting_Source is set only lays the listing out: it is not centred,
    // its zoom list is left empty (so Zoom_Percent reads 100), and it returns straight after
    // Size_Pic_Scroll.
    Handler("frmPrint_Preview.Form_Load", [&] {
        auto& L = Listing();
        if (!L.Formatting_Source) {
            Mod_Main::CntrForm(this);
            // Setting this before the zoom list is filled keeps the signals raised by clear,
            // addItem and setCurrentIndex from laying out the picture.
            Preview_Loading = -1;
            Toolbar1->raise();
            cboMagnify->clear();
            for (const char* item : Zoom_Items) cboMagnify->addItem(item);
            cboMagnify->setCurrentIndex(3);
        }
        // Size_Pic_Scroll can return before it sets Layout_Picture itself (busy listing, refused
        // paper), so it is set here first.
        L.Layout_Picture = &Picture1;
        Size_Pic_Scroll();
        if (L.Formatting_Source) {
            // A refused paper leaves the files as they were: the run did not happen.
            if (Paper_Unsupported) L.Run_Failed = -1;
            return;
        }
        // From here on a change of zoom lays the picture out again.
        Preview_Loading = 0;
        if (Paper_Unsupported) {
            // The pages of an earlier layout were made for other paper: they are neither
            // shown nor printed, and the next preview or print lays the listing out anew.
            L.PageArray.clear();
            L.Selected_Pages.clear();
            Settings().Layout_Changed = -1;
            return;
        }
        // Show_From(1) feeds page 1, and in two-up page 2 as well, leaving Current_Page at 2. For
        // example, two-up with 2 pages leaves more false, so Next and Last are disabled.
        L.Current_Page = 1;
        Set_Buttons(false, true);
        Show_From(1);
        const int count = Page_Count();
        const bool more = L.Current_Page < count;
        Toolbar1->Set_Enabled("Last", more);
        Toolbar1->Set_Enabled("Next", more);
        Show_Chosen_State();
        Form_Paint();
    });
}

// The orientation comes from the main window's landscape option when that exists, and otherwise
// from the print settings. The printer is set to it before the paper is read, so Get_Paper_Size
// swaps width and height for landscape.
void frmPrint_Preview::Size_Pic_Scroll()
{
    Trap_Errors("frmPrint_Preview.Size_Pic_Scroll", [&] {
        auto& L = Listing();
        // The pages in use by a running layout are never laid out or cleared from here.
        if (L.Listing_Busy) return;
        int orientation = Print_Settings().Landscape ? 2 : 1;
        if (Forms::FrmMain_Exists() && Forms::FrmMain().optLandscape)
            orientation = Forms::FrmMain().optLandscape->isChecked() ? 2 : 1;
        Printer().Set_Orientation(orientation);
        Get_Paper_Size();
        if (Paper_Unsupported) return;
        PrintStartDoc(Picture1, L.To_Printer, Paper_Width_Twips, Paper_Height_Twips);
        Picture1.Cls();
        L.Layout_Picture = &Picture1;
        // When the whole run is a layout for the source, the listing is built and the window is
        // not laid out on screen.
        if (L.Formatting_Source == -1) {
            Use_Main_Window_Host();
            Printing::Build_Listing();
            return;
        }
        // The listing is built again only while loading after a change of layout; otherwise the
        // pages already in PageArray are reused and only the margins are converted.
        if (Preview_Loading == -1 && Settings().Layout_Changed == -1) {
            Use_Main_Window_Host();
            Printing::Build_Listing();
        } else {
            Printing::Margins_To_Twips();
        }
        Picture_Layout();
    });
}

void frmPrint_Preview::Get_Paper_Size()
{
    Trap_Errors("frmPrint_Preview.Get_Paper_Size", [&] {
        double width = 0, height = 0;
        // Each case gives the portrait width and height in twips for the PaperSize codes it
        // accepts. Any other code is refused with a message and marks the paper unsupported, which
        // leaves the earlier paper sizes in place.
        switch (Printer().PaperSize()) {
        case 1:
        case 2:
        case 18:
            width = 12240, height = 15840;
            break;
        case 5:
            width = 12240, height = 20160;
            break;
        case 9:
        case 10:
            width = 11907, height = 16839.9;
            break;
        case 12:
            width = 14175, height = 20071.8;
            break;
        default:
            MsgBox("You are only allowed to select letter or legal sized paper.", Vb::vbOKOnly);
            Paper_Unsupported = -1;
            return;
        }
        // Any orientation other than 1 swaps the two sides; for example, 12240 by 15840 becomes
        // 15840 by 12240.
        if (Printer().Orientation() != 1) std::swap(width, height);
        Paper_Width_Twips = width;
        Paper_Height_Twips = height;
    });
}

// The gaps are half of what the paper has beyond the printer's scale area. For example, a paper
// width of 12240 and a ScaleWidth of 11520 give a left and right gap of 360 twips.
void frmPrint_Preview::PrintStartDoc(Surface& objToPrintOn, int& PF, double& PaperWidth, double& PaperHeight)
{
    (void)objToPrintOn;
    Trap_Errors("frmPrint_Preview.PrintStartDoc", [&] {
        auto& L = Listing();
        L.To_Printer = PF ? -1 : 0;
        L.Gap_Left_Right = (PaperWidth - Printer().ScaleWidth()) / 2;
        L.Gap_Top_Bottom = (PaperHeight - Printer().ScaleHeight()) / 2;
        // Output to the printer needs no picture; the printer is switched to twips and sent an
        // empty line before the pages follow.
        if (L.To_Printer) {
            Printer().Scale_Twips();
            Printer().Print_Line("");
            return;
        }
        if (L.Formatting_Source) {
            // A layout for the source is measured at full size whatever the zoom list shows; the
            // preview scales both the drawing and the indent unit.
            L.Zoom = 1;
        } else {
            L.Zoom = Zoom_Percent() / 100.0;
            L.Indent_Unit = 150 * L.Zoom;
        }
        const double width = Printer().ScaleWidth();
        const double height = Printer().ScaleHeight();
        // At any zoom other than 100% the surface gets an extra 1500 twips of width, scaled too.
        // For example, at 50% with a ScaleWidth of 11520 the width becomes 5760 + 750 = 6510.
        if (L.Zoom == 1)
            Picture1.Set_Size(width, height);
        else
            Picture1.Set_Size(L.Zoom * width + L.Zoom * 1500, L.Zoom * height);
        Picture1.Cls();
        // The view is resized to the new surface before Picture_Layout reads its size.
        Picture1_View->Fit();
    });
}

void frmPrint_Preview::PrintStartDoc(int output)
{
    int pf = output ? -1 : 0;
    // A paper width of 0 means the paper has not been read yet.
    if (Paper_Width_Twips == 0) Get_Paper_Size();
    if (Paper_Unsupported) return;
    PrintStartDoc(Picture1, pf, Paper_Width_Twips, Paper_Height_Twips);
}

int frmPrint_Preview::Zoom_Percent() const
{
    const std::string text = cboMagnify->currentText().toStdString();
    if (text.empty()) return 100;
    // The trailing % is dropped before the number is read; for example, "75%" gives 75.
    return int(Vb::Val(text.substr(0, text.size() - 1)));
}

// All measures are in twips. The picture is centred in the outer frame; a negative left becomes
// 200, and a top under the toolbar starts 200 twips below it. The home position is kept so that a
// scroll value of 0 puts the picture back there.
void frmPrint_Preview::Picture_Layout()
{
    const double bar = Twips(Toolbar1->height());
    const double windowWidth = Twips(frameGeometry().width());
    const double windowHeight = Twips(frameGeometry().height());
    const double innerWidth = Twips(width());
    const double innerHeight = Twips(height());
    const double pictureWidth = Twips(Picture1_View->width());
    const double pictureHeight = Twips(Picture1_View->height());

    int left = Vb::CInt((windowWidth - pictureWidth) / 2);
    int top = Vb::CInt((windowHeight - pictureHeight) / 2);
    if (left < 0) left = 200;
    // A picture that would start under the toolbar starts below it, as a taller one does:
    // no part of the page is hidden where no scrolling reaches it.
    if (top < bar) top = Whole(bar + 200);
    Picture1_View->move(Px(left), Px(top));
    Picture_Home_Left = left;
    Picture_Home_Top = top;

    const double hHeight = Twips(HScroll1->sizeHint().height());
    const double vWidth = Twips(VScroll1->sizeHint().width());
    const double vTop = bar;
    // The horizontal bar sits at the bottom only when the picture is wider than the window. A
    // vertical bar narrows the room, so the width is tested again against vLeft.
    double hTop = pictureWidth > innerWidth ? innerHeight - hHeight : innerHeight;
    double vLeft;
    if (top + pictureHeight > hTop) {
        vLeft = innerWidth - vWidth;
        if (pictureWidth > vLeft) hTop = innerHeight - hHeight;
    } else {
        vLeft = innerWidth;
    }
    double vHeight = Twips(VScroll1->height());
    if (hTop > 0) vHeight = hTop - bar;
    HScroll1->setGeometry(0, Px(hTop), Px(innerWidth), Px(hHeight));
    VScroll1->setGeometry(Px(vLeft), Px(vTop), Px(vWidth), std::max(0, Px(vHeight)));

    // The maxima are how far the picture reaches past the visible area. For example, a toolbar of
    // 450, a picture height of 16000 and hTop at 9000 give vMax 7450; its step is 7450/16+1 = 466
    // and its page 7450/4+1 = 1863, and the +1 keeps both above zero.
    const int vMax = Vb::CInt(bar + pictureHeight - hTop);
    const int hMax = Vb::CInt(pictureWidth - vLeft + vWidth);
    for (auto [bar_, max] : {std::pair{VScroll1, vMax}, std::pair{HScroll1, hMax}}) {
        // A range that the picture does not need stays empty: the bar is out of view.
        bar_->setMaximum(std::max(0, max));
        bar_->setSingleStep(std::abs(max / 16) + 1);
        bar_->setPageStep(std::abs(max / 4) + 1);
    }
    // The bars are raised over the picture, and the toolbar over everything, so the moved picture
    // never covers them.
    HScroll1->raise();
    VScroll1->raise();
    Toolbar1->raise();
}

// Lays the picture out again at the new zoom and replays what was on show. A Current_Page out of
// range restarts at 1. In two-up an even page feeds its pair, and an odd one, the lone last page,
// is fed alone.
void frmPrint_Preview::cboMagnify_Click()
{
    auto& L = Listing();
    if (Preview_Loading) return;
    Size_Pic_Scroll();
    L.Footer_Measured = 0;
    Clear_Picture();
    Shown_Pages.clear();
    L.Replay_Mode = -1;
    const int count = Page_Count();
    if (count >= 1) {
        if (L.Current_Page < 1 || L.Current_Page > count) L.Current_Page = 1;
        if (!Two_Up()) {
            Feed_Page(L.Current_Page);
        } else if (L.Current_Page % 2 == 1) {
            Feed_Page(L.Current_Page);
        } else {
            const int right = L.Current_Page;
            Feed_Page(right - 1);
            Feed_Page(right);
        }
    }
    Form_Paint();
}

// ---- Navigation --------------------------------------------------------------------------

int frmPrint_Preview::Page_Count()
{
    // Slot 0 of PageArray is not a page, so 5 entries hold pages 1 to 4 and an empty array counts
    // 0.
    const auto& pages = Listing().PageArray;
    return pages.empty() ? 0 : int(pages.size()) - 1;
}

// The stored text is compared by its number, so a choice stored as text still matches the page
// number.
bool frmPrint_Preview::Page_Chosen(int page)
{
    for (const PageSelect& chosen : Listing().Selected_Pages)
        if (Vb::Val(chosen.SelectPage) == page) return true;
    return false;
}

void frmPrint_Preview::Clear_Picture()
{
    Picture1.Cls();
    Picture1_View->update();
}

// A page out of range is skipped without a word, which lets Show_From ask for page+1 past the last
// page. Current_Page follows each page fed, so after a pair it is the right-hand page.
void frmPrint_Preview::Feed_Page(int page)
{
    auto& L = Listing();
    if (page < 1 || page > Page_Count()) return;
    L.Current_Page = page;
    std::string text = L.PageArray[size_t(page)];
    Printing::Feed_PageArray(text);
    Shown_Pages.push_back(page);
    Picture1_View->update();
}

void frmPrint_Preview::Set_Buttons(bool firstPrevious, bool nextLast)
{
    Toolbar1->Set_Enabled("First", firstPrevious);
    Toolbar1->Set_Enabled("Previous", firstPrevious);
    Toolbar1->Set_Enabled("Next", nextLast);
    Toolbar1->Set_Enabled("Last", nextLast);
}

bool frmPrint_Preview::Button_Enabled(const std::string& key) const
{
    return Toolbar1->Enabled(key);
}

// BackColor is kept because Picture1_Click reads it to tell whether the page on show is chosen.
void frmPrint_Preview::Set_Back_Color(long color)
{
    BackColor = color;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Color_Of(color));
    setPalette(pal);
    if (Toolbar1) {
        // The toolbar keeps the system's colour.
        Toolbar1->setPalette(QApplication::palette(Toolbar1));
    }
    update();
}

// The state shown is that of Current_Page, which in two-up is the sheet's right-hand page, the
// page a sheet is chosen under.
void frmPrint_Preview::Show_Chosen_State()
{
    Set_Back_Color(Page_Chosen(Listing().Current_Page) ? Chosen_Color : Not_Chosen_Color);
}

void frmPrint_Preview::Show_From(int page)
{
    Clear_Picture();
    Listing().Replay_Mode = -1;
    Shown_Pages.clear();
    Feed_Page(page);
    if (Two_Up()) Feed_Page(page + 1);
}

void frmPrint_Preview::Show_First()
{
    Show_From(1);
    Set_Buttons(false, true);
    Show_Chosen_State();
    Form_Paint();
}

// In two-up, Show_From(n+1) shows the next pair. For example, with 5 pages, page 2 leads to 3 and
// 4, then to 5 alone; at 5 Current_Page equals the count and Next and Last are disabled.
void frmPrint_Preview::Show_Next()
{
    auto& L = Listing();
    const int count = Page_Count();
    if (L.Current_Page < count) Show_From(L.Current_Page + 1);
    Set_Buttons(true, L.Current_Page != count);
    Show_Chosen_State();
    Form_Paint();
}

void frmPrint_Preview::Show_Previous()
{
    auto& L = Listing();
    if (L.Current_Page > 1) {
        // In two-up the current page is a sheet's right-hand page, or a lone last page.
        const int n = L.Current_Page;
        if (!Two_Up())
            Show_From(n - 1);
        else
            Show_From(n % 2 == 1 ? n - 2 : n - 3);
    }
    // In two-up the first sheet ends on page 2, so Previous and First are disabled once
    // Current_Page is 2.
    const int first = Two_Up() ? 2 : 1;
    Set_Buttons(L.Current_Page > first, true);
    Show_Chosen_State();
    Form_Paint();
}

void frmPrint_Preview::Show_Last()
{
    const int count = Page_Count();
    // In two-up an even count shows its last pair, for example 5 and 6 for 6 pages, while an odd
    // count shows its last page alone. With no pages Show_From(0) feeds nothing.
    Show_From(Two_Up() && count % 2 == 0 ? count - 1 : count);
    Set_Buttons(true, false);
    Show_Chosen_State();
    Form_Paint();
}

// A key works as a button does: it beeps instead of acting while the button is disabled.
void frmPrint_Preview::When_Enabled(const std::string& key)
{
    if (!Button_Enabled(key)) {
        Screen::Beep();
        return;
    }
    Toolbar1_ButtonClick(key);
}

void frmPrint_Preview::Toolbar1_ButtonClick(const std::string& key)
{
    if (key == "Print") {
        Print();
    } else if (key == "Check") {
        Picture1_Click();
    } else if (key == "First") {
        Show_First();
    } else if (key == "Previous") {
        Show_Previous();
    } else if (key == "Next") {
        Show_Next();
    } else if (key == "Last") {
        Show_Last();
    } else if (key == "Exit") {
        Exit();
    }
}

void frmPrint_Preview::Exit()
{
    Forms::Unload_frmPrint_Preview();
}

void frmPrint_Preview::Print()
{
    // The preview is hidden while the progress window shows. The guard keeps the main window
    // disabled until Print_Pages returns or throws.
    hide();
    Forms::frmWhile_Printing().show();
    Print_Job_Guard running;
    Printing::Print_Pages();
}

// ---- Choosing pages ----------------------------------------------------------------------

void frmPrint_Preview::Picture1_Click()
{
    // Without a laid-out page there is nothing to choose.
    if (Page_Count() < 1) return;
    // The background colour tells whether the current page is chosen. Unchoosing removes the first
    // entry stored for the page; choosing appends one, so the order of choosing is the order of
    // printing.
    auto& chosen = Listing().Selected_Pages;
    const std::string key = std::to_string(Listing().Current_Page);
    if (BackColor != Not_Chosen_Color) {
        Set_Back_Color(Not_Chosen_Color);
        for (auto it = chosen.begin(); it != chosen.end(); ++it) {
            if (it->SelectPage == key) {
                chosen.erase(it);
                break;
            }
        }
    } else {
        chosen.push_back(PageSelect{key});
        Set_Back_Color(Chosen_Color);
    }
}

void frmPrint_Preview::Picture1_KeyDown(int KeyCode, int)
{
    if (KeyCode == Keys::vbKeyReturn) Picture1_Click();
}

// ---- Keys --------------------------------------------------------------------------------

void frmPrint_Preview::Step_Zoom(int step)
{
    // Signals are blocked so cboMagnify_Click runs exactly once below. At either end of the list,
    // or with nothing selected, it beeps and still lays out and replays again.
    const int index = cboMagnify->currentIndex() + step;
    if (cboMagnify->currentIndex() >= 0 && index >= 0 && index < cboMagnify->count()) {
        const QSignalBlocker quiet(cboMagnify);
        cboMagnify->setCurrentIndex(index);
    } else {
        Screen::Beep();
    }
    cboMagnify_Click();
}

void frmPrint_Preview::Form_KeyDown(int KeyCode, int Shift)
{
    const bool ctrl = (Shift & Keys::vbCtrlMask) != 0;
    // Each key starts with the flag clear; only Ctrl+Page Down sets it again below.
    Page_Down_Paging = 0;
    switch (KeyCode) {
    case Keys::vbKeyReturn:
        // Enter on the focused picture is already handled by Picture1_KeyDown; this avoids
        // toggling the page twice.
        if (focusWidget() != Picture1_View) Picture1_Click();
        break;
    case Keys::vbKeyEscape:
        Toolbar1_ButtonClick("Exit");
        break;
    case 33: // Page Up
        // Without Ctrl the vertical bar takes the focus. The filter then lets the key go on to it,
        // so the bar scrolls by a page.
        Picture1_View->setFocus(Qt::OtherFocusReason);
        if (ctrl)
            When_Enabled("Previous");
        else
            VScroll1->setFocus(Qt::OtherFocusReason);
        break;
    case 34: // Page Down
        Picture1_View->setFocus(Qt::OtherFocusReason);
        if (ctrl) {
            // While the flag is 1, VScroll1_Change puts the bar back to 0, so the newly shown page
            // stays at its top.
            Page_Down_Paging = 1;
            When_Enabled("Next");
            // The flag is for this key's own step of the scroll bar; once the key has been
            // delivered, a later move of the bar is the user's own.
            QTimer::singleShot(0, this, [this] { Page_Down_Paging = 0; });
        } else {
            VScroll1->setFocus(Qt::OtherFocusReason);
        }
        break;
    case 35: // End
        if (ctrl) When_Enabled("Last");
        break;
    case 36: // Home
        if (ctrl) When_Enabled("First");
        break;
    case 37: // Left
    case 39: // Right
        // The arrows give their bar the focus; the filter passes the key on, and the bar moves by
        // a step.
        HScroll1->setFocus(Qt::OtherFocusReason);
        break;
    case 38: // Up
    case 40: // Down
        VScroll1->setFocus(Qt::OtherFocusReason);
        break;
    case 80: // P
        if (ctrl) Toolbar1_ButtonClick("Print");
        break;
    case 107: // numeric keypad +
        Step_Zoom(+1);
        break;
    case 109: // numeric keypad -
        Step_Zoom(-1);
        break;
    case 113: // F2
        When_Enabled("Next");
        break;
    case 114: // F3
        When_Enabled("Previous");
        break;
    case 115: // F4
        When_Enabled("First");
        break;
    case 116: // F5
        When_Enabled("Last");
        break;
    case 117: // F6
        Toolbar1_ButtonClick("Print");
        break;
    case 119: // F8
        // F8 restores a maximised, minimised or full-screen window to normal, and maximises any
        // other.
        if (windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen))
            showNormal();
        else
            showMaximized();
        break;
    default:
        break;
    }
}

bool frmPrint_Preview::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* widget = qobject_cast<QWidget*>(watched);
    // Only keys aimed at widgets of this window are handled here; keys for other windows pass on
    // unchanged.
    if (!widget || widget->window() != this) return QDialog::eventFilter(watched, event);
    // A key that a control does not take travels up to its parents, passing here again:
    // only its first delivery counts.
    static QEvent* lastEvent = nullptr;
    static QPointer<QWidget> lastReceiver;
    // The event is matched only by its address and by the previous receiver being a child of this
    // widget; a new key event always counts.
    const bool propagated = event == lastEvent && lastReceiver && widget != lastReceiver.data() &&
                            widget->isAncestorOf(lastReceiver.data());
    lastEvent = event;
    lastReceiver = widget;
    if (propagated) return true;
    auto* key = static_cast<QKeyEvent*>(event);
    const int code = Keys::Key_Code(key);
    // A key that Keys::Key_Code gives no code for goes on untouched.
    if (code == 0) return false;
    QPointer<frmPrint_Preview> self(this);
    Handler("frmPrint_Preview.Form_KeyDown", [&] { Form_KeyDown(code, Keys::Shift_State(key)); });
    // The window's own keys end here; the others go on to the focused control, as the
    // arrows and Page keys do to a scroll bar, and Enter to the picture.
    if (!self || !isVisible()) return true;
    switch (code) {
    case Keys::vbKeyEscape:
    case 107:
    case 109:
    case 113:
    case 114:
    case 115:
    case 116:
    case 117:
    case 119:
        return true;
    default:
        return false;
    }
}

void frmPrint_Preview::keyPressEvent(QKeyEvent* event)
{
    // Keys reach the window through its key preview; none closes it by itself.
    event->accept();
}

// ---- Painting, resizing and scrolling ----------------------------------------------------

void frmPrint_Preview::Form_Paint()
{
    // Only the shadow is drawn again, at the picture's new place. Its offset is the zoom times 10
    // pixels; for example, 0.5 gives 5.
    Drawing.clear();
    Printing::FormControlShadow(*this, Picture1_View, 2, Vb::CInt(Listing().Zoom * 10), 0x808080);
    update();
}

void frmPrint_Preview::Form_Resize()
{
    update();
    // The toolbar is kept 10 pixels narrower than the window, and at least 1 wide.
    Toolbar1->setGeometry(0, 0, std::max(1, width() - Px(10)), Toolbar1->sizeHint().height());
    Picture_Layout();
    Form_Paint();
}

// The scroll handlers move the picture; its shadow is drawn anew where the picture now is.
void frmPrint_Preview::HScroll1_Change()
{
    const int value = HScroll1->value();
    // A value of 0 is the centred home place. Any other value, in twips, puts the picture's left
    // edge that far to the left of the window.
    if (value == 0)
        Picture1_View->move(Px(Picture_Home_Left), Picture1_View->y());
    else
        Picture1_View->move(-Px(value), Picture1_View->y());
    Form_Paint();
}

void frmPrint_Preview::VScroll1_Change()
{
    if (Page_Down_Paging == 1) {
        const QSignalBlocker quiet(VScroll1);
        VScroll1->setValue(0);
    }
    const int value = VScroll1->value();
    Page_Down_Paging = 0;
    if (value == 0)
        Picture1_View->move(Picture1_View->x(), Px(Picture_Home_Top));
    else
        Picture1_View->move(Picture1_View->x(), -Px(value));
    Form_Paint();
}

void frmPrint_Preview::paintEvent(QPaintEvent* event)
{
    QDialog::paintEvent(event);
    QPainter p(this);
    // The boxes are filled after the background, and the child widgets then paint over them, so
    // only the shadow's edge outside the picture shows.
    for (const Form_Box& box : Drawing)
        p.fillRect(QRect(QPoint(box.Left, box.Top), QPoint(box.Right, box.Bottom)), Color_Of(box.Color));
}

void frmPrint_Preview::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    Handler("frmPrint_Preview.Form_Resize", [&] { Form_Resize(); });
}

void frmPrint_Preview::Show_Modal()
{
    // This loads the window on first use, which runs Form_Load. A window whose paper was refused
    // is unloaded without being shown.
    frmPrint_Preview& form = Forms::frmPrint_Preview();
    if (form.Paper_Unsupported) {
        Forms::Unload_frmPrint_Preview();
        return;
    }
    form.exec();
}

namespace Printing {

// Style 1 places the box up and left of the control, and style 2 down and right; any other style
// adds nothing. For example, a control at 100,60 of 400 by 500 with width 10 and style 2 gives a
// box from 110,70 to 509,569, both corners inclusive.
void FormControlShadow(frmPrint_Preview& form, QWidget* control, int style, int width, long color)
{
    Trap_Errors("Printing.FormControlShadow", [&] {
        if (!control) return;
        const QRect r = control->geometry();
        int left, top;
        if (style == 1) {
            left = r.left() - width;
            top = r.top() - width;
        } else if (style == 2) {
            left = r.left() + width;
            top = r.top() + width;
        } else {
            return;
        }
        form.Drawing.push_back(Form_Box{left, top, left + r.width() - 1, top + r.height() - 1, color});
        form.update();
    });
}

} // namespace Printing

namespace Forms {
::frmPrint_Preview& frmPrint_Preview()
{
    auto& form = Instance();
    if (!form) {
        // The main window is the parent when it exists. Form_Load runs once, when the window is
        // created.
        form = std::make_unique<::frmPrint_Preview>(FrmMain_Exists() ? &FrmMain() : nullptr);
        form->Form_Load();
    }
    return *form;
}

bool frmPrint_Preview_Exists()
{
    return Instance() != nullptr;
}

void Unload_frmPrint_Preview()
{
    auto& form = Instance();
    if (!form) return;
    // Layout_Picture is cleared before the window goes, as the destructor also does.
    if (Listing().Layout_Picture == &form->Picture1) Listing().Layout_Picture = nullptr;
    ::frmPrint_Preview* window = form.release();
    window->hide();
    if (window->In_Handler())
        window->deleteLater(); // one of its handlers is still running
    else
        delete window;
}
}
