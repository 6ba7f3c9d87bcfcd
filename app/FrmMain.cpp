// The main window's frame: toolbar, progress bar, marking buttons, project tree, option
// tabs, the margin sample's place and the menus, with every event wired to its handler.
#include "app/FrmMain.h"
#include "platform/Control_Events.h"
#include "platform/ErrorReport.h"
#include "platform/Icons.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include "project/Project_Model.h"
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <exception>
#include <memory>

FrmMain::FrmMain()
{
    // Only the controls are built here; Form_Load waits for the first Show().
    Build_Frame();
}

FrmMain::~FrmMain()
{
    // No focus or key handler may write into the window while its controls go.
    Control_Events::Window_Closing(this);
    // Build_Frame installed this window as an application-wide event filter, so it must come off
    // before the window's members go. qApp is checked because the application object may already
    // be gone.
    if (qApp) qApp->removeEventFilter(this);
}

void FrmMain::Build_Frame()
{
    setObjectName("FrmMain");
    setWindowTitle("Tamberlox   ");
    setWindowIcon(Icons::Program_Icon());
    // Fixed single border, no maximise button.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);

    auto central = new QWidget(this);
    central->setObjectName("FrmMain_Client");
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xF0));
    central->setPalette(pal);
    // The client area is fixed in size; with adjustSize and setFixedSize at the end of
    // Build_Frame, the window cannot be resized, which matches the flags above, since they leave
    // out a maximise button.
    central->setFixedSize(Px(9525), Px(6450));
    setCentralWidget(central);

    // Toolbar across the top, with the progress bar inside it.
    Toolbar1 = new Toolbar(central);
    Toolbar1->setObjectName("Toolbar1");
    Place(Toolbar1, 0, 0, 9525, 660);
    struct B { const char* key; const char* tip; };
    // The order matters: menu items and F6 look buttons up by position in Command_Router, with 1
    // as "open", 3 as "print", 5 as "source" and 6 as "help", so reordering this list changes what
    // those items run.
    const B buttons[] = {{"open", "Load Project or File"}, {"preview", "Print Preview"}, {"print", "Print"},
                         {"default", "Save Settings As Default"}, {"source", "Format Source Code"},
                         {"help", "Help"}, {"about", "About Tamberlox"}};
    for (const B& b : buttons) Toolbar1->Add_Button(b.key, b.tip, Icons::Toolbar_Icon(b.key));
    // The normal preview picture is kept so that Set_Print_Commands can swap between it and the
    // greyed one; preview and print start disabled until that method enables them.
    Preview_Normal_Picture = Icons::Toolbar_Icon("preview");
    Preview_Greyed_Picture = Icons::Preview_Greyed();
    Toolbar1->Set_Image("preview", Preview_Greyed_Picture);
    Toolbar1->Set_Enabled("preview", false);
    Toolbar1->Set_Enabled("print", false);

    // It is a child of the toolbar, so it is placed in toolbar coordinates, and it stays hidden
    // until a listing run or a project load shows it through the main-window host.
    ProgressBar1 = new QProgressBar(Toolbar1);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    Place(ProgressBar1, 4920, 120, 4215, 375);
    ProgressBar1->hide();

    cmdMark_All = new QPushButton("&Select All", central);
    cmdMark_All->setObjectName("cmdMark_All");
    Place(cmdMark_All, 0, 720, 1935, 435);
    cmdUnmark_All = new QPushButton("De-Select &All", central);
    cmdUnmark_All->setObjectName("cmdUnmark_All");
    Place(cmdUnmark_All, 1920, 720, 1695, 435);

    // The tree view shows Project().Tree, the same model that the listing host reads through
    // Node_Count and Node.
    TreeView1 = new TreeView(central, &Project().Tree);
    TreeView1->setObjectName("TreeView1");
    Place(TreeView1, 0, 1200, 3735, 5205);

    SSTab1 = new QTabWidget(central);
    SSTab1->setObjectName("SSTab1");
    Place(SSTab1, 3840, 720, 5655, 5685);
    // All five tabs show at once, as on the original tab control.
    SSTab1->setUsesScrollButtons(false);
    SSTab1->setElideMode(Qt::ElideNone);
    SSTab1->tabBar()->setStyleSheet("QTabBar::tab { padding: 3px 5px; }");
    const char* captions[] = {"Fo&nts", "&Brackets", "&General", "Page &Layout", "&Project Info."};
    QWidget* pages[5];
    // The pages are created without a parent; addTab reparents each one into the tab widget, which
    // then owns it.
    for (int i = 0; i < 5; ++i) {
        pages[i] = new QWidget();
        pages[i]->setObjectName(QString("SSTab1_Page%1").arg(i));
        SSTab1->addTab(pages[i], captions[i]);
    }

    // The option controls, built by the option subsystems on their pages.
    Build_Font_Options(pages[0], pages[2]);
    Build_Bracket_Options(pages[1]);
    // The margin sample is placed (hidden) on the client area, above the tabs.
    Build_Page_Options(pages[2], pages[3], pages[4], central);
    // Seeded after the tabs exist and before currentChanged is connected, so the first tab change
    // reports the tab actually being left.
    previousTab_ = SSTab1->currentIndex();

    // Menus.
    Fileitem = menuBar()->addMenu("&File");
    Fileitem->setObjectName("Fileitem");
    openitem = Fileitem->addAction("Open");
    openitem->setObjectName("openitem");
    openitem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
    previewitem = Fileitem->addAction("Print Pre&view");
    previewitem->setObjectName("previewitem");
    // Ctrl+V is also a text box's paste key; eventFilter decides which one wins.
    previewitem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    previewitem->setEnabled(false);
    printitem = Fileitem->addAction("Print");
    printitem->setObjectName("printitem");
    printitem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
    printitem->setEnabled(false);
    defaultitem = menuBar()->addAction("&Defaults");
    defaultitem->setObjectName("defaultitem");
    sourceitem = menuBar()->addAction("For&mat Source");
    sourceitem->setObjectName("sourceitem");
    helpitem = menuBar()->addAction("&Help");
    helpitem->setObjectName("helpitem");
    // WindowShortcut: the shortcuts fire while any widget of this window has the focus, including
    // widgets on the option tabs.
    for (QAction* a : {openitem, previewitem, printitem, defaultitem, sourceitem, helpitem})
        a->setShortcutContext(Qt::WindowShortcut);

    // The open dialog's design values.
    CommonDialog1.Filter =
        "Projects (*.VBP,*.MAK)|*.vbp;*.mak|Form Files (*.FRM,*.CTL,*.PAG,*.DOB)|*.frm;*.ctl;*.pag;*.dob|"
        "Code Files (*.BAS,*.CLS)|*.bas;*.cls|";
    // These are the same filter and index that Open_Command sets when the filter is empty, so a
    // first open starts on the Projects entry.
    CommonDialog1.FilterIndex = 1;

    // Events.
    connect(Toolbar1, &Toolbar::ButtonClick, this, [this](const std::string& key) {
        // Each handler runs inside Trap_Errors under the name that its own error reports use.
        Trap_Errors("FrmMain.Toolbar1_ButtonClick", [&] { Toolbar1_ButtonClick(key); });
    });
    connect(openitem, &QAction::triggered, this, [this] { Trap_Errors("FrmMain.openitem_Click", [&] { openitem_Click(); }); });
    connect(previewitem, &QAction::triggered, this,
            [this] { Trap_Errors("FrmMain.previewitem_Click", [&] { previewitem_Click(); }); });
    connect(printitem, &QAction::triggered, this, [this] { Trap_Errors("FrmMain.printitem_Click", [&] { printitem_Click(); }); });
    connect(defaultitem, &QAction::triggered, this,
            [this] { Trap_Errors("FrmMain.defaultitem_Click", [&] { defaultitem_Click(); }); });
    connect(sourceitem, &QAction::triggered, this,
            [this] { Trap_Errors("FrmMain.sourceitem_Click", [&] { sourceitem_Click(); }); });
    connect(helpitem, &QAction::triggered, this, [this] { Trap_Errors("FrmMain.helpitem_Click", [&] { helpitem_Click(); }); });
    connect(SSTab1, &QTabWidget::currentChanged, this, [this](int) {
        // The old value is read before it is overwritten, so SSTab1_Click gets the tab being left.
        // For example, going from Fonts (0) to Page Layout (3) passes 0 and stores 3.
        int previous = previousTab_;
        previousTab_ = SSTab1->currentIndex();
        Trap_Errors("FrmMain.SSTab1_Click", [&] { SSTab1_Click(previous); });
    });
    connect(cmdMark_All, &QPushButton::clicked, this,
            [this] { Trap_Errors("FrmMain.cmdMark_All_Click", [&] { cmdMark_All_Click(); }); });
    connect(cmdUnmark_All, &QPushButton::clicked, this,
            [this] { Trap_Errors("FrmMain.cmdUnmark_All_Click", [&] { cmdUnmark_All_Click(); }); });
    connect(TreeView1, &TreeView::NodeClick, this,
            [this](int index) { Trap_Errors("FrmMain.TreeView1_NodeClick", [&] { TreeView1_NodeClick(index); }); });
    connect(TreeView1, &TreeView::Collapse, this,
            [this](int index) { Trap_Errors("FrmMain.TreeView1_Collapse", [&] { TreeView1_Collapse(index); }); });
    connect(TreeView1, &TreeView::KeyDown, this, [this](int code, int shift) {
        Trap_Errors("FrmMain.TreeView1_KeyDown", [&] { TreeView1_KeyDown(code, shift); });
    });

    // Key preview: the window sees every key before the focused control.
    qApp->installEventFilter(this);

    adjustSize();
    setFixedSize(sizeHint());
}

void FrmMain::Show()
{
    // Form_Load runs on the first Show, and again after a close resets loaded_; a window that is
    // hidden and shown again does not reload.
    if (!loaded_) {
        loaded_ = true;
        Form_Load();
    }
    show();
}

void FrmMain::closeEvent(QCloseEvent* event)
{
    int cancel = 0;
    Trap_Errors("FrmMain.Form_Unload", [&] { Form_Unload(cancel); });
    // Form_Unload sets cancel to a nonzero value to keep the window open: the close is ignored and
    // loaded_ stays true.
    if (cancel) {
        event->ignore();
        return;
    }
    loaded_ = false;
    event->accept();
}

void FrmMain::keyPressEvent(QKeyEvent* event)
{
    // Keys reach Form_KeyDown through eventFilter, not here.
    QMainWindow::keyPressEvent(event);
}

bool FrmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ShortcutOverride) {
        // A menu item's shortcut wins over a text box's own use of the key (Ctrl+V pastes
        // only while Print Preview is disabled).
        auto widget = qobject_cast<QWidget*>(watched);
        // Only widgets inside this window; other top-level windows keep their own key use.
        if (widget && widget->window() == this) {
            auto key = static_cast<QKeyEvent*>(event);
            QKeySequence pressed(key->keyCombination());
            // Returning true stops the ShortcutOverride before the focused widget can claim the
            // key, so the menu shortcut fires. Only enabled open, preview and print items do this;
            // with preview disabled, Ctrl+V falls through and the text box pastes.
            for (QAction* a : {openitem, previewitem, printitem})
                if (a && a->isEnabled() && a->shortcut() == pressed) return true;
        }
        return QMainWindow::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) return QMainWindow::eventFilter(watched, event);
    auto widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget->window() != this) return QMainWindow::eventFilter(watched, event);
    // A key that is not taken by a widget travels up to its parents, passing this filter
    // again: only its first delivery counts.
    static QEvent* lastEvent = nullptr;
    static QPointer<QWidget> lastReceiver;
    // A key a child did not take is sent on to its parent as the same event object. For example, a
    // key refused by a text box reaches its tab page next: same event, and the page is an ancestor
    // of the box, so the key counts as propagated and Form_KeyDown runs once per key.
    bool propagated = event == lastEvent && lastReceiver && widget != lastReceiver.data() &&
                      widget->isAncestorOf(lastReceiver.data());
    lastEvent = event;
    lastReceiver = widget;
    // Returning false here and below leaves every key to the widgets as well; the window only
    // looks at keys and never consumes them.
    if (propagated) return false;
    auto key = static_cast<QKeyEvent*>(event);
    int code = Keys::Key_Code(key);
    // Keys that Key_Code maps to 0 do not reach Form_KeyDown.
    if (code == 0) return false;
    Trap_Errors("FrmMain.Form_KeyDown", [&] { Form_KeyDown(code, Keys::Shift_State(key)); });
    return false;
}

namespace Forms {
namespace {
// The single owning pointer; the window lives until Unload_FrmMain or until the post routine
// resets it.
std::unique_ptr<::FrmMain>& The_Main()
{
    static std::unique_ptr<::FrmMain> w;
    return w;
}
}

::FrmMain& FrmMain()
{
    auto& w = The_Main();
    if (!w) {
        w = std::make_unique<::FrmMain>();
        // Windows must go before the application object does.
        static bool registered = false;
        // The post routine is added once per process, even if the window is destroyed and made
        // again; it destroys whichever window exists when the application object goes down.
        if (!registered) qAddPostRoutine(Unload_FrmMain);
        registered = true;
    }
    return *w;
}

bool FrmMain_Exists()
{
    // Unlike FrmMain(), this never creates the window.
    return static_cast<bool>(The_Main());
}

void Unload_FrmMain()
{
    // The next FrmMain() call builds a new window, and that window runs Form_Load again on its
    // first Show.
    The_Main().reset();
}
}
