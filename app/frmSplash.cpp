/*
 * Shows a single frameless, always-on-top splash picture, created on first use through
 * Forms::frmSplash and held in a function-local unique_ptr. The constructor installs the window as
 * an event filter on the whole application, so it sees the Show event of every object. When a
 * top-level QDialog is shown while the splash is visible, the splash hides itself. Its first show
 * centres it through Form_Load. Unload_frmSplash hides and deletes the instance; it is registered
 * once with qAddPostRoutine, so it also runs while the QApplication is being torn down.
 */
#include "app/frmSplash.h"
#include "app/Mod_Main.h"
#include "platform/ErrorReport.h"
#include "platform/Icons.h"
#include "platform/Screen.h"
#include "platform/VbError.h"
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <memory>

// Top-most from the start: changing a shown window's flags would hide it again.
frmSplash::frmSplash()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmSplash");
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    setFixedSize(Px(5865), Px(5235));
    Picture1 = new QLabel(this);
    Picture1->setObjectName("Picture1");
    Place(Picture1, 285, 195, 5100, 4935);
    Picture1->setPixmap(Icons::Splash_Picture(Px(5100), Px(4935)));
    QCoreApplication::instance()->installEventFilter(this);
}

frmSplash::~frmSplash()
{
    // The application object may already be gone when the window is destroyed, so the filter is
    // removed only when an instance still exists.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool frmSplash::eventFilter(QObject* watched, QEvent* event)
{
    // Only a splash that is visible reacts, so once it is hidden, later dialogs leave it alone.
    if (event->type() == QEvent::Show && isVisible()) {
        auto* dialog = qobject_cast<QDialog*>(watched);
        if (dialog && dialog->isWindow()) hide();
    }
    return QWidget::eventFilter(watched, event);
}

void frmSplash::showEvent(QShowEvent* event)
{
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    QWidget::showEvent(event);
}

void frmSplash::Form_Load()
{
    try {
        // Top-most since the window was made; centred, keeping its size.
        Mod_Main::CntrForm(this);
    } catch (const VbError& e) {
        Report_Error(e, "frmSplash.Form_Load");
    } catch (const std::exception& e) {
        Report_Error(e, "frmSplash.Form_Load");
    }
}

namespace Forms {
namespace {
std::unique_ptr<::frmSplash>& The_Splash()
{
    static std::unique_ptr<::frmSplash> w;
    return w;
}
}

::frmSplash& frmSplash()
{
    auto& w = The_Splash();
    if (!w) {
        w = std::make_unique<::frmSplash>();
        // Windows must go before the application object does.
        static bool registered = false;
        // The static flag keeps the post routine to a single registration, even when the window is
        // unloaded and made again.
        if (!registered) qAddPostRoutine(Unload_frmSplash);
        registered = true;
    }
    return *w;
}

bool frmSplash_Exists()
{
    return static_cast<bool>(The_Splash());
}

void Unload_frmSplash()
{
    auto& w = The_Splash();
    if (w) w->hide();
    // Resetting deletes the window; the next call to Forms::frmSplash builds a new one.
    w.reset();
}
}
