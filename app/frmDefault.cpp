// The Defaults dialog.
#include "app/frmDefault.h"
#include "app/ContextIDs.h"
#include "app/Mod_Main.h"
#include "settings/Print_Settings.h"
#include "app/settings/Settings_Store.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {
QPointer<frmDefault>& Shown_Dialog()
{
    static QPointer<frmDefault> dialog;
    return dialog;
}

}

frmDefault::frmDefault(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmDefault");
    setWindowTitle("Defaults");
    setFixedSize(Px(3570), Px(1920));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // The captions were laid out for an 8 point sans serif.
    QFont font("Arial");
    font.setPointSizeF(8);
    setFont(font);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName("Frame1");
    Place(Frame1, 120, 120, 3375, 975);
    // The options are placed within the frame; they are wider than designed, up to the
    // frame's inner edge, so that their captions show whole in our fonts.
    optSave_As_Default = new QRadioButton("&Save All Settings As User Default", Frame1);
    optSave_As_Default->setObjectName("optSave_As_Default");
    Place(optSave_As_Default, 240, 240, 3375 - 240 - 60, 255);
    optReset_Default = new QRadioButton("&Reset to System Default", Frame1);
    optReset_Default->setObjectName("optReset_Default");
    Place(optReset_Default, 240, 600, 3375 - 240 - 60, 255);
    // Neither option is chosen when the dialog opens.
    optSave_As_Default->setChecked(false);
    optReset_Default->setChecked(false);

    cmdOK = new QPushButton("&OK", this);
    cmdOK->setObjectName("cmdOK");
    Place(cmdOK, 240, 1320, 975, 495);
    cmdCancel = new QPushButton("&Cancel", this);
    cmdCancel->setObjectName("cmdCancel");
    Place(cmdCancel, 1320, 1320, 975, 495);
    cmdHelp = new QPushButton("&Help", this);
    cmdHelp->setObjectName("cmdHelp");
    Place(cmdHelp, 2520, 1320, 855, 495);
    cmdOK->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdHelp->setAutoDefault(false);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // Key preview: the dialog sees every key before its controls.
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);

    Form_Load();
}

frmDefault::~frmDefault() = default;

void frmDefault::Form_Load()
{
    Trap_Errors("frmDefault.Form_Load", [&] { Mod_Main::CntrForm(this); });
}

void frmDefault::Unload()
{
    closed_ = true;
    done(QDialog::Accepted);
    hide();
}

void frmDefault::cmdOK_Click()
{
    try {
        if (optReset_Default->isChecked()) Mod_Main::Reset_Default();
        if (optSave_As_Default->isChecked()) {
            Settings().Saving_User_Default = -1;
            Mod_Main::Save_Default();
            Settings().Saving_User_Default = 0;
            try {
                Settings_File::Open_For_Output(Files::Join(Files::Program_Folder(), "Default"));
            } catch (const VbError& e) {
                if (Settings_File::Is_Write_Error(e.Number) && e.Number != Err::File_Already_Open) {
                    // A program folder that cannot be written: said in plain words; the
                    // dialog stays open for another choice.
                    Settings_File::Say_Not_Saved(Files::Join(Files::Program_Folder(), "Default"), e.Number);
                    return;
                }
                if (e.Number != Err::File_Already_Open) throw;
                // Left open by an earlier failure: close it; a second OK writes the file.
                Settings_File::Close();
                return;
            }
            Mod_Main::Save_File();
            Settings_File::Close();
        }
        Unload();
    } catch (const VbError& e) {
        Settings().Saving_User_Default = 0;
        Report_Error(e, "frmDefault.cmdOK_Click");
    } catch (const std::exception& e) {
        Settings().Saving_User_Default = 0;
        Report_Error(e, "frmDefault.cmdOK_Click");
    }
}

void frmDefault::cmdCancel_Click()
{
    Trap_Errors("frmDefault.cmdCancel_Click", [&] { Unload(); });
}

void frmDefault::cmdHelp_Click()
{
    Trap_Errors("frmDefault.cmdHelp_Click", [&] { ContextIDs::Show_Help_Context(ContextIDs::Help_Defaults); });
}

void frmDefault::Form_KeyDown(int KeyCode, int)
{
    Trap_Errors("frmDefault.Form_KeyDown", [&] {
        if (KeyCode == Keys::vbKeyEscape) Unload();
    });
}

bool frmDefault::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const int code = Keys::Key_Code(key);
        previewed_ = event;
        Form_KeyDown(code, Keys::Shift_State(key));
        if (code == Keys::vbKeyEscape) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmDefault::keyPressEvent(QKeyEvent* event)
{
    // A key passed on by a control was seen already by the key preview.
    const int code = Keys::Key_Code(event);
    if (event != previewed_) Form_KeyDown(code, Keys::Shift_State(event));
    previewed_ = nullptr;
    if (code == Keys::vbKeyEscape) return;
    QDialog::keyPressEvent(event);
}

void frmDefault::Show_Modal(QWidget* parent)
{
    auto* dialog = new frmDefault(parent);
    Shown_Dialog() = dialog;
    dialog->exec();
    Shown_Dialog() = nullptr;
    delete dialog;
}

frmDefault* frmDefault::Current()
{
    return Shown_Dialog().data();
}
