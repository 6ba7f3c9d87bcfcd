/*
 * The Format Source Code dialog: it lays out its controls, ties each vertical scroll bar to the
 * number box beside it and limits those boxes to digits and ranges. It routes Esc from any control
 * to Cancel. On OK it checks the project, asks before overwriting, writes the spacing choices into
 * the print settings and forces portrait. It then runs the formatting by loading the print preview
 * hidden, has the tree read again and reports the files that failed. Show_Modal builds the dialog
 * on the stack, runs Form_Load before exec and keeps it in `shown` for Current while it is open.
 */
#include "formatter/frmSource.h"
#include "platform/Files.h"
#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/Mod_Main.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_State.h"
#include "output/frmPrint_Preview.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include "platform/VbStrings.h"
#include "project/Project_Model.h"
#include "app/settings/Option_Controls.h"
#include "platform/Control_Events.h"
#include "platform/Keys.h"
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
// Points at a dialog only while Show_Modal runs it; nullptr at all other times.
frmSource* shown = nullptr;
}

frmSource::frmSource(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSource");
    setWindowTitle("Format Source Code");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(Px(5655), Px(4350));

    Frame2 = new QGroupBox("Control Structures", this);
    Frame2->setObjectName("Frame2");
    Place(Frame2, 570, 420, 4575, 1935);
    Label16 = new QLabel("Set &Indent Spacing For Control Structures", Frame2);
    Label16->setObjectName("Label16");
    Label16->setWordWrap(true);
    Place(Label16, 330, 555, 3015, 375);
    txtControl_Indent = new QLineEdit("3", Frame2);
    txtControl_Indent->setObjectName("txtControl_Indent");
    Place(txtControl_Indent, 3480, 480, 375, 405);
    // A vertical scroll bar with no visible length serves as the spinner for its box.
    FormatIndentScroll = new QScrollBar(Qt::Vertical, Frame2);
    FormatIndentScroll->setObjectName("FormatIndentScroll");
    // Beside its box, as the blank-line spinner stands beside its own.
    Place(FormatIndentScroll, 3870, 480, 300, 390);
    Label1 = new QLabel("Number &Lines Before  and After Control Structures", Frame2);
    Label1->setObjectName("Label1");
    Label1->setWordWrap(true);
    Place(Label1, 480, 1320, 2655, 375);
    txtFormat_Lines_Before = new QLineEdit("1", Frame2);
    txtFormat_Lines_Before->setObjectName("txtFormat_Lines_Before");
    txtFormat_Lines_Before->setFont(Font_Of("MS Sans Serif", 9.75));
    Place(txtFormat_Lines_Before, 3480, 1320, 375, 405);
    FormatLinesScroll = new QScrollBar(Qt::Vertical, Frame2);
    FormatLinesScroll->setObjectName("FormatLinesScroll");
    Place(FormatLinesScroll, 3870, 1320, 300, 390);
    Label16->setBuddy(txtControl_Indent);
    Label1->setBuddy(txtFormat_Lines_Before);

    chkBackUp = new QCheckBox("&Back-up Original Files", this);
    chkBackUp->setObjectName("chkBackUp");
    chkBackUp->setFont(Font_Of("MS Sans Serif", 12));
    // Back-ups are kept unless the user clears the box.
    chkBackUp->setChecked(true);
    Place(chkBackUp, 1560, 2640, 3015, 855);
    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    Place(cmdOK, 720, 3600, 1335, 375);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    Place(cmdCancel, 2400, 3600, 1095, 375);
    cmdHelp = new QPushButton("&Help", this);
    cmdHelp->setObjectName("cmdHelp");
    Place(cmdHelp, 3960, 3600, 1215, 375);
    // Enter presses no button: the boxes take it as a key they refuse.
    for (QPushButton* b : {cmdOK, cmdCancel, cmdHelp}) b->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    connect(FormatIndentScroll, &QScrollBar::valueChanged, this, [this](int) { FormatIndentScroll_Change(); });
    connect(FormatLinesScroll, &QScrollBar::valueChanged, this, [this](int) { FormatLinesScroll_Change(); });
    Keep_Last_Number(txtControl_Indent);
    Keep_Last_Number(txtFormat_Lines_Before);
    Control_Events::On_KeyPress(txtControl_Indent, [this](int& ascii) { txtControl_Indent_KeyPress(ascii); });
    Control_Events::On_KeyPress(txtFormat_Lines_Before, [this](int& ascii) { txtFormat_Lines_Before_KeyPress(ascii); });
    Control_Events::On_LostFocus(txtControl_Indent, [this] { txtControl_Indent_LostFocus(); });
    Control_Events::On_LostFocus(txtFormat_Lines_Before, [this] { txtFormat_Lines_Before_LostFocus(); });

    // Key preview: the dialog sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

frmSource::~frmSource()
{
    Control_Events::Window_Closing(this);
    // Clears the pointer only when it names this dialog, so destroying some other frmSource leaves
    // the open one registered.
    if (shown == this)
        shown = nullptr;
}

void frmSource::FormatIndentScroll_Change()
{
    Trap_Errors("frmSource.FormatIndentScroll_Change", [&] { Step_Box(FormatIndentScroll, txtControl_Indent); });
}

void frmSource::FormatLinesScroll_Change()
{
    Trap_Errors("frmSource.FormatLinesScroll_Change", [&] { Step_Box(FormatLinesScroll, txtFormat_Lines_Before); });
}

void frmSource::txtControl_Indent_KeyPress(int& KeyAscii)
{
    Trap_Errors("frmSource.txtControl_Indent_KeyPress", [&] { Digits_Only(KeyAscii); });
}

void frmSource::txtFormat_Lines_Before_KeyPress(int& KeyAscii)
{
    Trap_Errors("frmSource.txtFormat_Lines_Before_KeyPress", [&] { Digits_Only(KeyAscii); });
}

void frmSource::txtControl_Indent_LostFocus()
{
    // 6 is also the top of FormatIndentScroll's range set in Form_Load, so box and spinner share
    // one limit.
    Trap_Errors("frmSource.txtControl_Indent_LostFocus", [&] { Limit_Number_Box(txtControl_Indent, 6); });
}

void frmSource::txtFormat_Lines_Before_LostFocus()
{
    // 3 matches FormatLinesScroll's range of 0 to 3.
    Trap_Errors("frmSource.txtFormat_Lines_Before_LostFocus", [&] { Limit_Number_Box(txtFormat_Lines_Before, 3); });
}

void frmSource::Form_KeyDown(int KeyCode, int)
{
    Trap_Errors("frmSource.Form_KeyDown", [&] {
        // Only Esc is handled; the Shift state is passed but not used.
        if (KeyCode == Keys::vbKeyEscape) cmdCancel_Click();
    });
}

bool frmSource::eventFilter(QObject* watched, QEvent* event)
{
    // Installed on every child, this filter sees Esc before the focused control does. Returning
    // true keeps the control from also handling it. Every other event goes on as usual.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = Keys::Key_Code(key);
        if (code == Keys::vbKeyEscape) {
            Form_KeyDown(code, Keys::Shift_State(key));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmSource::keyPressEvent(QKeyEvent* event)
{
    // Covers Esc when the dialog itself has focus. It goes through cmdCancel_Click rather than
    // QDialog's own reject, so both paths close the dialog the same way.
    if (Keys::Key_Code(event) == Keys::vbKeyEscape) {
        Form_KeyDown(Keys::vbKeyEscape, Keys::Shift_State(event));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmSource::Form_Load()
{
    try {
        Mod_Main::CntrForm(this);
        FormatIndentScroll->setRange(0, 6);
        // The tag is set before the value because setValue(3) moves the bar from Qt's default 0.
        // That emits valueChanged, which runs FormatIndentScroll_Change during load.
        Set_Tag(FormatIndentScroll, "3");
        FormatIndentScroll->setValue(3);
        FormatLinesScroll->setRange(0, 3);
        // The same order applies here: setValue(1) changes the value from 0 and so fires
        // FormatLinesScroll_Change.
        Set_Tag(FormatLinesScroll, "1");
        FormatLinesScroll->setValue(1);
    } catch (const std::exception& e) {
        Report_Error(e, "frmSource.Form_Load");
    }
}

void frmSource::cmdOK_Click()
{
    try {
        auto& L = Listing();
        auto& S = Print_Settings();
        // A VB3 project is refused before the overwrite question is ever asked.
        if (Project().VB3_Project) {
            MsgBox("You can not format VB3 source code. To format file save project under VB4 or later versions "
                   "and rename mak file to vbp.");
            return;
        }
        const std::string question =
            chkBackUp->isChecked()
                ? "You are about to back-up the original file(s) and over-write the existing file(s). Do you want to proceed?"
                : "You are about to over-write the existing file(s) without backing-up the original file(s). Do you want to proceed?";
        // Any answer but Yes leaves every setting untouched.
        if (MsgBox(question, Vb::vbYesNo, "Formatting Source File") != Vb::vbYes)
            return;
        // The boxes are taken as leaving them leaves them: within their limits, never
        // empty (Enter or Alt+O takes no focus from a box).
        Limit_Number_Box(txtControl_Indent, 6);
        Limit_Number_Box(txtFormat_Lines_Before, 3);
        // -1 is the true value these flags use, as with Backup_Originals and Saved_Portrait below.
        L.Formatting_Source = -1;
        S.Use_Spacing = 1;
        // CInt is given text that Limit_Number_Box has just forced into range, e.g. 0 to 6 here.
        S.Brack_Indent = Vb::CInt(txtControl_Indent->text().toStdString());
        S.Lines_Before = Vb::CInt(txtFormat_Lines_Before->text().toStdString());
        Settings().Layout_Changed = -1;
        S.Only_Comment = 0;
        S.Margin_Left = S.Margin_Right = S.Margin_Top = S.Margin_Bottom = 0;
        Check_Tree();
        // Partial_Selection is read right after Check_Tree. The settings written above stay as
        // written when this returns.
        if (Project().Partial_Selection) {
            MsgBox("You must select whole files in the Project Tree when formating source code.");
            return;
        }
        L.Backup_Originals = chkBackUp->isChecked() ? -1 : 0;
        // Orientation and the portrait option are recorded in L before the lines below force
        // portrait. Saved_Portrait stays -1 when there is no main window or option button.
        L.Saved_Orientation = Printer().Orientation();
        L.Saved_Portrait = -1;
        if (Forms::FrmMain_Exists() && Forms::FrmMain().optPortrait)
            L.Saved_Portrait = Forms::FrmMain().optPortrait->isChecked() ? -1 : 0;
        S.Print_Attributes = 1;
        if (Forms::FrmMain_Exists() && Forms::FrmMain().optPortrait)
            Forms::FrmMain().optPortrait->setChecked(true);
        S.Portrait = -1;
        Printer().Set_Orientation(1);
        // done() ends exec only after this handler returns. The formatting run below therefore
        // still happens inside Show_Modal, with the dialog already hidden.
        hide();
        done(QDialog::Accepted);

        // Unloading first makes the next call create the preview anew, so its load, and with it
        // the formatting run, happens every time OK is pressed.
        Forms::Unload_frmPrint_Preview();
        Forms::frmPrint_Preview().hide(); // its load runs the formatting run
        // The files are shorter or longer now: the tree reads them again for their start lines.
        if (Forms::FrmMain_Exists())
            Forms::FrmMain().Read_Tree_Again();
        if (L.Run_Failed) {
            std::string text =
                "Formatting source code did not complete! The files that could not be formatted were left as they were.";
            for (size_t i = 0; i < L.Failed_Files.size(); ++i) {
                text += "\r\n" + Files::Name_Text(L.Failed_Files[i]);
                // Failed_Reasons may be shorter than Failed_Files or hold empty entries. Such
                // files are listed by name alone.
                if (i < L.Failed_Reasons.size() && !L.Failed_Reasons[i].empty())
                    text += " (" + L.Failed_Reasons[i] + ")";
            }
            MsgBox(text);
        }
        else
            MsgBox("Formatting source code complete!");
        // The preview loaded for the run is unloaded again once the result has been shown.
        Forms::Unload_frmPrint_Preview();
    } catch (const VbError& e) {
        // File errors are sorted by number. File_Already_Exists is passed over without a message,
        // and unknown numbers go to the general report.
        switch (e.Number) {
        case Err::File_Not_Found:
        case Err::Path_File_Access:
        case Err::Path_Not_Found:
            MsgBox("The new directory name is invalid.");
            break;
        case Err::File_Already_Exists:
            break;
        case Err::Disk_Full:
            // The OK or Cancel answer is not read; the handler ends either way.
            MsgBox("The disk is full. Please make room before backing up.", Vb::vbCritical | Vb::vbOKCancel);
            break;
        default:
            Report_Error(e, "frmSource.cmdOK_Click");
        }
    } catch (const std::exception& e) {
        Report_Error(e, "frmSource.cmdOK_Click");
    }
}

void frmSource::cmdCancel_Click()
{
    hide();
    done(QDialog::Rejected);
}

void frmSource::cmdHelp_Click()
{
    try {
        // 20 is the help context ID passed for this dialog.
        ContextIDs::Show_Help_Context(20);
    } catch (const std::exception& e) {
        Report_Error(e, "frmSource.cmdHelp_Click");
    }
}

void frmSource::Show_Modal()
{
    // The main window is the parent only when it exists; otherwise the dialog has no parent.
    frmSource form(Forms::FrmMain_Exists() ? &Forms::FrmMain() : nullptr);
    // `shown` is set before Form_Load and cleared after exec returns, so Current sees the dialog
    // for its whole modal run.
    shown = &form;
    form.Form_Load();
    form.exec();
    shown = nullptr;
}

frmSource* frmSource::Current()
{
    return shown;
}
