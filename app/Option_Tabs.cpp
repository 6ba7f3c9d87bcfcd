// Switching the option tabs: help context, focus, and the margin sample on Page Layout.
#include "app/ContextIDs.h"
#include "app/FrmMain.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Store.h"
#include "settings/Print_Settings.h"
#include "platform/Dialogs.h"
#include "platform/ErrorReport.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include "platform/VbError.h"
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {
void Hide(QWidget* w)
{
    if (w) w->hide();
}

// Puts the focus on a tab's first control. A control that cannot take the focus (the
// All box while the indent spacing is 0) passes it to the fallback.
void Focus(QWidget* target, QWidget* fallback = nullptr)
{
    if (target && target->isEnabled()) {
        target->setFocus(Qt::TabFocusReason);
    } else if (fallback && fallback->isEnabled()) {
        fallback->setFocus(Qt::TabFocusReason);
    }
}
}

void FrmMain::SSTab1_Click(int PreviousTab)
{
    (void)PreviousTab;
    // Showing a tab changes no setting (the Page Layout tab may show the margins in the
    // unit of the printer's paper).
    Settings_Kept_Unchanged shown;
    try {
        switch (SSTab1->currentIndex()) {
        case 0:
            Hide(picMargin);
            ContextIDs::Set_HelpContextID(SSTab1, ContextIDs::Help_Fonts);
            Focus(cmdCode_Font);
            break;
        case 1:
            Hide(picMargin);
            ContextIDs::Set_HelpContextID(SSTab1, ContextIDs::Help_Brackets);
            Focus(chkBrack_All, txtBrack_Indent);
            break;
        case 2: {
            Hide(picMargin);
            const std::string& keyword = Print_Settings().Keyword1;
            if (!keyword.empty() && cboKeywords) cboKeywords->setCurrentText(Files::Decode(keyword));
            ContextIDs::Set_HelpContextID(SSTab1, ContextIDs::Help_General);
            if (!Loading_Settings) Focus(chkHeader_File_Name);
            break;
        }
        case 3:
            ContextIDs::Set_HelpContextID(SSTab1, ContextIDs::Help_Page_Layout);
            Check_Paper();
            Move_Margin();
            if (picMargin) picMargin->show();
            if (Printer().Orientation() == 1)
                Focus(optPortrait);
            else
                Focus(optLandscape);
            break;
        case 4:
            Hide(picMargin);
            ContextIDs::Set_HelpContextID(SSTab1, ContextIDs::Help_Project_Info);
            Focus(chkTitle_Page);
            break;
        default:
            break;
        }
    } catch (const VbError& e) {
        if (e.Number == Err::Printer_Error)
            MsgBox("Please select an installed printer as your default printer!", Vb::vbOKOnly);
        else
            Report_Error(e, "FrmMain.SSTab1_Click");
    } catch (const std::exception& e) {
        Report_Error(e, "FrmMain.SSTab1_Click");
    }
}
