#pragma once
// The splash window: shown top-most and centred while the main window loads.
#include <QWidget>

class QLabel;

class frmSplash : public QWidget {
    Q_OBJECT
public:
    frmSplash();
    QLabel* Picture1 = nullptr;
    void Form_Load();
protected:
    void showEvent(QShowEvent* event) override;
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
