// The Brackets tab: bracket check boxes and samples, the colour button, the indent spacing
// and blank-line boxes with their spinners.
#include "options/brackets/Bracket_Options.h"

#include <algorithm>

#include <QFocusEvent>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Check.h"
#include "settings/Print_Settings.h"
#include "platform/Control_Events.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"

namespace {

using R = Print_Settings_Record;

// Each entry ties one bracket kind to its check, colour and width fields in the settings record
// through member pointers, so one routine can serve every kind. The two names are given to the
// controls as object names, and they are matched against Brack_Pic_Name and Brack_Chk_Name to find
// the bracket the colour button acts on.
struct Kind_Info {
    int16_t R::*check;
    int32_t R::*color;
    int16_t R::*width;
    const char* pic;
    const char* chk;
};

// Index 0 All Control Structures, then If, Case, Do, While, For Next, With.
const Kind_Info Kinds[7] = {
    {&R::Brack_All_Check, &R::Brack_All_Color, &R::Brack_All_Width, "picBrack_All", "chkBrack_All"},
    {&R::Brack_If_Check, &R::Brack_If_Color, &R::Brack_If_Width, "picBrack_If", "chkBrack_If"},
    {&R::Brack_Case_Check, &R::Brack_Case_Color, &R::Brack_Case_Width, "picBrack_Case", "chkBrack_Case"},
    {&R::Brack_Do_Check, &R::Brack_Do_Color, &R::Brack_Do_Width, "picBrack_Do", "chkBrack_Do"},
    {&R::Brack_While_Check, &R::Brack_While_Color, &R::Brack_While_Width, "picBrack_While", "chkBrack_While"},
    {&R::Brack_ForNext_Check, &R::Brack_ForNext_Color, &R::Brack_ForNext_Width, "picBrack_ForNext", "chkBrack_ForNext"},
    {&R::Brack_With_Check, &R::Brack_With_Color, &R::Brack_With_Width, "picBrack_With", "chkBrack_With"},
};

// Shown instead of the general error report when drawing a sample raises
// Err::Invalid_Property_Value.
const char* const File_Error_Message =
    "File Error: Save your current settings as the default from the menu and reload the file!";

// The static_cast compiles only because FrmMain derives from Bracket_Options. Every
// Bracket_Options object is therefore the main window itself.
FrmMain& Window(Bracket_Options* self)
{
    return static_cast<FrmMain&>(*self);
}

// Both flags are raised to -1 and never lowered here. A handler that finds no difference from the
// stored settings leaves them as they were.
void Mark_Changed()
{
    Settings().Layout_Changed = -1;
    Settings().Settings_Changed = -1;
}

// Builds the location passed to the error report. For example, Where("picBrack_If", "Click") gives
// "FrmMain.picBrack_If_Click".
std::string Where(const char* control, const char* event)
{
    return std::string("FrmMain.") + control + "_" + event;
}

// Makes a word-wrapped label with the WindowText colour set to To_QColor(0xFF0000). It is bold
// unless told otherwise, and every caller in this file passes false.
QLabel* Blue_Label(const QString& caption, QWidget* parent, bool bold = true)
{
    auto* label = new QLabel(caption, parent);
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
    label->setPalette(p);
    if (bold) {
        QFont f = label->font();
        f.setBold(true);
        label->setFont(f);
    }
    label->setWordWrap(true);
    return label;
}

// Cycles a bracket width through 5, 3, 1 and back to 5. A width of 3 steps to 1, and 1 steps to 5.
// Any other width comes back unchanged, so a stored width outside 1, 3 and 5 stays put on every
// click.
int Step_Width(int width)
{
    switch (width) {
    case 5: return 3;
    case 3: return 1;
    case 1: return 5;
    default: return width;
    }
}

} // namespace

// Maps a kind index to its sample in the order of Kinds. Any index other than 0 to 5 falls to the
// With sample.
Bracket_Sample* Bracket_Options::Sample(int kind) const
{
    switch (kind) {
    case 0: return picBrack_All;
    case 1: return picBrack_If;
    case 2: return picBrack_Case;
    case 3: return picBrack_Do;
    case 4: return picBrack_While;
    case 5: return picBrack_ForNext;
    default: return picBrack_With;
    }
}

// Same mapping as Sample, for the check boxes. Any index other than 0 to 5 gives chkBrack_With.
QCheckBox* Bracket_Options::Check(int kind) const
{
    switch (kind) {
    case 0: return chkBrack_All;
    case 1: return chkBrack_If;
    case 2: return chkBrack_Case;
    case 3: return chkBrack_Do;
    case 4: return chkBrack_While;
    case 5: return chkBrack_ForNext;
    default: return chkBrack_With;
    }
}

// Hides every marker first, so at most one star shows at a time. Null entries are skipped, which
// covers calls made before the markers are built.
void Bracket_Options::Show_Marker(int kind)
{
    for (QLabel* marker : lblFocus)
        if (marker) marker->setVisible(false);
    if (lblFocus[kind]) lblFocus[kind]->setVisible(true);
}

// ---------------------------------------------------------------- building

void Bracket_Options::Build_Bracket_Options(QWidget* page)
{
    // The frame sets the origin for every control below, and the positions in the tables that
    // follow are relative to it.
    auto* frame = new QFrame(page);
    frame->setObjectName("BracketsFrame");
    frame->setFrameShape(QFrame::NoFrame);
    Place_On_Tab(frame, 120, 720, 5175, 4890);

    // All the tables below are indexed like Kinds: entry 0 is All Control Structures and entry 6
    // is With.
    const char* captions[7] = {"All Control Structures", "If Statements", "Case Statements", "Do Loops",
                               "While Loops", "For Next Loops", "With Loops"};
    const double checkTop[7] = {600, 1320, 1920, 2520, 3120, 3720, 4320};
    const double checkWidth[7] = {1815, 1575, 1695, 1335, 1215, 1575, 1335};
    const double sampleLeft[7] = {2520, 2520, 2520, 2505, 2505, 2520, 2520};
    const double sampleTop[7] = {480, 1080, 1680, 2355, 2985, 3645, 4245};
    const double markerLeft[7] = {2295, 2280, 2280, 2265, 2280, 2295, 2280};
    const double markerTop[7] = {660, 1230, 1845, 2475, 3120, 3810, 4320};

    // Label2 and Label1 are stored as members while the other captions stay local. The caption of
    // Label1 reads "Selectively Bracket" and stands above the six individual kinds.
    Label2 = Blue_Label("Configure Bracket Size", frame, false);
    Label2->setObjectName("Label2");
    Place(Label2, 1935, 60, 1650, 375);
    Label1 = Blue_Label("Selectively Bracket", frame, false);
    Label1->setObjectName("Label1");
    Place(Label1, 120, 960, 1755, 255);

    QCheckBox** boxes[7] = {&chkBrack_All, &chkBrack_If, &chkBrack_Case, &chkBrack_Do,
                            &chkBrack_While, &chkBrack_ForNext, &chkBrack_With};
    Bracket_Sample** samples[7] = {&picBrack_All, &picBrack_If, &picBrack_Case, &picBrack_Do,
                                   &picBrack_While, &picBrack_ForNext, &picBrack_With};
    // Each pass builds one kind's check box, sample and focus marker, and stores them in the
    // members that Check, Sample and lblFocus return.
    for (int k = 0; k < 7; ++k) {
        auto* box = new Check_Box(captions[k], frame);
        box->setObjectName(Kinds[k].chk);
        Place(box, 240, checkTop[k], checkWidth[k], 255);
        // A caption wider in the program font than the box takes the room up to
        // its focus marker.
        if (box->sizeHint().width() > box->width())
            box->resize(std::min(box->sizeHint().width(), Px(markerLeft[k] - 240 - 15)), box->height());
        *boxes[k] = box;

        // Every sample is a 495 by 495 square, so all seven brackets are drawn at the same scale.
        auto* sample = new Bracket_Sample(frame);
        sample->setObjectName(Kinds[k].pic);
        Place(sample, sampleLeft[k], sampleTop[k], 495, 495);
        *samples[k] = sample;

        // The star is hidden until its sample or check box reports focus through Show_Marker, or
        // until the colour button shows it while choosing that bracket's colour.
        auto* marker = new QLabel("*", frame);
        marker->setObjectName(QString("lblFocus(%1)").arg(k));
        QFont f = Font_Of("MS Sans Serif", 12);
        f.setBold(true);
        marker->setFont(f);
        QPalette p = marker->palette();
        p.setColor(QPalette::WindowText, To_QColor(0xFF0000));
        marker->setPalette(p);
        Place(marker, markerLeft[k], markerTop[k], 150, 255);
        marker->setVisible(false);
        lblFocus[k] = marker;
    }

    // Its two lines stand beside the box and above the spacing frame.
    auto* indentLabel = new QLabel("Set Indent Spacing", frame);
    indentLabel->setWordWrap(true);
    Place(indentLabel, 3240, 1950, 855, 465);
    // The box starts with the text "1" while the spinner starts at 0. Step_Box works from the
    // number the spinner last put in the box.
    txtBrack_Indent = new QLineEdit("1", frame);
    txtBrack_Indent->setObjectName("txtBrack_Indent");
    Set_Tag(txtBrack_Indent, "Indent Spacing");
    Place(txtBrack_Indent, 4200, 2040, 375, 375);
    IndentScroll = new QScrollBar(Qt::Vertical, frame);
    IndentScroll->setObjectName("IndentScroll");
    // The spinner's range ends at the same Largest_Spacing that txtBrack_Indent_LostFocus uses as
    // the box's limit.
    IndentScroll->setRange(0, Settings_Check::Largest_Spacing);
    IndentScroll->setValue(0);
    Place(IndentScroll, 4590, 2040, 255, 375);
    // This note stays hidden until the indent box holds exactly the text "0", which
    // txtBrack_Indent_Change checks.
    Label12 = new QLabel("If Indent Spacing is 0 Brackets Will Not Be Printed", frame);
    Label12->setObjectName("Label12");
    Label12->setWordWrap(true);
    Place(Label12, 3480, 1320, 1335, 615);
    Label12->setVisible(false);

    cmdBrack_Color = new QPushButton("Set Bracket &Color", frame);
    cmdBrack_Color->setObjectName("cmdBrack_Color");
    Place(cmdBrack_Color, 3240, 480, 1695, 375);

    // The spacing frame is the parent of the heading, chkUse_Spacing, the blank-line box and its
    // spinner, so their positions are relative to this frame.
    auto* spacing = new QFrame(frame);
    spacing->setFrameShape(QFrame::Box);
    Place(spacing, 3225, 2430, 1815, 2295);
    // The heading's lines start at its top, clear of the frame's edge and of the box below.
    auto* heading = Blue_Label("Set Spacing Around Control Structures", spacing, false);
    heading->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Place(heading, 120, 120, 1575, 900);
    chkUse_Spacing = new Check_Box("Use spacing rules below ", spacing);
    chkUse_Spacing->setObjectName("chkUse_Spacing");
    Place(chkUse_Spacing, 120, 1080, 1575, 435);
    // The label keeps clear of the frame's edge; the box and its spinner move right for it.
    auto* linesLabel = new QLabel("Lines Before and After", spacing);
    linesLabel->setWordWrap(true);
    Place(linesLabel, 120, 1620, 960, 495);
    txtLines_Before = new QLineEdit("1", spacing);
    txtLines_Before->setObjectName("txtLines_Before");
    Place(txtLines_Before, 1095, 1680, 375, 375);
    LinesScroll = new QScrollBar(Qt::Vertical, spacing);
    LinesScroll->setObjectName("LinesScroll");
    // The blank-line spinner has the same bounds as the indent spinner, 0 to
    // Settings_Check::Largest_Spacing.
    LinesScroll->setRange(0, Settings_Check::Largest_Spacing);
    LinesScroll->setValue(0);
    Place(LinesScroll, 1485, 1680, 255, 375);

    // Handlers. Every one traps its own failures.
    for (int k = 0; k < 7; ++k) {
        QCheckBox* box = Check(k);
        Bracket_Sample* sample = Sample(k);
        QObject::connect(box, &QCheckBox::stateChanged, box, [this, k](int) {
            if (k == 0) chkBrack_All_Click();
            else Kind_Check_Click(k);
        });
        // A check box leaving focus records the same two names as its sample does. When focus
        // moves from a box or sample to the colour button, the button's click then finds which
        // bracket was focused last.
        Control_Events::On_LostFocus(box, [this, k] { Sample_LostFocus(k); });
        QObject::connect(sample, &Bracket_Sample::Click, sample, [this, k] {
            if (k == 0) picBrack_All_Click();
            else Sample_Click(k);
        });
        Control_Events::On_GotFocus(sample, [this, k] { Sample_GotFocus(k); });
        Control_Events::On_LostFocus(sample, [this, k] { Sample_LostFocus(k); });
        // The key code is only passed to Sample_KeyDown, which acts on code 32 alone.
        Control_Events::On_KeyDown(sample, [this, k](int& code, int) { Sample_KeyDown(k, code); });
    }
    QObject::connect(IndentScroll, &QScrollBar::valueChanged, IndentScroll, [this](int) { IndentScroll_Change(); });
    QObject::connect(LinesScroll, &QScrollBar::valueChanged, LinesScroll, [this](int) { LinesScroll_Change(); });
    QObject::connect(txtBrack_Indent, &QLineEdit::textChanged, txtBrack_Indent, [this](const QString&) { txtBrack_Indent_Change(); });
    QObject::connect(txtLines_Before, &QLineEdit::textChanged, txtLines_Before, [this](const QString&) { txtLines_Before_Change(); });
    Keep_Last_Number(txtBrack_Indent);
    Keep_Last_Number(txtLines_Before);
    // Both number boxes filter their keystrokes through Digits_Only.
    Control_Events::On_KeyPress(txtBrack_Indent, Digits_Only);
    Control_Events::On_KeyPress(txtLines_Before, Digits_Only);
    Control_Events::On_LostFocus(txtBrack_Indent, [this] { txtBrack_Indent_LostFocus(); });
    Control_Events::On_LostFocus(txtLines_Before, [this] { txtLines_Before_LostFocus(); });
    QObject::connect(chkUse_Spacing, &QCheckBox::stateChanged, chkUse_Spacing, [this](int) { chkUse_Spacing_Click(); });
    QObject::connect(cmdBrack_Color, &QPushButton::clicked, cmdBrack_Color, [this] { cmdBrack_Color_Click(); });
    Control_Events::On_LostFocus(cmdBrack_Color, [this] { cmdBrack_Color_LostFocus(); });
}

// ---------------------------------------------------------------- samples

void Bracket_Options::picBrack_All_Click()
{
    // When settings are loading, the sample is only redrawn at the stored width. A user's click
    // first ticks the box if it is clear, then steps the width and stores it. For example, a
    // stored width of 5 steps to 3, marks the settings changed, and writes 3 to Brack_All_Width
    // and to the widths of kinds 1 to 6.
    auto& s = Print_Settings();
    try {
        picBrack_All->Cls();
        bool ticked = false;
        if (Window(this).Loading_Settings) {
            picBrack_All->Set_DrawWidth(s.Brack_All_Width);
        } else {
            if (Check_Value(chkBrack_All) == 0) {
                // Ticking the box fires stateChanged at once, so chkBrack_All_Click runs here. It
                // disables the six kinds and draws the All bracket before the width below is
                // stepped.
                Set_Check_Value(chkBrack_All, 1);
                ticked = true;
                Mark_Changed();
            }
            // The step starts from the sample's current draw width, not the stored one. The two
            // agree only while the sample was last drawn from the settings.
            picBrack_All->Set_DrawWidth(Step_Width(picBrack_All->DrawWidth()));
            if (picBrack_All->DrawWidth() != s.Brack_All_Width) Mark_Changed();
            s.Brack_All_Width = int16_t(picBrack_All->DrawWidth());
            // The listing draws each kind in its own width: this is how All's reaches them.
            for (int k = 1; k <= 6; ++k) s.*Kinds[k].width = s.Brack_All_Width;
        }
        // Ticking the box drew the bracket at the old width; only the new one is to stay.
        if (ticked) picBrack_All->Cls();
        picBrack_All->Scale_29();
        picBrack_All->Draw_Bracket(s.Brack_All_Color);
    } catch (const VbError& e) {
        // Any other VbError, and any std::exception, goes to the general report under the fixed
        // name of this handler.
        if (e.Number == Err::Invalid_Property_Value) MsgBox(File_Error_Message, Vb::vbOKOnly);
        else Report_Error(e, "FrmMain.picBrack_All_Click");
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.picBrack_All_Click");
    }
}

// The shared click for kinds 1 to 6. It follows the steps of picBrack_All_Click, but the new width
// stays with its own kind. It also records the width and colour in the Saved arrays, from which
// chkBrack_All_Click restores them when All is cleared.
void Bracket_Options::Sample_Click(int kind)
{
    auto& s = Print_Settings();
    const Kind_Info& info = Kinds[kind];
    Bracket_Sample* pic = Sample(kind);
    try {
        pic->Cls();
        bool ticked = false;
        // Redraw_Only is -1 only while Kind_Check_Click calls this method. A box being ticked then
        // redraws its sample at the stored width instead of stepping it.
        if (Window(this).Loading_Settings || Redraw_Only) {
            pic->Set_DrawWidth(s.*info.width);
        } else {
            if (Check_Value(Check(kind)) == 0) {
                // The box's own handler redraws the sample at the old width meanwhile.
                Set_Check_Value(Check(kind), 1);
                ticked = true;
                Mark_Changed();
            }
            pic->Set_DrawWidth(Step_Width(pic->DrawWidth()));
            if (pic->DrawWidth() != s.*info.width) Mark_Changed();
            s.*info.width = int16_t(pic->DrawWidth());
        }
        // Recorded on every path, including loading, so the Saved entry always matches the width
        // just used.
        Saved_Brack_Width[kind] = s.*info.width;
        if (ticked) pic->Cls();
        pic->Scale_29();
        pic->Draw_Bracket(s.*info.color);
        Saved_Brack_Color[kind] = s.*info.color;
    } catch (const VbError& e) {
        if (e.Number == Err::Invalid_Property_Value) MsgBox(File_Error_Message, Vb::vbOKOnly);
        else Report_Error(e, Where(info.pic, "Click"));
    } catch (const std::exception& e) {
        Report_Error(e, Where(info.pic, "Click"));
    }
}

// Fixed wrappers that bind each named sample's click to its kind index.
void Bracket_Options::picBrack_If_Click() { Sample_Click(1); }
void Bracket_Options::picBrack_Case_Click() { Sample_Click(2); }
void Bracket_Options::picBrack_Do_Click() { Sample_Click(3); }
void Bracket_Options::picBrack_While_Click() { Sample_Click(4); }
void Bracket_Options::picBrack_ForNext_Click() { Sample_Click(5); }
void Bracket_Options::picBrack_With_Click() { Sample_Click(6); }

// Shows only this kind's star. Errors are reported under the sample's GotFocus name.
void Bracket_Options::Sample_GotFocus(int kind)
{
    Trap(Where(Kinds[kind].pic, "GotFocus").c_str(), [&] { Show_Marker(kind); });
}

// No error trap is needed here, because only two strings are assigned. The names stay set until
// the colour button loses focus and clears them, or until another control replaces them.
void Bracket_Options::Sample_LostFocus(int kind)
{
    Brack_Pic_Name = Kinds[kind].pic;
    Brack_Chk_Name = Kinds[kind].chk;
}

// Only key code 32 acts, and it runs the same path as a mouse click, so it steps the width. Every
// other key is ignored.
void Bracket_Options::Sample_KeyDown(int kind, int keyCode)
{
    if (keyCode != 32) return;
    if (kind == 0) picBrack_All_Click();
    else Sample_Click(kind);
}

// ---------------------------------------------------------------- check boxes

void Bracket_Options::chkBrack_All_Click()
{
    // Ticking hands All's width and colour to kinds 1 to 6 and keeps their own values in the Saved
    // arrays. Clearing puts the kept values back and redraws each sample. Both paths end by
    // comparing the box with the stored Brack_All_Check.
    Trap("FrmMain.chkBrack_All_Click", [&] {
        auto& s = Print_Settings();
        FrmMain& w = Window(this);
        if (Check_Value(chkBrack_All) == 1) {
            for (int k = 1; k <= 6; ++k) {
                Check(k)->setEnabled(false);
                // The check must be saved before the box is cleared. Clearing fires
                // Kind_Check_Click, which does not overwrite Saved_Brack_Check while All is
                // ticked.
                Saved_Brack_Check[k] = int16_t(Check_Value(Check(k)));
                Set_Check_Value(Check(k), 0);
            }
            for (int k = 1; k <= 6; ++k) {
                Sample(k)->setEnabled(false);
                Sample(k)->Cls();
            }
            for (int k = 1; k <= 6; ++k) {
                // Saved first, then overwritten. Reversing the two lines would save All's width
                // and colour instead of the kind's own.
                Saved_Brack_Width[k] = s.*Kinds[k].width;
                s.*Kinds[k].width = s.Brack_All_Width;
                Saved_Brack_Color[k] = s.*Kinds[k].color;
                s.*Kinds[k].color = s.Brack_All_Color;
            }
            // The six samples were cleared above. Only the All sample is drawn, in
            // Brack_All_Color.
            Mod_Main::Draw_All_Brack();
        } else {
            // With Loading_Settings at -1, Sample_Click redraws each kind at its restored width
            // without stepping or ticking. The flag is reset to 0 after the loop.
            w.Loading_Settings = -1;
            for (int k = 1; k <= 6; ++k) Check(k)->setEnabled(true);
            for (int k = 1; k <= 6; ++k) {
                Sample(k)->setEnabled(true);
                s.*Kinds[k].width = Saved_Brack_Width[k];
                s.*Kinds[k].color = Saved_Brack_Color[k];
                Sample_Click(k);
                // Restoring the check fires Kind_Check_Click, while Loading_Settings is still -1.
                Set_Check_Value(Check(k), Saved_Brack_Check[k]);
            }
            w.Loading_Settings = 0;
            picBrack_All->Cls();
        }
        if (Check_Value(chkBrack_All) != s.Brack_All_Check) Mark_Changed();
        // Set last because the Kind_Check_Click calls above move the star to their own kinds.
        Show_Marker(0);
        Brack_Chk_Name = "chkBrack_All";
    });
}

// When the box is ticked, the sample is redrawn at its stored width with no width step. The change
// is then compared with the kind's stored check. Saved_Brack_Check follows the box only while All
// is clear, so unticking from chkBrack_All_Click keeps the user's choices.
void Bracket_Options::Kind_Check_Click(int kind)
{
    const Kind_Info& info = Kinds[kind];
    Trap(Where(info.chk, "Click").c_str(), [&] {
        QCheckBox* box = Check(kind);
        Brack_Chk_Name = info.chk;
        if (Check_Value(box) != 0) {
            // Set around the call only. The value is -1 during Sample_Click and 0 afterwards, even
            // if Sample_Click fails, because Sample_Click catches its own errors.
            Redraw_Only = -1;
            Sample_Click(kind);
            Redraw_Only = 0;
        }
        if (Check_Value(box) != Print_Settings().*info.check) Mark_Changed();
        if (Check_Value(chkBrack_All) == 0) Saved_Brack_Check[kind] = int16_t(Check_Value(box));
        Show_Marker(kind);
    });
}

// Fixed wrappers that bind each named check box to its kind index.
void Bracket_Options::chkBrack_If_Click() { Kind_Check_Click(1); }
void Bracket_Options::chkBrack_Case_Click() { Kind_Check_Click(2); }
void Bracket_Options::chkBrack_Do_Click() { Kind_Check_Click(3); }
void Bracket_Options::chkBrack_While_Click() { Kind_Check_Click(4); }
void Bracket_Options::chkBrack_ForNext_Click() { Kind_Check_Click(5); }
void Bracket_Options::chkBrack_With_Click() { Kind_Check_Click(6); }

// ---------------------------------------------------------------- spinners and boxes

namespace {
// One spinner step: the box moves by one from the number the spinner last put there.
void Spinner_Step(QScrollBar* bar, QLineEdit* box)
{
    // A value outside 0 to Largest_Spacing only beeps and leaves the box unchanged.
    int value = bar->value();
    if (value < 0 || value > Settings_Check::Largest_Spacing) {
        Beep();
        return;
    }
    Step_Box(bar, box);
}
}

// Steps txtBrack_Indent from IndentScroll, with errors reported as FrmMain.IndentScroll_Change.
void Bracket_Options::IndentScroll_Change()
{
    Trap("FrmMain.IndentScroll_Change", [&] { Spinner_Step(IndentScroll, txtBrack_Indent); });
}

void Bracket_Options::LinesScroll_Change()
{
    Trap("FrmMain.LinesScroll_Change", [&] { Spinner_Step(LinesScroll, txtLines_Before); });
}

// Ignored while settings load. A text that is not a number, such as an emptied box, is left for
// the LostFocus handler. An exact "0" disables all seven check boxes and shows Label12. Any other
// number enables them and hides it again.
void Bracket_Options::txtBrack_Indent_Change()
{
    Trap("FrmMain.txtBrack_Indent_Change", [&] {
        if (Window(this).Loading_Settings) return;
        std::string text = Text_Of(txtBrack_Indent);
        // A box emptied while typing is no error: it is corrected when it is left.
        if (!Is_Number(text)) return;
        if (Number_Of(text) != Print_Settings().Brack_Indent) Mark_Changed();
        // The test is on the text itself. Only the single character "0" counts as zero here.
        bool zero = text == "0";
        for (int k = 0; k < 7; ++k) Check(k)->setEnabled(!zero);
        Label12->setVisible(zero);
    });
}

void Bracket_Options::txtLines_Before_Change()
{
    Trap("FrmMain.txtLines_Before_Change", [&] {
        if (Window(this).Loading_Settings) return;
        // Blank-line changes count only while chkUse_Spacing has the value 1.
        if (Check_Value(chkUse_Spacing) != 1) return;
        const std::string text = Text_Of(txtLines_Before);
        if (!Is_Number(text)) return;
        if (Number_Of(text) != Print_Settings().Lines_Before) Mark_Changed();
    });
}

// Applies the same bound as IndentScroll's range, Settings_Check::Largest_Spacing.
void Bracket_Options::txtBrack_Indent_LostFocus()
{
    Trap("FrmMain.txtBrack_Indent_LostFocus", [&] { Limit_Number_Box(txtBrack_Indent, Settings_Check::Largest_Spacing); });
}

void Bracket_Options::txtLines_Before_LostFocus()
{
    Trap("FrmMain.txtLines_Before_LostFocus", [&] { Limit_Number_Box(txtLines_Before, Settings_Check::Largest_Spacing); });
}

// A box that still has the focus has not had its LostFocus yet, so that correction runs here. A
// box without a number is corrected whether or not it has the focus.
void Bracket_Options::Settle_Number_Boxes()
{
    QWidget* active = Control_Events::Active_Control(txtBrack_Indent->window());
    if (active == txtBrack_Indent || !Is_Number(Text_Of(txtBrack_Indent))) txtBrack_Indent_LostFocus();
    if (active == txtLines_Before || !Is_Number(Text_Of(txtLines_Before))) txtLines_Before_LostFocus();
}

void Bracket_Options::chkUse_Spacing_Click()
{
    Trap("FrmMain.chkUse_Spacing_Click", [&] {
        // Compared with the stored Use_Spacing. Clearing the box back to the stored value does not
        // lower the changed flags.
        if (Check_Value(chkUse_Spacing) != Print_Settings().Use_Spacing) Mark_Changed();
    });
}

// ---------------------------------------------------------------- colour button

void Bracket_Options::cmdBrack_Color_Click()
{
    // Finds the bracket from the two recorded names and opens the colour dialog once for each kind
    // they match. For example, Brack_Chk_Name "chkBrack_If" with Brack_Pic_Name "picBrack_Do" runs
    // the dialog for If and then for Do. With no match, the user is told to pick one first.
    Trap("FrmMain.cmdBrack_Color_Click", [&] {
        auto& s = Print_Settings();
        Common_Dialog& dialog = Window(this).CommonDialog1;
        try {
            // While All is ticked, the button always acts on the All bracket, whatever was focused
            // last.
            if (Check_Value(chkBrack_All) == 1) Brack_Chk_Name = "chkBrack_All";
            bool designated = false;
            for (const Kind_Info& info : Kinds)
                if (Brack_Chk_Name == info.chk || Brack_Pic_Name == info.pic) designated = true;
            if (!designated) {
                MsgBox("You must first check a box or select a bracket.", Vb::vbOKOnly);
                return;
            }
            // With CancelError set, a Cancel raises a VbError with Err::Cancel. That error leaves
            // the loop through the catch below, and any kinds already recoloured keep their new
            // colour.
            dialog.CancelError = true;
            for (int k = 0; k < 7; ++k) {
                const Kind_Info& info = Kinds[k];
                if (Brack_Chk_Name != info.chk && Brack_Pic_Name != info.pic) continue;
                Bracket_Sample* pic = Sample(k);
                lblFocus[k]->setVisible(true);
                pic->Set_DrawWidth(s.*info.width);
                pic->Scale_29();
                dialog.Flags = 5;
                dialog.Color = s.*info.color;
                dialog.ShowColor();
                // The sample is cleared only after the dialog returns. The old bracket stays
                // visible while the user chooses.
                pic->Cls();
                int32_t chosen = Chosen_Color(dialog.Color);
                if (chosen != s.*info.color) Mark_Changed();
                s.*info.color = chosen;
                // Kind 0 has no Saved entry. For kinds 1 to 6, the choice is kept so that clearing
                // All later restores this colour and not the older one.
                if (k > 0) Saved_Brack_Color[k] = chosen;
                pic->Draw_Bracket(chosen);
            }
            // Passes All's possibly new colour on to the six kinds, as chkBrack_All_Click did when
            // All was ticked.
            if (Check_Value(chkBrack_All) == 1)
                for (int k = 1; k <= 6; ++k) s.*Kinds[k].color = s.Brack_All_Color;
        } catch (const VbError& e) {
            if (e.Number == Err::Cancel) return;
            throw;
        }
    });
}

void Bracket_Options::cmdBrack_Color_LostFocus()
{
    // Once the button has lost focus, a later press finds no bracket until a box or sample is
    // focused again or All is ticked.
    Brack_Pic_Name.clear();
    Brack_Chk_Name.clear();
}

// ---------------------------------------------------------------- drawing procedures

namespace {
// Reaches the sample through the global main window, not an instance pointer. Each call clears the
// sample, sets the 29 scale, and draws in the kind's stored colour at the sample's current draw
// width.
void Draw_Kind(int kind, const char* where)
{
    Trap(where, [&] {
        FrmMain& w = Forms::FrmMain();
        Bracket_Sample* pic = w.Sample(kind);
        pic->Cls();
        pic->Scale_29();
        pic->Draw_Bracket(Print_Settings().*Kinds[kind].color);
    });
}
}

namespace Mod_Main {
void Draw_All_Brack()
{
    Trap("Mod_Main.Draw_All_Brack", [] {
        // Draws over the current contents, with no clear and no rescale, so the sample keeps
        // whatever scale and width were last set.
        Forms::FrmMain().picBrack_All->Draw_Bracket(Print_Settings().Brack_All_Color);
    });
}
void Draw_If_Brack() { Draw_Kind(1, "Mod_Main.Draw_If_Brack"); }
void Draw_Case_Brack() { Draw_Kind(2, "Mod_Main.Draw_Case_Brack"); }
void Draw_Do_Brack() { Draw_Kind(3, "Mod_Main.Draw_Do_Brack"); }
void Draw_While_Brack() { Draw_Kind(4, "Mod_Main.Draw_While_Brack"); }
void Draw_ForNext_Brack() { Draw_Kind(5, "Mod_Main.Draw_ForNext_Brack"); }
void Draw_With_Brack() { Draw_Kind(6, "Mod_Main.Draw_With_Brack"); }
}
