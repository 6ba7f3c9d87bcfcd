#include "output/frmPrint_Preview.h"
#include "app/FrmMain.h"
#include "app/Main_Window_Host.h"
#include "app/Mod_Main.h"
#include "settings/Print_Settings.h"
#include "listing/Listing_Host.h"
#include "listing/Listing_State.h"
#include "listing/Printing.h"
#include "pages/Page_Services.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Printer.h"
#include "platform/VbError.h"
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>
#include <memory>

namespace {
std::unique_ptr<frmPrint_Preview>& Instance()
{
    static std::unique_ptr<frmPrint_Preview> form;
    return form;
}

// Paper size in twips (portrait) for the paper codes the listing accepts; false for others.
bool Paper_Twips(int code, double& width, double& height)
{
    switch (code) {
    case 1:
    case 2:
    case 18:
        width = 12240, height = 15840;
        return true;
    case 5:
        width = 12240, height = 20160;
        return true;
    case 9:
    case 10:
        width = 11906, height = 16838;
        return true;
    case 12:
        width = 14173, height = 20069;
        return true;
    default:
        return false;
    }
}
}

frmPrint_Preview::frmPrint_Preview(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPrint_Preview");
    setWindowTitle("Print Preview");
    picView = new QLabel(this);
    picView->setObjectName("Picture1");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(picView);
}

frmPrint_Preview::~frmPrint_Preview() = default;

void frmPrint_Preview::Form_Load()
{
    try {
        if (!Listing().Formatting_Source) {
            Mod_Main::CntrForm(this);
            Zoom_Percent = 100;
        }
        Size_Pic_Scroll();
        picView->setPixmap(QPixmap::fromImage(Picture1.Image()));
    } catch (const VbError& e) {
        Report_Error(e, "frmPrint_Preview.Form_Load");
    } catch (const std::exception& e) {
        Report_Error(e, "frmPrint_Preview.Form_Load");
    }
}

void frmPrint_Preview::PrintStartDoc(int output)
{
    auto& L = Listing();
    L.To_Printer = output ? -1 : 0;
    L.Zoom = L.Formatting_Source ? 1.0 : Zoom_Percent / 100.0;
    L.Indent_Unit = 150 * L.Zoom;
    double w = 12240, h = 15840;
    Paper_Twips(Printer().PaperSize(), w, h);
    if (Printer().Orientation() == 2)
        std::swap(w, h);
    Picture1.Set_Size(w * L.Zoom, h * L.Zoom);
}

void frmPrint_Preview::Size_Pic_Scroll()
{
    auto& L = Listing();
    try {
        int orientation = Print_Settings().Landscape ? 2 : 1;
        if (Forms::FrmMain_Exists() && Forms::FrmMain().optLandscape)
            orientation = Forms::FrmMain().optLandscape->isChecked() ? 2 : 1;
        Printer().Set_Orientation(orientation);
        double w, h;
        if (!Paper_Twips(Printer().PaperSize(), w, h)) {
            MsgBox("You are only allowed to select letter or legal sized paper.");
            return;
        }
        PrintStartDoc(0);
        Picture1.Cls();
        L.Layout_Picture = &Picture1;
        const bool first = firstSizing_;
        firstSizing_ = false;
        if (L.Formatting_Source || (first && Settings().Layout_Changed)) {
            Use_Main_Window_Host();
            Printing::Build_Listing();
        } else {
            Printing::Margins_To_Twips();
        }
    } catch (const VbError& e) {
        Report_Error(e, "frmPrint_Preview.Size_Pic_Scroll");
    } catch (const std::exception& e) {
        Report_Error(e, "frmPrint_Preview.Size_Pic_Scroll");
    }
}

void frmPrint_Preview::Show_Modal()
{
    frmPrint_Preview& form = Forms::frmPrint_Preview();
    form.exec();
}

namespace Forms {
::frmPrint_Preview& frmPrint_Preview()
{
    auto& form = Instance();
    if (!form) {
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
    if (!form)
        return;
    if (Listing().Layout_Picture == &form->Picture1)
        Listing().Layout_Picture = nullptr;
    form.reset();
}
}
