#pragma once
// The print job and its progress window.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// The progress window: shows the page being sent and offers to abort.
class frmWhile_Printing : public QDialog {
    Q_OBJECT
public:
    explicit frmWhile_Printing(QWidget* parent = nullptr);

    QPushButton* cCancel = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lblPageNo = nullptr;
    // Its abort sets Listing().Print_Canceled; its load clears it.
    void Form_Load();
    void cCancel_Click();
    void Form_KeyDown(int KeyCode, int Shift);
    // Shows the page being sent. The label takes every page at once and paints the page it
    // holds whenever it paints; it asks for a paint at most every few hundredths of a second,
    // as pages go by faster than that.
    void Show_Page(int page);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QTimer* paintPage = nullptr; // lets the label ask for its next paint when it runs out
    bool pagePainted = false;    // the label painted since it last asked for a paint
};

namespace Forms {
// The one progress window, loaded (created, its load run) on first use.
::frmWhile_Printing& frmWhile_Printing();
bool frmWhile_Printing_Exists();
void Unload_frmWhile_Printing();
}

namespace Printing {
// The print job: shows the print dialog and sends the chosen range of pages (portrait) or
// sheets (landscape, two pages to a sheet), or the pages chosen in the preview, to the
// printer, showing each page in the progress window. At its end, after a cancelled dialog,
// an abort or an error, it clears To_Printer and closes the preview and progress windows.
// An aborted or failed job leaves no document; a failure is reported with its error.
void Print_Pages();
}
