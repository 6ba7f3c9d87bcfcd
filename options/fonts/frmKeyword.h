#pragma once
// The Keyword Font dialog: a font and text colour for each user keyword in use. OK writes
// the three sample fonts into Keyword1_Font .. Keyword3_Font; Cancel and the close box leave
// them as they were. The dialog exists only while it is shown.
#include <QDialog>
#include <array>
#include "platform/Common_Dialog.h"

class QLabel;
class QPushButton;

class frmKeyword : public QDialog {
    Q_OBJECT
public:
    frmKeyword(QWidget* parent = nullptr);
    ~frmKeyword() override;

    // Loads the dialog, shows it modally over the main window and returns when it has
    // closed (OK, Cancel or the close box). This is how the main window and the listing
    // engine open it.
    static void Show_Modal();
    // The dialog while it is shown, else nullptr (tests answer it through this).
    static frmKeyword* Current();

    QPushButton* cmdKeyword1 = nullptr;
    QPushButton* cmdKeyword2 = nullptr;
    QPushButton* cmdKeyword3 = nullptr;
    QLabel* lblKeyword1 = nullptr;
    QLabel* lblKeyword2 = nullptr;
    QLabel* lblKeyword3 = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    Common_Dialog CommonDialog1;

    void Form_Load();
    void cmdKeyword1_Click();
    void cmdKeyword2_Click();
    void cmdKeyword3_Click();
    void cmdOK_Click();
    void cmdCancel_Click();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Row_Click(int row);
    QLabel* Row_Label(int row) const;
};
