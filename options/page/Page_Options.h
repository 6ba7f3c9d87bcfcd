#pragma once
// The rest of the General tab, the Page Layout and Project Info. tabs, and the margin
// sample. Part of the main window.
#include "app/settings/Option_Controls.h"  // the sample controls, complete for every user
class QWidget;
class QCheckBox;
class QLineEdit;
class QRadioButton;

class Page_Options {
public:
    virtual ~Page_Options() = default;

    // General
    QCheckBox* chkHeader_File_Name = nullptr;
    QCheckBox* chkHeader_Current_Sub = nullptr;
    QCheckBox* chkHeader_Date = nullptr;
    QCheckBox* chkHeader_Page = nullptr;
    QCheckBox* chkFooter_File_Name = nullptr;
    QCheckBox* chkFooter_Current_Sub = nullptr;
    QCheckBox* chkFooter_Date = nullptr;
    QCheckBox* chkFooter_Page = nullptr;
    QRadioButton* optNo_Comment = nullptr;
    QRadioButton* optOnly_Comment = nullptr;
    QRadioButton* optComment_Unchanged = nullptr;
    QCheckBox* chkPrint_Attributes = nullptr;
    QRadioButton* optProced_Sep_Line = nullptr;
    QRadioButton* optProced_Sep_Page = nullptr;
    QRadioButton* optProced_Sep_No_Sep = nullptr;
    QRadioButton* optFile_Sep_Line = nullptr;
    QRadioButton* optFile_Sep_Page = nullptr;
    QRadioButton* optFile_Sep_No_Sep = nullptr;
    QRadioButton* optPage_Num_Cont = nullptr;
    QRadioButton* optPage_Num_Mod = nullptr;
    // Page Layout
    QRadioButton* optPortrait = nullptr;
    QRadioButton* optLandscape = nullptr;
    QRadioButton* optLetter = nullptr;
    QRadioButton* optLegal = nullptr;
    QRadioButton* optMonochrome = nullptr;
    QRadioButton* optColor = nullptr;
    QRadioButton* optMargin_Units_Inch = nullptr;
    QRadioButton* optMargin_Units_Mil = nullptr;
    QLineEdit* txtMargin_Top = nullptr;
    QLineEdit* txtMargin_Bottom = nullptr;
    QLineEdit* txtMargin_Left = nullptr;
    QLineEdit* txtMargin_Right = nullptr;
    Margin_Sample* picMargin = nullptr;   // on the main window, shown with the Page Layout tab
    Margin_Image* Image1 = nullptr;       // the printable area inside picMargin
    // Project Info.
    QCheckBox* chkTitle_Page = nullptr;
    QCheckBox* chkFunction_Index = nullptr;
    QLineEdit* txtProject_Name = nullptr;
    QLineEdit* txtCode_Author1 = nullptr;
    QLineEdit* txtCode_Author2 = nullptr;
    QLineEdit* txtCode_Author3 = nullptr;
    QLineEdit* txtCode_Author4 = nullptr;
    QLineEdit* txtClient = nullptr;
    QLineEdit* txtReport_Author = nullptr;

    // -1 while a unit button rewrites the four margin boxes.
    int Converting_Margins = 0;
    // -1 while the settings store shows a record in the controls (the whole of its run,
    // whatever becomes of Loading_Settings meanwhile).
    int Showing_Settings = 0;

    // Fit and redraw the margin sample.
    void Check_Paper();
    void Move_Margin();

    // Printer choices: set the printer at once and track the change.
    void optPortrait_Click();
    void optLandscape_Click();
    void optLetter_Click();
    void optLegal_Click();
    void optMonochrome_Click();
    void optColor_Click();
    // Margin units: convert the four boxes.
    void optMargin_Units_Inch_Click();
    void optMargin_Units_Mil_Click();
    // Margin boxes, side 0 top, 1 bottom, 2 left, 3 right.
    void Margin_Change(int side);
    void Margin_LostFocus(int side);
    // The margin boxes as their values are taken: the box that has the focus and a box that
    // holds no number are corrected as leaving them corrects them.
    void Settle_Margin_Boxes();
    // Brings the margin boxes that exceed the largest margin of the orientation and unit
    // shown down to it, with the refusal's message once; not while settings are shown,
    // whose margins come after their orientation.
    void Margins_Within_Limit();
    QLineEdit* Margin_Box(int side) const;

protected:
    void Build_Page_Options(QWidget* generalPage, QWidget* pageLayoutPage, QWidget* projectInfoPage, QWidget* mainWindow);

private:
    void Orientation_Click(int orientation);
    void Paper_Click(bool legal);
    void Color_Click(int mode);
    void Units_Click(bool inches);
};

// The paper size that the Letter (legal false) or Legal (legal true) choice gives for the
// printer's paper size: the letter-sized or the long paper of the same family, inch or
// metric; a paper of neither family is kept.
int Converted_Paper(int paperSize, bool legal);
