#include "formatter/frmSource.h"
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
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>

namespace {
frmSource* shown = nullptr;
}

frmSource::frmSource(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmSource");
    setWindowTitle("Format Source Code");
    setFixedSize(Px(5655), Px(4350));
    txtControl_Indent = new QLineEdit("3", this);
    txtControl_Indent->setObjectName("txtControl_Indent");
    Place(txtControl_Indent, 570 + 3480, 420 + 480, 375, 405);
    FormatIndentScroll = new QScrollBar(Qt::Vertical, this);
    FormatIndentScroll->setObjectName("FormatIndentScroll");
    Place(FormatIndentScroll, 570 + 3840, 420 + 480, 300, 390);
    txtFormat_Lines_Before = new QLineEdit("1", this);
    txtFormat_Lines_Before->setObjectName("txtFormat_Lines_Before");
    Place(txtFormat_Lines_Before, 570 + 3480, 420 + 1320, 375, 405);
    FormatLinesScroll = new QScrollBar(Qt::Vertical, this);
    FormatLinesScroll->setObjectName("FormatLinesScroll");
    Place(FormatLinesScroll, 570 + 3870, 420 + 1320, 300, 390);
    chkBackUp = new QCheckBox("&Back-up Original Files", this);
    chkBackUp->setObjectName("chkBackUp");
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
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

frmSource::~frmSource()
{
    if (shown == this)
        shown = nullptr;
}

void frmSource::Form_Load()
{
    try {
        Mod_Main::CntrForm(this);
        FormatIndentScroll->setRange(0, 6);
        FormatIndentScroll->setProperty("Tag", "3");
        FormatIndentScroll->setValue(3);
        FormatLinesScroll->setRange(0, 3);
        FormatLinesScroll->setProperty("Tag", "1");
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
        if (Project().VB3_Project) {
            MsgBox("You can not format VB3 source code. To format file save project under VB4 or later versions "
                   "and rename mak file to vbp.");
            return;
        }
        const std::string question =
            chkBackUp->isChecked()
                ? "You are about to back-up the original file(s) and over-write the existing file(s). Do you want to proceed?"
                : "You are about to over-write the existing file(s) without backing-up the original file(s). Do you want to proceed?";
        if (MsgBox(question, Vb::vbYesNo, "Formatting Source File") != Vb::vbYes)
            return;
        L.Formatting_Source = -1;
        S.Use_Spacing = 1;
        S.Brack_Indent = Vb::CInt(txtControl_Indent->text().toStdString());
        S.Lines_Before = Vb::CInt(txtFormat_Lines_Before->text().toStdString());
        Settings().Layout_Changed = -1;
        S.Only_Comment = 0;
        S.Margin_Left = S.Margin_Right = S.Margin_Top = S.Margin_Bottom = 0;
        Check_Tree();
        if (Project().Partial_Selection) {
            MsgBox("You must select whole files in the Project Tree when formating source code.");
            return;
        }
        L.Backup_Originals = chkBackUp->isChecked() ? -1 : 0;
        L.Saved_Orientation = Printer().Orientation();
        L.Saved_Portrait = -1;
        if (Forms::FrmMain_Exists() && Forms::FrmMain().optPortrait)
            L.Saved_Portrait = Forms::FrmMain().optPortrait->isChecked() ? -1 : 0;
        S.Print_Attributes = 1;
        if (Forms::FrmMain_Exists() && Forms::FrmMain().optPortrait)
            Forms::FrmMain().optPortrait->setChecked(true);
        S.Portrait = -1;
        Printer().Set_Orientation(1);
        hide();
        done(QDialog::Accepted);

        Forms::Unload_frmPrint_Preview();
        Forms::frmPrint_Preview().hide(); // its load runs the formatting run
        if (L.Run_Failed) {
            std::string text =
                "Formatting source code did not complete! The files that could not be formatted were left as they were.";
            for (const std::string& failed : L.Failed_Files)
                text += "\r\n" + failed;
            MsgBox(text);
        }
        else
            MsgBox("Formatting source code complete!");
        Forms::Unload_frmPrint_Preview();
    } catch (const VbError& e) {
        switch (e.Number) {
        case Err::File_Not_Found:
        case Err::Path_File_Access:
        case Err::Path_Not_Found:
            MsgBox("The new directory name is invalid.");
            break;
        case Err::File_Already_Exists:
            break;
        case Err::Disk_Full:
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
        ContextIDs::Show_Help_Context(20);
    } catch (const std::exception& e) {
        Report_Error(e, "frmSource.cmdHelp_Click");
    }
}

void frmSource::Show_Modal()
{
    frmSource form(Forms::FrmMain_Exists() ? &Forms::FrmMain() : nullptr);
    shown = &form;
    form.Form_Load();
    form.exec();
    shown = nullptr;
}

frmSource* frmSource::Current()
{
    return shown;
}
