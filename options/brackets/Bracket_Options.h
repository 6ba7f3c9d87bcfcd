#pragma once
// The Brackets tab: which control structures get brackets, their widths and colours,
// indent spacing and blank lines around structures. Part of the main window.
#include "app/settings/Option_Controls.h"  // the sample controls, complete for every user
#include <array>
#include <cstdint>
#include <string>

class QWidget;
class QCheckBox;
class QLineEdit;
class QLabel;
class QPushButton;
class QScrollBar;

class Bracket_Options {
public:
    virtual ~Bracket_Options() = default;

    QCheckBox* chkBrack_All = nullptr;
    QCheckBox* chkBrack_If = nullptr;
    QCheckBox* chkBrack_Case = nullptr;
    QCheckBox* chkBrack_Do = nullptr;
    QCheckBox* chkBrack_While = nullptr;
    QCheckBox* chkBrack_ForNext = nullptr;
    QCheckBox* chkBrack_With = nullptr;
    Bracket_Sample* picBrack_All = nullptr;
    Bracket_Sample* picBrack_If = nullptr;
    Bracket_Sample* picBrack_Case = nullptr;
    Bracket_Sample* picBrack_Do = nullptr;
    Bracket_Sample* picBrack_While = nullptr;
    Bracket_Sample* picBrack_ForNext = nullptr;
    Bracket_Sample* picBrack_With = nullptr;
    QLineEdit* txtBrack_Indent = nullptr;
    QLineEdit* txtLines_Before = nullptr;
    QScrollBar* IndentScroll = nullptr;
    QScrollBar* LinesScroll = nullptr;
    QCheckBox* chkUse_Spacing = nullptr;
    QPushButton* cmdBrack_Color = nullptr;
    // Focus markers, index 0 All, 1 If, 2 Case, 3 Do, 4 While, 5 For Next, 6 With.
    std::array<QLabel*, 7> lblFocus{};
    QLabel* Label1 = nullptr;    // "Selectively Bracket"
    QLabel* Label2 = nullptr;    // "Configure Bracket Size"
    QLabel* Label12 = nullptr;   // the zero-indent note

    // The bracket the colour button acts on: a sample's and a check box's control name.
    std::string Brack_Pic_Name;
    std::string Brack_Chk_Name;
    // Each kind's own check, width and colour, kept while All Control Structures lends its
    // width and colour to every kind (index as lblFocus; index 0 unused). Never stored.
    std::array<int16_t, 7> Saved_Brack_Check{};
    std::array<int16_t, 7> Saved_Brack_Width{};
    std::array<int32_t, 7> Saved_Brack_Color{};
    // -1 while a kind's check box has its sample redrawn without a width step.
    int Redraw_Only = 0;

    // Sample clicks (a user's click steps the width; under Loading_Settings, and for the six
    // kinds under Redraw_Only, they only redraw at the stored width).
    void picBrack_All_Click();
    void picBrack_If_Click();
    void picBrack_Case_Click();
    void picBrack_Do_Click();
    void picBrack_While_Click();
    void picBrack_ForNext_Click();
    void picBrack_With_Click();
    // Check boxes.
    void chkBrack_All_Click();
    void chkBrack_If_Click();
    void chkBrack_Case_Click();
    void chkBrack_Do_Click();
    void chkBrack_While_Click();
    void chkBrack_ForNext_Click();
    void chkBrack_With_Click();
    // Spinners, boxes and spacing.
    void IndentScroll_Change();
    void LinesScroll_Change();
    void txtBrack_Indent_Change();
    void txtLines_Before_Change();
    void txtBrack_Indent_LostFocus();
    void txtLines_Before_LostFocus();
    void chkUse_Spacing_Click();
    // The indent and blank-line boxes as their values are taken: the box that has the focus
    // and a box that holds no number are corrected as leaving them corrects them.
    void Settle_Number_Boxes();
    // The colour button.
    void cmdBrack_Color_Click();
    void cmdBrack_Color_LostFocus();

    // Kind index helpers for the shared algorithms (1 If ... 6 With).
    void Sample_Click(int kind);
    void Kind_Check_Click(int kind);
    void Sample_GotFocus(int kind);
    void Sample_LostFocus(int kind);
    void Sample_KeyDown(int kind, int keyCode);
    Bracket_Sample* Sample(int kind) const;
    QCheckBox* Check(int kind) const;
    void Show_Marker(int kind);

protected:
    // Creates the tab's controls on its page and connects their handlers.
    void Build_Bracket_Options(QWidget* bracketsPage);
};

namespace Mod_Main {
// Draw the bracket sample of a kind in its colour field: the six kinds' procedures first
// empty the picture and give it the 29 x 29 scale; the All one draws over what is there.
void Draw_All_Brack();
void Draw_If_Brack();
void Draw_Case_Brack();
void Draw_Do_Brack();
void Draw_While_Brack();
void Draw_ForNext_Brack();
void Draw_With_Brack();
}
