#pragma once
// The Brackets tab: which control structures get brackets, their widths and colours,
// indent spacing and blank lines around structures. Part of the main window.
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
    QWidget* picBrack_All = nullptr;
    QWidget* picBrack_If = nullptr;
    QWidget* picBrack_Case = nullptr;
    QWidget* picBrack_Do = nullptr;
    QWidget* picBrack_While = nullptr;
    QWidget* picBrack_ForNext = nullptr;
    QWidget* picBrack_With = nullptr;
    QLineEdit* txtBrack_Indent = nullptr;
    QLineEdit* txtLines_Before = nullptr;
    QScrollBar* IndentScroll = nullptr;
    QScrollBar* LinesScroll = nullptr;
    QCheckBox* chkUse_Spacing = nullptr;

protected:
    // Creates the tab's controls on its page and connects their handlers.
    void Build_Bracket_Options(QWidget* bracketsPage);
};
