#pragma once
// The Fonts tab (five print fonts) and the user keyword list of the General tab.
// Part of the main window.
#include <string>

class QWidget;
class QLabel;
class QPushButton;
class QComboBox;
class Common_Dialog;
struct Font_Setting;

class Font_Options {
public:
    virtual ~Font_Options() = default;

    QLabel* lblCode_Font = nullptr;
    QLabel* lblComment_Font = nullptr;
    QLabel* lblProcedure_Font = nullptr;
    QLabel* lblHeader_Font = nullptr;
    QLabel* lblFooter_Font = nullptr;
    QPushButton* cmdCode_Font = nullptr;
    QPushButton* cmdComment_Font = nullptr;
    QPushButton* cmdProcedure_Font = nullptr;
    QPushButton* cmdHeader_Font = nullptr;
    QPushButton* cmdFooter_Font = nullptr;
    QComboBox* cboKeywords = nullptr;
    QPushButton* cmdKeyword_Font = nullptr;
    QPushButton* cmdDelete_Keyword = nullptr;

    // The keyword box's state (-1/0): a character was typed, the text is to be added when
    // the box is left, the list was opened since the box was last left.
    int Keyword_Typed = 0;
    int Keyword_Pending = 0;
    bool Keyword_List_Dropped = false;

    // Font buttons: the font dialog for their sample label.
    void cmdCode_Font_Click();
    void cmdComment_Font_Click();
    void cmdProcedure_Font_Click();
    void cmdHeader_Font_Click();
    void cmdFooter_Font_Click();

    // The keyword list.
    void cboKeywords_Change();
    void cboKeywords_DropDown();
    void cboKeywords_KeyDown(int keyCode, int shift);
    // Returns false when the character is to be dropped (never: the box keeps every key).
    void cboKeywords_KeyPress(int keyAscii);
    void cboKeywords_LostFocus();
    void cmdDelete_Keyword_Click();
    void AddKeyword();
    void Keyword_1_to_2();
    void Keyword_2_to_3();
    void Keyword_Nothing();
    // Opens the Keyword Font dialog (refuses when no keyword exists).
    void cmdKeyword_Font_Click();

protected:
    void Build_Font_Options(QWidget* fontsPage, QWidget* generalPage);
};

// The exchange with a font dialog that every font button runs: presets the dialog from the
// sample label, shows it, copies the choice back into the label and marks Layout_Changed and
// Settings_Changed where the label then differs from the stored font. Cancel raises 32755
// into the calling handler; the stored font is never written.
void Choose_Font(Common_Dialog& dialog, QLabel* label, const Font_Setting& stored);
