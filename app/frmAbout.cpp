/*
 * Builds a fixed-size about dialog that shows the program icon, name and version above an OK
 * button, each placed by Place from twip coordinates. The constructor installs the dialog as event
 * filter on every child it has just made, so a key press goes to Form_KeyDown whichever control
 * has focus. On its first show, showEvent runs Form_Load, which centres the window through
 * Mod_Main::CntrForm. OK accepts the dialog and Escape rejects it, each inside Trap_Errors.
 * Show_Modal runs the dialog on the stack, so it is destroyed once exec returns.
 */
#include "app/frmAbout.h"
#include "app/Mod_Main.h"
#include "platform/ErrorReport.h"
#include "platform/Icons.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

frmAbout::frmAbout(QWidget* owner) : QDialog(owner)
{
    setObjectName("frmAbout");
    setWindowTitle("About Tamberlox ");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(pal);
    // Px turns the twip size into pixels, so the window keeps its designed proportions at any
    // screen density.
    setFixedSize(Px(7095), Px(4395));

    Image1 = new QLabel(this);
    Image1->setObjectName("Image1");
    Place(Image1, 1200, 720, 480, 480);
    Image1->setPixmap(Icons::Program_Pixmap(Px(480)));

    Label1 = new QLabel("Tamberlox", this);
    Label1->setObjectName("Label1");
    QFont f1("Arial");
    f1.setPointSizeF(24);
    f1.setBold(true);
    Label1->setFont(f1);
    Place(Label1, 1800, 720, 2535, 615);

    Label2 = new QLabel("Version 1.13", this);
    Label2->setObjectName("Label2");
    QFont f2("Arial");
    f2.setPointSizeF(12);
    Label2->setFont(f2);
    Place(Label2, 2265, 1335, 1455, 255);

    cmdOK = new QPushButton("OK", this);
    cmdOK->setObjectName("cmdOK");
    QFont f3("MS Sans Serif");
    f3.setPointSizeF(9.75);
    cmdOK->setFont(f3);
    Place(cmdOK, 2880, 3720, 855, 495);
    cmdOK->setDefault(true);
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });

    // Key preview: every key reaches Form_KeyDown first, wherever the focus is.
    for (QWidget* w : findChildren<QWidget*>()) w->installEventFilter(this);
}

void frmAbout::showEvent(QShowEvent* event)
{
    // loaded_ keeps Form_Load to the first show, so showing the dialog again does not centre it
    // again.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QDialog::showEvent(event);
}

void frmAbout::Form_Load()
{
    Trap_Errors("frmAbout.Form_Load", [&] { Mod_Main::CntrForm(this); });
}

void frmAbout::cmdOK_Click()
{
    Trap_Errors("frmAbout.cmdOK_Click", [&] { done(QDialog::Accepted); });
}

void frmAbout::Form_KeyDown(int KeyCode, int)
{
    Trap_Errors("frmAbout.Form_KeyDown", [&] {
        if (KeyCode == Keys::vbKeyEscape) done(QDialog::Rejected);
    });
}

void frmAbout::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(Keys::Key_Code(event), Keys::Shift_State(event));
    // Escape has already closed the dialog through Form_KeyDown, so it is not passed on to
    // QDialog's own handling.
    if (Keys::Key_Code(event) == Keys::vbKeyEscape) return;
    QDialog::keyPressEvent(event);
}

bool frmAbout::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto key = static_cast<QKeyEvent*>(event);
        int code = Keys::Key_Code(key);
        Form_KeyDown(code, Keys::Shift_State(key));
        // Returning true swallows Escape here, so the focused child never receives it.
        if (code == Keys::vbKeyEscape) return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmAbout::Show_Modal(QWidget* owner)
{
    // The dialog lives on the stack and is destroyed as soon as exec returns, whether it was
    // accepted or rejected.
    frmAbout about(owner);
    about.exec();
}
