// The print job and the progress window. The job here shows the print dialog and closes
// the windows as the full job does; sending the pages is added with the page replay.
#include "output/Print_Job.h"
#include "app/Mod_Main.h"
#include "app/Shell_Windows.h"
#include "listing/Listing_State.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Keys.h"
#include "platform/Printer.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include <QFont>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

frmWhile_Printing::frmWhile_Printing(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmWhile_Printing");
    setWindowTitle("Printing");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    setFixedSize(Px(6690), Px(2865));
    setStyleSheet("frmWhile_Printing { background-color: #C0C0C0; }");

    cCancel = new QPushButton("Abort Printing", this);
    cCancel->setObjectName("cCancel");
    Place(cCancel, 2040, 240, 1935, 495);
    QFont bold("Arial");
    bold.setPointSizeF(9.75);
    bold.setBold(true);
    Label1 = new QLabel("Printing Page:", this);
    Label1->setObjectName("Label1");
    Label1->setFont(bold);
    Place(Label1, 2280, 1200, 1410, 255);
    lblPageNo = new QLabel("1", this);
    lblPageNo->setObjectName("lblPageNo");
    lblPageNo->setFont(bold);
    Place(lblPageNo, 3720, 1200, 735, 255);

    connect(cCancel, &QPushButton::clicked, this, [this] { cCancel_Click(); });
    for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
    Form_Load();
}

void frmWhile_Printing::Form_Load()
{
    try {
        Mod_Main::CntrForm(this);
        Canceled = 0;
    } catch (const VbError& e) {
        Report_Error(e, "frmWhile_Printing.Form_Load");
    } catch (const std::exception& e) {
        Report_Error(e, "frmWhile_Printing.Form_Load");
    }
}

void frmWhile_Printing::cCancel_Click()
{
    Canceled = -1;
}

void frmWhile_Printing::Form_KeyDown(int, int)
{
    Canceled = -1;
}

bool frmWhile_Printing::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        Form_KeyDown(Keys::Key_Code(key), Keys::Shift_State(key));
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void frmWhile_Printing::keyPressEvent(QKeyEvent* event)
{
    Form_KeyDown(Keys::Key_Code(event), Keys::Shift_State(event));
}

namespace Forms {
namespace {
QPointer<::frmWhile_Printing>& Progress_Window()
{
    static QPointer<::frmWhile_Printing> window;
    return window;
}
}

::frmWhile_Printing& frmWhile_Printing()
{
    if (!Progress_Window()) Progress_Window() = new ::frmWhile_Printing(nullptr);
    return *Progress_Window();
}

bool frmWhile_Printing_Exists()
{
    return !Progress_Window().isNull();
}

void Unload_frmWhile_Printing()
{
    if (Progress_Window()) {
        Progress_Window()->hide();
        delete Progress_Window().data();
    }
    Progress_Window() = nullptr;
}
}

namespace Printing {

void Print_Pages()
{
    auto finish = [] {
        Listing().To_Printer = 0;
        Shell_Windows::Unload_Preview();
        Forms::Unload_frmWhile_Printing();
    };
    try {
        Listing().To_Printer = -1;
        Print_Request request;
        request.DeviceName = Printer().DeviceName();
        request.Orientation = Printer().Orientation();
        const int pages = int(Listing().PageArray.empty() ? 0 : Listing().PageArray.size() - 1);
        request.MinPage = 1;
        request.FromPage = 1;
        request.MaxPage = pages < 1 ? 1 : pages;
        request.ToPage = request.MaxPage;
        if (!Dialogs().Print_Dialog(request)) {
            finish();
            return;
        }
        finish();
    } catch (...) {
        // The job ends without a message.
        finish();
    }
}

}
