// The page, header and title options: listing content choices, title page texts, printer
// choices, margin units with the margin sample, and the margin boxes.
#include "options/page/Page_Options.h"

#include <algorithm>
#include <tuple>

#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Check.h"
#include "settings/Print_Settings.h"
#include "platform/Code_Page_Box.h"
#include "platform/Control_Events.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Keys.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace {

using R = Print_Settings_Record;

// Shown instead of an error report for each Err::Printer_Error that reaches Printer_Trap.
const char* const Printer_Message = "Please select an installed printer as your default printer!";

// Page_Options is one part of the main window; this cast is valid only while the object is a
// FrmMain.
FrmMain& Window(Page_Options* self)
{
    return static_cast<FrmMain&>(*self);
}

// The same two flags the keyword list uses; they are set here and never cleared.
void Mark_Changed()
{
    Settings().Layout_Changed = -1;
    Settings().Settings_Changed = -1;
}

// Runs a handler that treats a printer failure with its own message.
void Printer_Trap(const char* where, const std::function<void()>& body)
{
    // Unlike Trap, a printer error gets Printer_Message, while other VbError and std::exception
    // failures are reported under where.
    try {
        body();
    } catch (const VbError& e) {
        if (e.Number == Err::Printer_Error) MsgBox(Printer_Message, Vb::vbOKOnly);
        else Report_Error(e, where);
    } catch (const std::exception& e) {
        Report_Error(e, where);
    }
}

QGroupBox* Frame(const QString& caption, QWidget* parent, bool blue = false)
{
    // With blue set, the caption is bold 8.25 point in To_QColor of the value given. Controls
    // placed in the frame would inherit that font and colour unless Plain_Children resets them.
    auto* frame = new QGroupBox(caption, parent);
    if (blue) {
        QPalette p = frame->palette();
        p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
        frame->setPalette(p);
        QFont f = Font_Of("MS Sans Serif", 8.25);
        f.setBold(true);
        frame->setFont(f);
    }
    return frame;
}

// A blue caption's font and colour are the frame's own: its controls keep the page's.
void Plain_Children(QWidget* frame, QWidget* page)
{
    // Each property is set explicitly: a font or palette that only repeats the page's
    // inherited values counts as not set, and the child would take the frame's again.
    QFont font = page->font();
    // A font with an empty families list is given its single family, so the copy carries an
    // explicit name.
    font.setFamilies(font.families().isEmpty() ? QStringList{font.family()} : font.families());
    font.setPointSizeF(font.pointSizeF());
    font.setWeight(font.weight());
    font.setItalic(font.italic());
    QPalette palette = page->palette();
    // Each of the three text roles is set in every colour group, which marks it as set, so the
    // children keep the page's text colours.
    for (auto role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setColor(group, role, page->palette().color(group, role));
    // Only direct children are changed, which means the controls placed in the frame itself.
    for (QWidget* child : frame->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->setFont(font);
        child->setPalette(palette);
    }
}

QLabel* Label(const QString& caption, QWidget* parent, double left, double top, double width, double height)
{
    auto* label = new QLabel(caption, parent);
    Place(label, left, top, width, height);
    return label;
}

template <class Control>
Control* Named(Control* control, const char* name)
{
    control->setObjectName(name);
    return control;
}

// Change tracking of a check box or an option button against its field.
void Track_Check(QCheckBox* box, int16_t R::*field, const char* where)
{
    // The flags are marked when the new check value differs from the stored field. Checking a box
    // back to its stored value does not clear them.
    QObject::connect(box, &QCheckBox::stateChanged, box, [box, field, where](int) {
        Trap(where, [&] {
            if (Check_Value(box) != Print_Settings().*field) Mark_Changed();
        });
    });
}

void Track_Option(QRadioButton* button, int16_t R::*field, const char* where)
{
    // Option buttons follow the same rule, run when the button is chosen and compared through
    // Option_Value.
    On_Chosen(button, [button, field, where] {
        Trap(where, [&] {
            if (Option_Value(button) != Print_Settings().*field) Mark_Changed();
        });
    });
}

// paired is the index in Sides of the opposite side, whose margin is weighed together with this
// one against the page.
struct Margin_Side {
    const char* name;
    float R::*field;
    int paired;
    bool vertical; // top and bottom weigh against the height
};

// The order top, bottom, left, right matches Margin_Box's indexes 0 .. 3; the pairs are 0 with 1
// and 2 with 3.
const Margin_Side Sides[4] = {
    {"txtMargin_Top", &R::Margin_Top, 1, true},
    {"txtMargin_Bottom", &R::Margin_Bottom, 0, true},
    {"txtMargin_Left", &R::Margin_Left, 3, false},
    {"txtMargin_Right", &R::Margin_Right, 2, false},
};

float Single_Of(const std::string& text)
{
    // Number_Of's double is narrowed to float, the type of the stored margins.
    return float(Number_Of(text));
}

// The message is chosen by the same two flags that Margin_Change and Margins_Within_Limit pass to
// Settings_Check::Largest_Margin.
const char* Largest_Margin_Message(bool inches, bool landscape)
{
    if (inches) return landscape ? "Margin settings greater than 0.75 inch are not allowed."
                                 : "Margin settings greater than 2 inches are not allowed.";
    return landscape ? "Margin settings greater than 19mm are not allowed."
                     : "Margin settings greater than 50mm are not allowed.";
}

// A margin box as the sample shows it: a box that holds no number (left empty by a refused
// value, or while the user types) shows a zero margin on its side.
float Margin_Of(const QLineEdit* box)
{
    // A box whose text is not a number counts as 0, so the sample draws no margin on that side.
    const std::string text = Text_Of(box);
    return Is_Number(text) ? Single_Of(text) : 0.0f;
}

} // namespace

// Maps the printer's paper code to the Letter or Legal choice within its family. In the inch
// family Legal gives 5 and Letter gives 1, except that 1 and 18 stay as they are for Letter. In
// the metric family Legal gives 12 and Letter gives 9, with 9 and 10 kept for Letter. For example
// 9 with Legal gives 12, 12 with Letter gives 9, and 5 with Legal stays 5. A code in neither
// family comes back unchanged.
int Converted_Paper(int size, bool legal)
{
    auto in = [size](std::initializer_list<int> codes) {
        for (int c : codes)
            if (c == size) return true;
        return false;
    };
    auto range = [size](int a, int b) { return size >= a && size <= b; };
    // Inch family.
    if (in({1, 18})) return legal ? 5 : size;
    if (size == 5) return legal ? size : 1;
    if (in({2, 3, 4, 6, 7, 14, 16, 17}) || range(19, 26) || range(37, 41)) return legal ? 5 : 1;
    // Metric family.
    if (in({9, 10})) return legal ? 12 : size;
    if (size == 12) return legal ? size : 9;
    if (in({8, 11, 13, 15}) || range(27, 36)) return legal ? 12 : 9;
    return size;
}

// Indexes follow Sides; any index outside 0 .. 2 gives the right box.
QLineEdit* Page_Options::Margin_Box(int side) const
{
    switch (side) {
    case 0: return txtMargin_Top;
    case 1: return txtMargin_Bottom;
    case 2: return txtMargin_Left;
    default: return txtMargin_Right;
    }
}

// ---------------------------------------------------------------- building

void Page_Options::Build_Page_Options(QWidget* general, QWidget* layout, QWidget* info, QWidget* mainWindow)
{
    // General: header and footer items.
    auto* frame3 = Named(Frame("", general), "Frame3");
    // Within the tab page: 5655 wide less the same 240 on either side.
    Place_On_Tab(frame3, 240, 480, 5175, 1095);
    // The two row captions get the blue bold style of the blue frames, while frame3 itself stays
    // plain.
    auto* header = Named(new QLabel("Page Header", frame3), "Label3(0)");
    auto* footer = Named(new QLabel("Page Footer", frame3), "Label3(1)");
    for (QLabel* l : {header, footer}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
        l->setPalette(p);
        QFont f = Font_Of("MS Sans Serif", 8.25);
        f.setBold(true);
        l->setFont(f);
    }
    Place(header, 120, 120, 1455, 240);
    Place(footer, 120, 600, 1455, 240);
    chkHeader_File_Name = Named(new Check_Box("File Name", frame3), "chkHeader_File_Name");
    chkHeader_Current_Sub = Named(new Check_Box("Current Sub", frame3), "chkHeader_Current_Sub");
    chkHeader_Date = Named(new Check_Box("Date", frame3), "chkHeader_Date");
    chkHeader_Page = Named(new Check_Box("Page #", frame3), "chkHeader_Page");
    chkFooter_Page = Named(new Check_Box("Page #", frame3), "chkFooter_Page");
    chkFooter_File_Name = Named(new Check_Box("File Name", frame3), "chkFooter_File_Name");
    chkFooter_Current_Sub = Named(new Check_Box("Current Sub", frame3), "chkFooter_Current_Sub");
    chkFooter_Date = Named(new Check_Box("Date", frame3), "chkFooter_Date");
    QCheckBox* headerRow[4] = {chkHeader_File_Name, chkHeader_Current_Sub, chkHeader_Date, chkHeader_Page};
    QCheckBox* footerRow[4] = {chkFooter_Page, chkFooter_File_Name, chkFooter_Current_Sub, chkFooter_Date};
    // The four columns are 1260 apart and 1245 wide each, so the fourth starts at 120 + 3 * 1260 =
    // 3900.
    for (int i = 0; i < 4; ++i) {
        Place(headerRow[i], 120 + i * 1260, 360, 1245, 240);
        Place(footerRow[i], 120 + i * 1260, 840, 1245, 240);
    }

    // General: comments, attributes, separations.
    auto* frame4 = Named(Frame("Comments", general, true), "Frame4");
    Place_On_Tab(frame4, 240, 1680, 2295, 1215);
    optComment_Unchanged = Named(new Option_Button(" Print Comments With Code", frame4), "optComment_Unchanged");
    optNo_Comment = Named(new Option_Button("Eliminate Comments", frame4), "optNo_Comment");
    optOnly_Comment = Named(new Option_Button("Print Only Comments", frame4), "optOnly_Comment");
    Place(optComment_Unchanged, 120, 270, 2055, 255);
    Place(optNo_Comment, 120, 570, 2055, 255);
    Place(optOnly_Comment, 120, 870, 2055, 255);
    chkPrint_Attributes = Named(new Check_Box("Print Attributes", general), "chkPrint_Attributes");
    Place_On_Tab(chkPrint_Attributes, 360, 3000, 1935, 255);

    auto* procSep = Named(Frame("Procedure Separation", general, true), "Frame6(1)");
    Place_On_Tab(procSep, 240, 4320, 2295, 1215);
    optProced_Sep_Line = Named(new Option_Button("Line", procSep), "optProced_Sep_Line");
    optProced_Sep_Page = Named(new Option_Button("New Page", procSep), "optProced_Sep_Page");
    optProced_Sep_No_Sep = Named(new Option_Button("No Separation", procSep), "optProced_Sep_No_Sep");
    auto* fileSep = Named(Frame("File Separation", general, true), "Frame6(0)");
    Place_On_Tab(fileSep, 2640, 4320, 2295, 1215);
    optFile_Sep_Line = Named(new Option_Button("Line", fileSep), "optFile_Sep_Line");
    optFile_Sep_Page = Named(new Option_Button("New Page", fileSep), "optFile_Sep_Page");
    optFile_Sep_No_Sep = Named(new Option_Button("No Separation", fileSep), "optFile_Sep_No_Sep");
    QRadioButton* sepRows[6] = {optProced_Sep_Line, optProced_Sep_Page, optProced_Sep_No_Sep,
                                optFile_Sep_Line, optFile_Sep_Page, optFile_Sep_No_Sep};
    // i % 3 restarts the rows in each frame, at 270, 570 and 870.
    for (int i = 0; i < 6; ++i) Place(sepRows[i], 120, 270 + (i % 3) * 300, 1935, 255);

    // Page Layout: orientation, numbering, paper, colour.
    auto* frame8 = Named(Frame("Page Set-up", layout), "Frame8");
    Place_On_Tab(frame8, 240, 480, 4935, 975);
    optPortrait = Named(new Option_Button("Portrait (one page)", frame8), "optPortrait");
    optLandscape = Named(new Option_Button("Landscape (two pages, side-by-side)", frame8), "optLandscape");
    Place(optPortrait, 120, 270, 4095, 255);
    Place(optLandscape, 120, 600, 4095, 255);
    auto* frame12 = Named(Frame("Page Numbering", layout), "Frame12");
    Place_On_Tab(frame12, 240, 1560, 1575, 975);
    optPage_Num_Cont = Named(new Option_Button("Continuous", frame12), "optPage_Num_Cont");
    optPage_Num_Mod = Named(new Option_Button("By Module", frame12), "optPage_Num_Mod");
    Place(optPage_Num_Cont, 120, 270, 1335, 255);
    Place(optPage_Num_Mod, 120, 600, 1335, 255);
    auto* paper = Frame("Paper Size", layout);
    Place_On_Tab(paper, 1920, 1560, 1575, 975);
    optLetter = Named(new Option_Button("Letter", paper), "optLetter");
    optLegal = Named(new Option_Button("Legal", paper), "optLegal");
    Place(optLetter, 120, 270, 1335, 255);
    Place(optLegal, 120, 600, 1335, 255);
    auto* color = Frame("Print Color", layout);
    Place_On_Tab(color, 3600, 1560, 1575, 975);
    optMonochrome = Named(new Option_Button("Monochrome", color), "optMonochrome");
    optColor = Named(new Option_Button("Color", color), "optColor");
    Place(optMonochrome, 120, 270, 1335, 255);
    Place(optColor, 120, 600, 1335, 255);

    // Page Layout: margins.
    auto* margins = Frame("Margins", layout);
    Place_On_Tab(margins, 240, 2640, 3015, 1815);
    Label("Select Units", margins, 120, 300, 1095, 255);
    optMargin_Units_Inch = Named(new Option_Button("In", margins), "optMargin_Units_Inch");
    optMargin_Units_Mil = Named(new Option_Button("mm", margins), "optMargin_Units_Mil");
    Place(optMargin_Units_Inch, 1320, 300, 615, 255);
    Place(optMargin_Units_Mil, 2040, 300, 735, 255);
    // The side captions end a little before their boxes, whatever their width.
    for (auto [caption, boxLeft, top] : {std::tuple{"Left", 600, 840}, std::tuple{"Top", 1800, 840},
                                         std::tuple{"Right", 600, 1320}, std::tuple{"Bottom", 1800, 1320}}) {
        // Each caption is first placed 480 wide, then widened to its size hint if that is larger.
        // It is then moved so that its right edge ends Px(60) before its box; for Top the left
        // edge is Px(1800) - Px(60) - width.
        QLabel* label = Label(caption, margins, 0, top, 480, 285);
        const int width = std::max(label->width(), label->sizeHint().width());
        label->setGeometry(Px(boxLeft) - Px(60) - width, label->y(), width, label->height());
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    txtMargin_Left = Named(new QLineEdit("0", margins), "txtMargin_Left");
    txtMargin_Top = Named(new QLineEdit("0", margins), "txtMargin_Top");
    txtMargin_Right = Named(new QLineEdit("0", margins), "txtMargin_Right");
    txtMargin_Bottom = Named(new QLineEdit("0", margins), "txtMargin_Bottom");
    Place(txtMargin_Left, 600, 840, 615, 285);
    Place(txtMargin_Top, 1800, 840, 615, 285);
    Place(txtMargin_Right, 600, 1320, 615, 285);
    Place(txtMargin_Bottom, 1800, 1320, 615, 285);
    // The sample and its caption stand in the column right of the Margins frame, centred in
    // it whatever the paper's size and orientation.
    const double column_left = 240 + 3015 + 120, column_width = 5655 - 120 - column_left;
    // column_left is 240 + 3015 + 120 = 3375 and column_width is 5655 - 120 - 3375 = 2160. The
    // middle is therefore 4455, and the 1335-wide caption starts at 3787.5, with its top at 2640
    // less Tab_Caption_Height.
    const double column_middle = column_left + column_width / 2;
    QLabel* sampleCaption = Label("Margin Sample", layout, column_middle - 1335 / 2.0, 2640 - Tab_Caption_Height, 1335, 255);
    sampleCaption->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    // The sample belongs to the main window rather than the layout page, and it starts hidden.
    // Image1 is its inner image, which every margin method below moves and sizes.
    picMargin = Named(new Margin_Sample(mainWindow), "picMargin");
    Place(picMargin, 7080, 4200, 1335, 1455);
    picMargin->Set_Caption(sampleCaption);
    picMargin->Set_Outer_Twips(1335, 1455);
    picMargin->setVisible(false);
    Image1 = picMargin->Image();

    // Project Info.
    chkTitle_Page = Named(new Check_Box("Print Title Page", info), "chkTitle_Page");
    chkTitle_Page->setFont(Font_Of("MS Sans Serif", 9.75));
    Place_On_Tab(chkTitle_Page, 240, 600, 2535, 315);
    auto* frame5 = Named(Frame("Title Page Information", info), "Frame5");
    Place_On_Tab(frame5, 240, 960, 5175, 3375);
    QFont labelFont = Font_Of("MS Sans Serif", 9.75);
    QFont boxFont = Font_Of("Arial", 8.25);
    // Every title box shares the column at 1800, the width 3255 and the Arial 8.25 font.
    auto title_box = [&](const char* name, double top) {
        auto* box = Named(new QLineEdit(frame5), name);
        box->setFont(boxFont);
        Place(box, 1800, top, 3255, 315);
        return box;
    };
    Label("Project Name", frame5, 120, 360, 1575, 315)->setFont(labelFont);
    txtProject_Name = title_box("txtProject_Name", 360);
    Label("Code Authors", frame5, 120, 840, 1575, 315)->setFont(labelFont);
    txtCode_Author1 = title_box("txtCode_Author1", 840);
    txtCode_Author2 = title_box("txtCode_Author2", 1200);
    txtCode_Author3 = title_box("txtCode_Author3", 1560);
    txtCode_Author4 = title_box("txtCode_Author4", 1920);
    Label("Client", frame5, 120, 2400, 1575, 315)->setFont(labelFont);
    txtClient = title_box("txtClient", 2400);
    Label("Report Author", frame5, 120, 2880, 1575, 315)->setFont(labelFont);
    txtReport_Author = title_box("txtReport_Author", 2880);
    chkFunction_Index = Named(new Check_Box("Print Function Index page", info), "chkFunction_Index");
    chkFunction_Index->setFont(Font_Of("MS Sans Serif", 9.75));
    Place_On_Tab(chkFunction_Index, 240, 4440, 3015, 315);

    // Runs after all controls exist, because it reaches only the children present at the call.
    for (QWidget* frame : {static_cast<QWidget*>(frame4), static_cast<QWidget*>(procSep), static_cast<QWidget*>(fileSep)})
        Plain_Children(frame, general);
    // The comment choices' captions are shown whole: where the program font is wider than
    // their buttons, the buttons and their frame grow to the right, and the keyword controls
    // beside the frame move right to keep clear of it.
    {
        // For example, if the widest hint is 160 pixels and the buttons are 140, all three become
        // 160 wide and the frame becomes at least left + 160 + left. The buttons are only ever
        // widened here, never narrowed.
        int needed = 0;
        for (QRadioButton* b : {optComment_Unchanged, optNo_Comment, optOnly_Comment})
            needed = std::max(needed, b->sizeHint().width());
        if (needed > optComment_Unchanged->width()) {
            const int left = optComment_Unchanged->x();
            for (QRadioButton* b : {optComment_Unchanged, optNo_Comment, optOnly_Comment})
                b->setGeometry(left, b->y(), needed, b->height());
            frame4->resize(std::max(frame4->width(), left + needed + left), frame4->height());
        }
        FrmMain& w = Window(this);
        // Found by object name. When it is missing, or when any keyword control is null, that
        // control is skipped.
        QWidget* heading = general->findChild<QWidget*>("lblKeywords_Highlighted");
        // The keyword controls must start 120 right of the frame's right edge. The shift only
        // moves them right, and it is zero when cboKeywords does not exist.
        const int clear = frame4->geometry().right() + Px(120);
        int keywordsLeft = w.cboKeywords ? w.cboKeywords->x() : clear;
        const int shift = std::max(0, clear - keywordsLeft);
        for (QWidget* c : {heading, static_cast<QWidget*>(w.cboKeywords), static_cast<QWidget*>(w.cmdKeyword_Font),
                           static_cast<QWidget*>(w.cmdDelete_Keyword)})
            if (c) c->move(c->x() + shift, c->y());
    }

    // Option groups first, so each click handler sees its group consistent.
    Make_Option_Group({optComment_Unchanged, optNo_Comment, optOnly_Comment});
    Make_Option_Group({optProced_Sep_Line, optProced_Sep_Page, optProced_Sep_No_Sep});
    Make_Option_Group({optFile_Sep_Line, optFile_Sep_Page, optFile_Sep_No_Sep});
    Make_Option_Group({optPortrait, optLandscape});
    Make_Option_Group({optPage_Num_Cont, optPage_Num_Mod});
    Make_Option_Group({optLetter, optLegal});
    Make_Option_Group({optMonochrome, optColor});
    Make_Option_Group({optMargin_Units_Inch, optMargin_Units_Mil});

    // Change tracking only.
    Track_Check(chkHeader_File_Name, &R::Header_File_Name, "FrmMain.chkHeader_File_Name_Click");
    Track_Check(chkHeader_Current_Sub, &R::Header_Current_Sub, "FrmMain.chkHeader_Current_Sub_Click");
    Track_Check(chkHeader_Date, &R::Header_Date, "FrmMain.chkHeader_Date_Click");
    Track_Check(chkHeader_Page, &R::Header_Page, "FrmMain.chkHeader_Page_Click");
    Track_Check(chkFooter_File_Name, &R::Footer_File_Name, "FrmMain.chkFooter_File_Name_Click");
    Track_Check(chkFooter_Current_Sub, &R::Footer_Current_Sub, "FrmMain.chkFooter_Current_Sub_Click");
    Track_Check(chkFooter_Date, &R::Footer_Date, "FrmMain.chkFooter_Date_Click");
    Track_Check(chkFooter_Page, &R::Footer_Page, "FrmMain.chkFooter_Page_Click");
    Track_Check(chkPrint_Attributes, &R::Print_Attributes, "FrmMain.chkPrint_Attributes_Click");
    Track_Check(chkTitle_Page, &R::Title_Page, "FrmMain.chkTitle_Page_Click");
    Track_Check(chkFunction_Index, &R::Function_Index, "FrmMain.chkFunction_Index_Click");
    Track_Option(optNo_Comment, &R::No_Comment, "FrmMain.optNo_Comment_Click");
    Track_Option(optOnly_Comment, &R::Only_Comment, "FrmMain.optOnly_Comment_Click");
    Track_Option(optComment_Unchanged, &R::Comment_Unchanged, "FrmMain.optComment_Unchanged_Click");
    Track_Option(optProced_Sep_Line, &R::Proced_Sep_Line, "FrmMain.optProced_Sep_Line_Click");
    Track_Option(optProced_Sep_Page, &R::Proced_Sep_Page, "FrmMain.optProced_Sep_Page_Click");
    Track_Option(optProced_Sep_No_Sep, &R::Proced_Sep_No_Sep, "FrmMain.optProced_Sep_No_Sep_Click");
    Track_Option(optFile_Sep_Line, &R::File_Sep_Line, "FrmMain.optFile_Sep_Line_Click");
    Track_Option(optFile_Sep_Page, &R::File_Sep_Page, "FrmMain.optFile_Sep_Page_Click");
    Track_Option(optFile_Sep_No_Sep, &R::File_Sep_No_Sep, "FrmMain.optFile_Sep_No_Sep_Click");
    Track_Option(optPage_Num_Cont, &R::Page_Num_Cont, "FrmMain.optPage_Num_Cont_Click");
    Track_Option(optPage_Num_Mod, &R::Page_Num_Mod, "FrmMain.optPage_Num_Mod_Click");

    // Title texts: every change counts, except while settings are being shown.
    struct Title { QLineEdit* box; const char* where; };
    for (Title t : {Title{txtProject_Name, "FrmMain.txtProject_Name_Change"},
                    Title{txtCode_Author1, "FrmMain.txtCode_Author1_Change"},
                    Title{txtCode_Author2, "FrmMain.txtCode_Author2_Change"},
                    Title{txtCode_Author3, "FrmMain.txtCode_Author3_Change"},
                    Title{txtCode_Author4, "FrmMain.txtCode_Author4_Change"},
                    Title{txtClient, "FrmMain.txtClient_Change"},
                    Title{txtReport_Author, "FrmMain.txtReport_Author_Change"}}) {
        // A double quote would end the text in the settings file: it cannot be typed, and
        // pasted ones go.
        Control_Events::On_KeyPress(t.box, Drop_Quote);
        Code_Page_Box::Keep_To_Code_Page(t.box);
        // Removing a quote sets the text again, which emits textChanged once more with the clean
        // text. The return skips tracking for the quoted text, and that second pass marks the
        // change.
        QObject::connect(t.box, &QLineEdit::textChanged, t.box, [this, box = t.box, where = t.where](const QString& text) {
            if (text.contains('"')) {
                QString clean = text;
                box->setText(clean.remove('"'));
                return;
            }
            Trap(where, [&] {
                // While the main window loads settings, text changes mark nothing.
                if (Window(this).Loading_Settings) return;
                Mark_Changed();
            });
        });
    }

    // Printer choices and units.
    On_Chosen(optPortrait, [this] { optPortrait_Click(); });
    On_Chosen(optLandscape, [this] { optLandscape_Click(); });
    On_Chosen(optLetter, [this] { optLetter_Click(); });
    On_Chosen(optLegal, [this] { optLegal_Click(); });
    On_Chosen(optMonochrome, [this] { optMonochrome_Click(); });
    On_Chosen(optColor, [this] { optColor_Click(); });
    On_Chosen(optMargin_Units_Inch, [this] { optMargin_Units_Inch_Click(); });
    On_Chosen(optMargin_Units_Mil, [this] { optMargin_Units_Mil_Click(); });

    // Margin boxes.
    for (int side = 0; side < 4; ++side) {
        QLineEdit* box = Margin_Box(side);
        // textChanged fires for Set_Text as well as for typing, so every text the code writes into
        // a margin box also runs Margin_Change.
        QObject::connect(box, &QLineEdit::textChanged, box, [this, side](const QString&) { Margin_Change(side); });
        // ascii is taken by reference, so setting it to 0 drops the key before the box sees it.
        Control_Events::On_KeyPress(box, [this, side](int& ascii) {
            Trap((std::string("FrmMain.") + Sides[side].name + "_KeyPress").c_str(), [&] {
                // The boxes write the point; the decimal separator of the user's locale
                // (the comma under de_DE) types the point.
                if (ascii == Keys::Decimal_Separator_Code()) ascii = '.';
                // A refused key is discarded and changes nothing: what the box holds
                // afterwards, pasted or typed, is weighed and tracked as always.
                if ((ascii >= '0' && ascii <= '9') || ascii == 8 || ascii == '.') return;
                ascii = 0;
                Beep();
            });
        });
        Control_Events::On_LostFocus(box, [this, side] { Margin_LostFocus(side); });
    }
}

// ---------------------------------------------------------------- printer choices

void Page_Options::Orientation_Click(int orientation)
{
    // An orientation of 1 means Portrait and 2 means Landscape, for both the printer and the
    // stored field.
    QRadioButton* option = orientation == 1 ? optPortrait : optLandscape;
    int16_t R::*field = orientation == 1 ? &R::Portrait : &R::Landscape;
    Printer_Trap(orientation == 1 ? "FrmMain.optPortrait_Click" : "FrmMain.optLandscape_Click", [&] {
        // The printer is set first, so the sample drawn after it reads the new orientation.
        Printer().Set_Orientation(orientation);
        if (!Window(this).Loading_Settings) {
            // Check_Paper sizes the sample for the orientation before Move_Margin places the image
            // in it. Margins_Within_Limit then lowers any margin the new orientation does not
            // allow. While settings load, all three are skipped.
            Check_Paper();
            Move_Margin();
            Margins_Within_Limit();
        }
        if (Option_Value(option) != Print_Settings().*field) Mark_Changed();
    });
}

void Page_Options::Paper_Click(bool legal)
{
    QRadioButton* option = legal ? optLegal : optLetter;
    int16_t R::*field = legal ? &R::Paper_Legal : &R::Paper_Letter;
    Printer_Trap(legal ? "FrmMain.optLegal_Click" : "FrmMain.optLetter_Click", [&] {
        int size = Printer().PaperSize();
        // For example, a printer on 9 with Legal chosen is set to 12. One on 1 with Letter is left
        // alone, since no call is made when the code is unchanged.
        int wanted = Converted_Paper(size, legal);
        if (wanted != size) Printer().Set_PaperSize(wanted);
        // Unlike an orientation change, a paper change does not check the margin limits.
        if (!Window(this).Loading_Settings) {
            Check_Paper();
            Move_Margin();
        }
        if (Option_Value(option) != Print_Settings().*field) Mark_Changed();
    });
}

void Page_Options::Color_Click(int mode)
{
    QRadioButton* option = mode == 1 ? optMonochrome : optColor;
    int16_t R::*field = mode == 1 ? &R::Print_Monochrome : &R::Print_Color;
    Printer_Trap(mode == 1 ? "FrmMain.optMonochrome_Click" : "FrmMain.optColor_Click", [&] {
        // 1 means monochrome and 2 means colour; the value is passed to the printer as it is.
        Printer().Set_ColorMode(mode);
        if (Option_Value(option) != Print_Settings().*field) Mark_Changed();
    });
}

void Page_Options::optPortrait_Click() { Orientation_Click(1); }
void Page_Options::optLandscape_Click() { Orientation_Click(2); }
void Page_Options::optLetter_Click() { Paper_Click(false); }
void Page_Options::optLegal_Click() { Paper_Click(true); }
void Page_Options::optMonochrome_Click() { Color_Click(1); }
void Page_Options::optColor_Click() { Color_Click(2); }

// ---------------------------------------------------------------- margin sample

void Page_Options::Check_Paper()
{
    Printer_Trap("FrmMain.Check_Paper", [&] {
        int paper = Printer().PaperSize();
        double w, h;
        Margin_Sample::Unit unit;
        // Each listed code gives the sample's width, height and unit. Any other code returns with
        // the sample and the unit untouched.
        switch (paper) {
        case 1: case 2: case 18: w = 0.85; h = 1.1; unit = Margin_Sample::Inches; break;
        case 5: w = 0.85; h = 1.4; unit = Margin_Sample::Inches; break;
        case 9: case 10: w = 21; h = 29.7; unit = Margin_Sample::Millimetres; break;
        case 12: w = 25; h = 35.4; unit = Margin_Sample::Millimetres; break;
        default: return;
        }
        picMargin->Set_Unit(unit);
        QRadioButton* unitButton = unit == Margin_Sample::Inches ? optMargin_Units_Inch : optMargin_Units_Mil;
        // The unit button is set only when it is not already chosen.
        if (!unitButton->isChecked()) Set_Option_Value(unitButton, true);
        // Any orientation other than 1 swaps the sides, so code 1 in landscape is 1.1 wide and
        // 0.85 high.
        if (Printer().Orientation() != 1) std::swap(w, h);
        picMargin->Set_Outer_Size(w, h);
        // The scale equals the outer size, so a box value times 0.1 falls in the sample's own
        // units: a margin of 1 takes 0.1 of a 0.85 scale width.
        picMargin->Set_Scale_Size(w, h);
        // The image starts out filling the whole sample; Move_Margin then insets it.
        Image1->Set_Width(w);
        Image1->Set_Height(h);
    });
}

void Page_Options::Move_Margin()
{
    Trap("FrmMain.Move_Margin", [&] {
        // Each margin insets the image by a tenth of its value, and a box without a number counts
        // as 0. For example, scale width 0.85 with left 0.5 and right 0.75 gives left 0.05 and
        // width 0.85 - 0.05 - 0.075 = 0.725.
        float l = Margin_Of(txtMargin_Left);
        float t = Margin_Of(txtMargin_Top);
        float b = Margin_Of(txtMargin_Bottom);
        float r = Margin_Of(txtMargin_Right);
        float sw = float(picMargin->ScaleWidth()), sh = float(picMargin->ScaleHeight());
        Image1->Set_Left(l * 0.1f);
        Image1->Set_Top(t * 0.1f);
        Image1->Set_Height(float(sh - t * 0.1f - b * 0.1f));
        Image1->Set_Width(float(sw - l * 0.1f - r * 0.1f));
    });
}

void Page_Options::Units_Click(bool inches)
{
    const char* where = inches ? "FrmMain.optMargin_Units_Inch_Click" : "FrmMain.optMargin_Units_Mil_Click";
    QRadioButton* option = inches ? optMargin_Units_Inch : optMargin_Units_Mil;
    int16_t R::*field = inches ? &R::Margin_Units_Inch : &R::Margin_Units_Mil;
    Trap(where, [&] {
        // The guard resets Converting_Margins to 0 even when the body throws, so Margin_Change is
        // not left muted.
        struct Clear_After {
            int& flag;
            ~Clear_After() { flag = 0; }
        } clear{Converting_Margins};
        // While this is set, the Margin_Change that each Set_Text runs only fixes the text; it
        // neither weighs nor refuses the converted value.
        Converting_Margins = -1;
        picMargin->Set_Unit(inches ? Margin_Sample::Inches : Margin_Sample::Millimetres);
        // A converted margin keeps to the largest margin of the new unit (2 inches are
        // 50.80 mm, 50 mm at most), so that no box holds a margin the next load refuses.
        const double largest = Settings_Check::Largest_Margin(inches, Option_Value(optLandscape) == -1);
        for (QLineEdit* box : {txtMargin_Left, txtMargin_Right, txtMargin_Top, txtMargin_Bottom}) {
            std::string text = Text_Of(box);
            // Empty boxes stay empty.
            if (text.empty()) continue;
            double v = Single_Of(text);
            // For example, 50 mm becomes 1.9685 inches, written with two decimals, while 2 inches
            // become 50.8 mm and are held to the largest mm margin.
            v = inches ? v / 25.4 : v * 25.4;
            Set_Text(box, Vb::Format_Fixed(std::min(v, largest), 2));
        }
        // Margin_Change skipped the sample while converting, so it is redrawn here once from all
        // four boxes.
        Move_Margin();
        Converting_Margins = 0;
        if (Option_Value(option) != Print_Settings().*field) Mark_Changed();
    });
}

void Page_Options::optMargin_Units_Inch_Click() { Units_Click(true); }
void Page_Options::optMargin_Units_Mil_Click() { Units_Click(false); }

// ---------------------------------------------------------------- margin boxes

void Page_Options::Margin_Change(int side)
{
    // Runs on each text change of one margin box. It first fixes the text; then, unless units are
    // being converted, it checks the value against the page and the largest margin and sizes
    // Image1 for this side.
    const Margin_Side& me = Sides[side];
    Trap((std::string("FrmMain.") + me.name + "_Change").c_str(), [&] {
        QLineEdit* box = Margin_Box(side);
        QLineEdit* paired = Margin_Box(me.paired);
        std::string text = Text_Of(box);
        // Pasted text reads as typed text does: the decimal separator of the user's locale
        // (the comma under de_DE) is the point the boxes write.
        const char separator = char(Keys::Decimal_Separator_Code());
        // For example, "1,5" pasted under a comma separator becomes "1.5". Set_Text runs this
        // handler again with that text, so this pass stops.
        if (separator != '.' && text.find(separator) != std::string::npos && !Is_Number(text)) {
            std::string typed = text;
            std::replace(typed.begin(), typed.end(), separator, '.');
            if (Is_Number(typed)) {
                Set_Text(box, typed);
                return;
            }
        }
        // A second point drops the last character. Set_Text runs the handler again, so "1.2.3"
        // goes to "1.2." and then to "1.2".
        size_t point = text.find('.');
        if (point != std::string::npos && text.find('.', point + 1) != std::string::npos)
            Set_Text(box, text.substr(0, text.size() - 1));
        if (Converting_Margins) return;

        text = Text_Of(box);
        // Top and bottom are weighed against the sample's scale height, left and right against its
        // width.
        float extent = float(me.vertical ? picMargin->ScaleHeight() : picMargin->ScaleWidth());
        // An empty box or a lone point counts as zero on this side: the image runs to the edge and
        // stops at the paired margin. The flags are marked without any comparison.
        if (text.empty() || text == ".") {
            float other = Margin_Of(paired);
            switch (side) {
            case 0: Image1->Set_Top(0); Image1->Set_Height(float(extent - other * 0.1f)); break;
            case 1: Image1->Set_Height(float(extent - other * 0.1f)); break;
            case 2: Image1->Set_Left(0); Image1->Set_Width(float(extent - other * 0.1f)); break;
            default: Image1->Set_Width(float(extent - other * 0.1f)); break;
            }
            Mark_Changed();
            return;
        }
        float value = Single_Of(text);
        float other = Margin_Of(paired);
        // The two opposite margins, each at a tenth, may not exceed the extent. This check comes
        // before the largest-margin one, so top 6 with bottom 5.5 on a 1.1 height gets the fit
        // message.
        if (float(value * 0.1f + other * 0.1f) > extent) {
            MsgBox("Margin settings are too large to fit the page.", Vb::vbOKOnly);
            // Emptying the box runs this handler again through the empty case, which shows a zero
            // margin and marks the change.
            Set_Text(box, "");
            return;
        }
        // Option_Value gives -1 for a chosen button.
        bool inches = Option_Value(optMargin_Units_Inch) == -1;
        bool landscape = Option_Value(optLandscape) == -1;
        const float limit = Settings_Check::Largest_Margin(inches, landscape);
        if (value > limit) {
            MsgBox(Largest_Margin_Message(inches, landscape), Vb::vbOKOnly);
            Set_Text(box, "");
            return;
        }
        // This is the room left between the two margins: height 1.1 with top 1 and bottom 0.5
        // gives 1.1 - 0.1 - 0.05 = 0.95.
        float both = float(extent - other * 0.1f - value * 0.1f);
        switch (side) {
        case 0: Image1->Set_Height(both); Image1->Set_Top(value * 0.1f); break;
        case 1: Image1->Set_Height(both); break;
        case 2: Image1->Set_Left(value * 0.1f); Image1->Set_Width(both); break;
        default: Image1->Set_Width(both); break;
        }
        // Only a value that differs from the stored margin marks the flags.
        if (value != Print_Settings().*me.field) Mark_Changed();
    });
}

void Page_Options::Margin_LostFocus(int side)
{
    const Margin_Side& me = Sides[side];
    Trap((std::string("FrmMain.") + me.name + "_LostFocus").c_str(), [&] {
        QLineEdit* box = Margin_Box(side);
        std::string text = Text_Of(box);
        if (!text.empty() && text[0] == '.') Set_Text(box, "0" + text);
        // An empty box, and one holding pasted text that is no number, starts from 0.
        if (!Is_Number(Text_Of(box))) Set_Text(box, "0");
        if (!Is_Number(Text_Of(box))) return;   // refused meanwhile, and emptied
        // The smallest margin depends only on the unit.
        const float smallest = Settings_Check::Smallest_Margin(Option_Value(optMargin_Units_Inch) == -1);
        if (Single_Of(Text_Of(box)) < smallest) {
            Set_Text(box, Vb::Format_Fixed(smallest, 2));
            // The raised margin is drawn into the sample.
            Move_Margin();
        }
        if (!Is_Number(Text_Of(box))) return;
        Set_Text(box, Vb::Format_Fixed(Single_Of(Text_Of(box)), 2));
    });
}

// The largest margin is smaller in landscape: a margin that the boxes took in portrait and
// that landscape does not allow is brought down to its largest margin, with the message a
// typed one gets, so that no setting is kept that the next load would refuse.
void Page_Options::Margins_Within_Limit()
{
    // While settings are being shown, nothing is lowered and no message appears.
    if (Showing_Settings) return;
    const bool inches = Option_Value(optMargin_Units_Inch) == -1;
    const bool landscape = Option_Value(optLandscape) == -1;
    const float limit = Settings_Check::Largest_Margin(inches, landscape);
    bool lowered = false;
    for (int side = 0; side < 4; ++side) {
        QLineEdit* box = Margin_Box(side);
        // Boxes without a number are skipped. For example, a 1.5 inch margin under a landscape
        // limit of 0.75 becomes "0.75".
        if (!Is_Number(Text_Of(box)) || Single_Of(Text_Of(box)) <= limit) continue;
        Set_Text(box, Vb::Format_Fixed(limit, 2));
        lowered = true;
    }
    // One message covers all lowered boxes; each Set_Text has already redrawn its side through
    // Margin_Change.
    if (lowered) MsgBox(Largest_Margin_Message(inches, landscape), Vb::vbOKOnly);
}

void Page_Options::Settle_Margin_Boxes()
{
    // The focused box has not yet had its lost-focus handling, so that handling runs now; it also
    // runs for every box that holds no number. The other boxes are left as they are.
    QWidget* active = Control_Events::Active_Control(txtMargin_Top->window());
    for (int side = 0; side < 4; ++side) {
        QLineEdit* box = Margin_Box(side);
        if (active == box || !Is_Number(Text_Of(box))) Margin_LostFocus(side);
    }
}
