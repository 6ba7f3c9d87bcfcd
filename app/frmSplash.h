#pragma once
// The splash window: shown top-most and centred while the main window loads, and hidden as
// soon as a message box or dialog opens.
#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    ~frmSplash() override;
    QLabel* Picture1 = nullptr;
    void Form_Load();
protected:
    void showEvent(QShowEvent* event) override;
    // A message box or dialog that opens while the splash window shows (a start-up message)
    // would open beneath it: the splash window steps aside for good.
    bool eventFilter(QObject* watched, QEvent* event) override;
private:
    bool loaded_ = false;
};

namespace Forms {
// The splash window, loaded on first use.
::frmSplash& frmSplash();
bool frmSplash_Exists();
// Unloads and releases it.
void Unload_frmSplash();
}
