#pragma once
// The Fonts tab (five print fonts) and the user keyword list of the General tab.
// Part of the main window.
class QWidget;
class QLabel;
class QPushButton;
class QComboBox;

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

protected:
    void Build_Font_Options(QWidget* fontsPage, QWidget* generalPage);
};
