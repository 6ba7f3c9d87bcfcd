#pragma once
// The rest of the General tab, the Page Layout and Project Info. tabs, and the margin
// sample. Part of the main window.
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
    QWidget* picMargin = nullptr;   // on the main window, shown with the Page Layout tab
    QWidget* Image1 = nullptr;      // the printable area inside picMargin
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

    // Fit and redraw the margin sample.
    void Check_Paper();
    void Move_Margin();

protected:
    void Build_Page_Options(QWidget* generalPage, QWidget* pageLayoutPage, QWidget* projectInfoPage, QWidget* mainWindow);
};
