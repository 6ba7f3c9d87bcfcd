#pragma once
// The Format Source Code dialog: the indent width of control structures, the blank lines
// around them and whether back-up copies are kept. OK starts a formatting run over the
// marked files by loading the preview window hidden, then has the main window read the
// project into its tree again, since the files' lines moved.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

class frmSource : public QDialog {
    Q_OBJECT
public:
    explicit frmSource(QWidget* parent = nullptr);
    ~frmSource() override;

    QGroupBox* Frame2 = nullptr;                  // "Control Structures"
    QLabel* Label16 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* txtControl_Indent = nullptr;       // 0 to 6
    QScrollBar* FormatIndentScroll = nullptr;
    QLineEdit* txtFormat_Lines_Before = nullptr;  // 0 to 3
    QScrollBar* FormatLinesScroll = nullptr;
    QCheckBox* chkBackUp = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    // The spinners step their box by one from the number they last put there.
    void FormatIndentScroll_Change();
    void FormatLinesScroll_Change();
    // Digits and Backspace only; other keys are dropped with a beep.
    void txtControl_Indent_KeyPress(int& KeyAscii);
    void txtFormat_Lines_Before_KeyPress(int& KeyAscii);
    // At most 6 and 3; a box left without a number takes back its last number.
    void txtControl_Indent_LostFocus();
    void txtFormat_Lines_Before_LostFocus();
    // Esc closes the dialog.
    void Form_KeyDown(int KeyCode, int Shift);
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();

    // Shows the dialog modally over the main window; returns when it closes.
    static void Show_Modal();
    // The dialog while it is shown, else nullptr.
    static frmSource* Current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
