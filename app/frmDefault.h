#pragma once
// The Defaults dialog: save all current settings as the user default, or put the option
// controls back to the system defaults.
#include <QDialog>

class QGroupBox;
class QRadioButton;
class QPushButton;

class frmDefault : public QDialog {
    Q_OBJECT
public:
    explicit frmDefault(QWidget* parent = nullptr);
    ~frmDefault() override;

    QGroupBox* Frame1 = nullptr;
    QRadioButton* optSave_As_Default = nullptr;
    QRadioButton* optReset_Default = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void Form_KeyDown(int KeyCode, int Shift);

    // True once the dialog has been closed (unloaded).
    bool Closed() const { return closed_; }

    // Creates the dialog afresh, shows it modally and releases it when it is closed.
    static void Show_Modal(QWidget* parent);
    // The dialog while it is shown, or null.
    static frmDefault* Current();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Unload();
    bool closed_ = false;
    const QEvent* previewed_ = nullptr;
};
