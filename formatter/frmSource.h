#pragma once
// The Format Source Code dialog: the indent width of control structures, the blank lines
// around them and whether back-up copies are kept. OK starts a formatting run over the
// marked files by loading the preview window hidden.
#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmSource : public QDialog {
    Q_OBJECT
public:
    explicit frmSource(QWidget* parent = nullptr);
    ~frmSource() override;

    QLineEdit* txtControl_Indent = nullptr;       // 0 to 6
    QScrollBar* FormatIndentScroll = nullptr;
    QLineEdit* txtFormat_Lines_Before = nullptr;  // 0 to 3
    QScrollBar* FormatLinesScroll = nullptr;
    QCheckBox* chkBackUp = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // Shows the dialog modally over the main window; returns when it closes.
    static void Show_Modal();
    // The dialog while it is shown, else nullptr.
    static frmSource* Current();
};
