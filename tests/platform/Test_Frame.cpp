/*
 * Checks the main window, the About and splash windows, and the program's pictures. For the main
 * window it covers the toolbar buttons, tooltips, states and click routing, and where each part
 * sits in twips. It also covers the menus and their shortcuts, the mapping of keys to codes,
 * loading on Show, and keys the window sees before its controls. The Frame fixture gives each test
 * its own program folder and unloads the main window before and after. Every Frame test therefore
 * starts from a window that is not yet loaded and leaves the current folder as it found it.
 */
#include <gtest/gtest.h>
#include "app/FrmMain.h"
#include "app/frmAbout.h"
#include "app/frmSplash.h"
#include "platform/Dialogs.h"
#include "platform/Files.h"
#include "platform/Icons.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "platform/VbError.h"
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {
// Builds the rectangle expected for a control laid out at left, top, width and height in twips by
// passing each value through Px, the same conversion the windows use.
QRect Twips(double l, double t, double w, double h)
{
    return QRect(Px(l), Px(t), Px(w), Px(h));
}

// The main window in a fresh program folder of its own: showing it reads LastOpen.fil there
// and closing it writes it (and makes the folder current, which TearDown undoes).
class Frame : public ::testing::Test {
protected:
    // A fresh program folder, so LastOpen.fil is read from and written to a place no other test
    // shares.
    QTemporaryDir program;
    QString startFolder;
    void SetUp() override
    {
        ASSERT_TRUE(program.isValid());
        // Saved before the window can change it; closing the main window makes the program folder
        // current.
        startFolder = QDir::currentPath();
        Files::Set_Program_Folder(program.path().toStdString());
        // Message boxes go to the scripted dialogs, which record them as the error-report tests
        // show.
        Install_Scripted_Dialogs();
        // Unloading first discards any main window left behind by an earlier test.
        Forms::Unload_FrmMain();
    }
    void TearDown() override
    {
        Forms::Unload_FrmMain();
        // An empty folder makes Program_Folder fall back to the executable's folder again.
        Files::Set_Program_Folder("");
        QDir::setCurrent(startFolder);
    }
};
}

TEST_F(Frame, ToolbarButtonsInOrderWithKeysTooltipsAndStates)
{
    FrmMain& f = Forms::FrmMain();
    // Seven buttons, numbered from 1, which is how Buttons takes its index.
    ASSERT_EQ(f.Toolbar1->Count(), 7);
    struct B { const char* key; const char* tip; bool enabled; };
    // Preview and print start disabled, and every other button starts enabled.
    const B want[] = {{"open", "Load Project or File", true}, {"preview", "Print Preview", false},
                      {"print", "Print", false}, {"default", "Save Settings As Default", true},
                      {"source", "Format Source Code", true}, {"help", "Help", true},
                      {"about", "About Tamberlox", true}};
    for (int i = 1; i <= 7; ++i) {
        const Toolbar_Button& b = f.Toolbar1->Buttons(i);
        EXPECT_EQ(b.Key, want[i - 1].key);
        EXPECT_EQ(b.Action->toolTip().toStdString(), want[i - 1].tip);
        EXPECT_EQ(b.Action->isEnabled(), want[i - 1].enabled) << b.Key;
        EXPECT_FALSE(b.Action->icon().isNull()) << b.Key;
    }
    // An index past the last button raises VbError 35600 rather than returning anything.
    try {
        f.Toolbar1->Buttons(8);
        FAIL();
    } catch (const VbError& e) {
        EXPECT_EQ(e.Number, 35600);
    }
    // Looking up an unknown key gives null instead of raising.
    EXPECT_EQ(f.Toolbar1->Button("none"), nullptr);
    // The preview button starts with its greyed picture.
    EXPECT_EQ(f.Toolbar1->Button("preview")->Action->icon().cacheKey(), f.Preview_Greyed_Picture.cacheKey());
}

TEST_F(Frame, ToolbarClicksReachTheRouterOnlyWhenEnabled)
{
    FrmMain& f = Forms::FrmMain();
    std::vector<std::string> keys;
    QObject::connect(f.Toolbar1, &Toolbar::ButtonClick, [&](const std::string& k) { keys.push_back(k); });
    f.Toolbar1->Click("print");   // disabled
    f.Toolbar1->Set_Enabled("print", true);
    f.Toolbar1->Click("print");
    f.Toolbar1->Click("nothing");
    // The click on the disabled button and the click with an unknown key emit nothing, so only the
    // enabled click reaches the signal.
    EXPECT_EQ(keys, std::vector<std::string>{"print"});
}

TEST_F(Frame, PartsSitAtTheirPlacesAndSizes)
{
    FrmMain& f = Forms::FrmMain();
    QWidget* client = f.centralWidget();
    // The client area is 9525 by 6450 twips, and the toolbar spans its full width.
    EXPECT_EQ(client->size(), QSize(Px(9525), Px(6450)));
    // The title ends in three spaces and is compared exactly.
    EXPECT_EQ(f.windowTitle(), "Tamberlox   ");
    EXPECT_EQ(f.Toolbar1->geometry(), Twips(0, 0, 9525, 660));
    // The progress bar is a child of the toolbar, so its geometry is measured inside the toolbar.
    EXPECT_EQ(f.ProgressBar1->parentWidget(), f.Toolbar1);
    EXPECT_EQ(f.ProgressBar1->geometry(), Twips(4920, 120, 4215, 375));
    EXPECT_EQ(f.cmdMark_All->geometry(), Twips(0, 720, 1935, 435));
    EXPECT_EQ(f.cmdMark_All->text(), "&Select All");
    EXPECT_EQ(f.cmdUnmark_All->geometry(), Twips(1920, 720, 1695, 435));
    EXPECT_EQ(f.cmdUnmark_All->text(), "De-Select &All");
    EXPECT_EQ(f.TreeView1->geometry(), Twips(0, 1200, 3735, 5205));
    EXPECT_EQ(f.SSTab1->geometry(), Twips(3840, 720, 5655, 5685));
    // Five tabs in this order; each caption's & marks its access key.
    ASSERT_EQ(f.SSTab1->count(), 5);
    const char* captions[] = {"Fo&nts", "&Brackets", "&General", "Page &Layout", "&Project Info."};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(f.SSTab1->tabText(i), captions[i]);
    ASSERT_NE(f.picMargin, nullptr);
    EXPECT_FALSE(reinterpret_cast<QWidget*>(f.picMargin)->isVisibleTo(client));
    // Fixed size: no maximise.
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.minimumSize(), f.maximumSize());
}

TEST_F(Frame, MenusWithCaptionsShortcutsAndStates)
{
    FrmMain& f = Forms::FrmMain();
    EXPECT_EQ(f.Fileitem->title(), "&File");
    QList<QAction*> top = f.menuBar()->actions();
    // The menu bar has four top entries: the File menu, then three actions that run directly.
    ASSERT_EQ(top.size(), 4);
    EXPECT_EQ(top[0]->menu(), f.Fileitem);
    EXPECT_EQ(top[1], f.defaultitem);
    EXPECT_EQ(top[2], f.sourceitem);
    EXPECT_EQ(top[3], f.helpitem);
    EXPECT_EQ(f.Fileitem->actions(), (QList<QAction*>{f.openitem, f.previewitem, f.printitem}));
    EXPECT_EQ(f.openitem->text(), "Open");
    EXPECT_EQ(f.openitem->shortcut(), QKeySequence("Ctrl+O"));
    EXPECT_EQ(f.previewitem->text(), "Print Pre&view");
    // Preview takes Ctrl+V, which a text box also uses for pasting; the last test checks which one
    // gets the key.
    EXPECT_EQ(f.previewitem->shortcut(), QKeySequence("Ctrl+V"));
    EXPECT_EQ(f.printitem->text(), "Print");
    EXPECT_EQ(f.printitem->shortcut(), QKeySequence("Ctrl+P"));
    EXPECT_EQ(f.defaultitem->text(), "&Defaults");
    EXPECT_EQ(f.sourceitem->text(), "For&mat Source");
    EXPECT_EQ(f.helpitem->text(), "&Help");
    EXPECT_TRUE(f.openitem->isEnabled());
    EXPECT_FALSE(f.previewitem->isEnabled());
    EXPECT_FALSE(f.printitem->isEnabled());
    // Each filter is a label and a pattern list separated by '|', and the string ends with a
    // trailing '|'; FilterIndex 1 selects the first pair.
    EXPECT_EQ(f.CommonDialog1.Filter,
              "Projects (*.VBP,*.MAK)|*.vbp;*.mak|Form Files (*.FRM,*.CTL,*.PAG,*.DOB)|*.frm;*.ctl;*.pag;*.dob|"
              "Code Files (*.BAS,*.CLS)|*.bas;*.cls|");
    EXPECT_EQ(f.CommonDialog1.FilterIndex, 1);
    EXPECT_EQ(f.CommonDialog1.FileName, "");
}

TEST_F(Frame, KeysMapToTheOriginalCodes)
{
    struct Case { int qt; int code; };
    for (Case c : {Case{Qt::Key_F1, 112}, Case{Qt::Key_F6, 117}, Case{Qt::Key_F7, 118}, Case{Qt::Key_Escape, 27},
                   Case{Qt::Key_Return, 13}, Case{Qt::Key_Enter, 13}, Case{Qt::Key_Left, 37}, Case{Qt::Key_Up, 38},
                   Case{Qt::Key_Right, 39}, Case{Qt::Key_Down, 40}, Case{Qt::Key_A, 65}, Case{Qt::Key_Z, 90},
                   Case{Qt::Key_0, 48}, Case{Qt::Key_Delete, 46}, Case{Qt::Key_Space, 32}}) {
        // Each Qt key maps to its code, and the code maps back to the key.
        EXPECT_EQ(Keys::Key_Code(c.qt), c.code) << c.qt;
        // Enter and Return both give 13, so 13 can map back to only one of them, and Enter is left
        // out of the reverse check.
        if (c.qt != Qt::Key_Enter) {
            EXPECT_EQ(Keys::Qt_Key(c.code), c.qt) << c.code;
        }
    }
    QKeyEvent e(QEvent::KeyPress, Qt::Key_F6, Qt::ShiftModifier | Qt::ControlModifier);
    // Shift with Ctrl gives 3 and Alt alone gives 4.
    EXPECT_EQ(Keys::Shift_State(&e), 3);
    QKeyEvent alt(QEvent::KeyPress, Qt::Key_X, Qt::AltModifier);
    EXPECT_EQ(Keys::Shift_State(&alt), 4);
}

TEST_F(Frame, ShowLoadsOnceAndPreviewsKeysFromAnyControl)
{
    FrmMain& f = Forms::FrmMain();
    EXPECT_FALSE(f.Loaded());
    // The first Show loads the form.
    f.Show();
    EXPECT_TRUE(f.Loaded());
    EXPECT_TRUE(f.isVisible());
    // A second Show does not load it again, and Loaded stays true.
    f.Show();
    EXPECT_TRUE(f.Loaded());
    // F7 puts the focus into the tree wherever it was: the window saw the key first.
    QApplication::setActiveWindow(&f);
    f.cmdMark_All->setFocus();
    ASSERT_TRUE(f.cmdMark_All->hasFocus());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F7, Qt::NoModifier);
    // The key is sent to the button, not to the window; the focus reaches the tree only if the
    // window sees the key first.
    QApplication::sendEvent(f.cmdMark_All, &press);
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(focus == f.TreeView1 || f.TreeView1->isAncestorOf(focus));
    // Closing the window also unloads it.
    f.close();
    EXPECT_FALSE(f.Loaded());
}

TEST(AboutWindow, ShowsNameAndVersionAndClosesWithEscOrOK)
{
    Install_Scripted_Dialogs();
    // Two rounds, each with a fresh dialog: the first is closed by Esc, the second by OK.
    for (int round = 0; round < 2; ++round) {
        frmAbout about;
        EXPECT_EQ(about.windowTitle(), "About Tamberlox ");
        EXPECT_EQ(about.size(), QSize(Px(7095), Px(4395)));
        EXPECT_EQ(about.Label1->text(), "Tamberlox");
        EXPECT_EQ(about.Label1->geometry(), Twips(1800, 720, 2535, 615));
        EXPECT_EQ(about.Label1->font().pointSizeF(), 24);
        EXPECT_TRUE(about.Label1->font().bold());
        EXPECT_EQ(about.Label2->text(), "Version 1.13");
        EXPECT_EQ(about.Label2->geometry(), Twips(2265, 1335, 1455, 255));
        EXPECT_EQ(about.cmdOK->text(), "OK");
        EXPECT_EQ(about.cmdOK->geometry(), Twips(2880, 3720, 855, 495));
        EXPECT_EQ(about.Image1->geometry(), Twips(1200, 720, 480, 480));
        // Esc with the focus on the button closes a modal run; so does OK.
        QTimer::singleShot(0, &about, [&about, round] {
            if (round == 0) {
                about.cmdOK->setFocus();
                QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(about.cmdOK, &esc);
            } else {
                about.cmdOK->click();
            }
        });
        about.exec();
        // After exec returns, the dialog must be hidden.
        EXPECT_FALSE(about.isVisible());
    }
}

TEST(SplashWindow, TopMostCentredWithItsPicture)
{
    Install_Scripted_Dialogs();
    // Forms::frmSplash gives the shared splash window; Unload_frmSplash discards it, so
    // frmSplash_Exists turns false.
    frmSplash& s = Forms::frmSplash();
    s.show();
    EXPECT_TRUE(s.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(s.size(), QSize(Px(5865), Px(5235)));
    EXPECT_EQ(s.Picture1->geometry(), Twips(285, 195, 5100, 4935));
    EXPECT_FALSE(s.Picture1->pixmap().isNull());
    EXPECT_TRUE(s.isVisible());
    EXPECT_TRUE(Forms::frmSplash_Exists());
    Forms::Unload_frmSplash();
    EXPECT_FALSE(Forms::frmSplash_Exists());
}

TEST(ProgramPictures, EveryImageIsDrawn)
{
    for (const char* key : {"open", "preview", "print", "default", "source", "help", "about"})
        EXPECT_FALSE(Icons::Toolbar_Icon(key).isNull()) << key;
    // A key with no picture gives a null icon.
    EXPECT_TRUE(Icons::Toolbar_Icon("x").isNull());
    EXPECT_FALSE(Icons::Preview_Greyed().isNull());
    EXPECT_FALSE(Icons::Program_Icon().isNull());
    // The splash picture is drawn at exactly the size asked for.
    EXPECT_EQ(Icons::Splash_Picture(340, 329).size(), QSize(340, 329));
}

TEST_F(Frame, MenuShortcutsWinOverATextBoxOnlyWhileEnabled)
{
    FrmMain& f = Forms::FrmMain();
    f.Show();
    QApplication::setActiveWindow(&f);
    int previews = 0;
    QObject::connect(f.previewitem, &QAction::triggered, [&] { ++previews; });
    // Tab index 4 is Project Info., which holds the project name box.
    f.SSTab1->setCurrentIndex(4);
    QLineEdit* box = f.txtProject_Name;
    ASSERT_NE(box, nullptr) << "no text box on the Project Info. tab";
    box->setFocus();
    // The override event goes to the focused box first; a widget that accepts it keeps the key for
    // itself instead of the shortcut.
    QKeyEvent over(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
    // It starts unaccepted, so the result shows only what the handlers decided.
    over.setAccepted(false);
    QApplication::sendEvent(box, &over);
    EXPECT_TRUE(over.isAccepted()); // disabled: the text box keeps Ctrl+V for pasting
    // With preview enabled the override must stay unaccepted, so Ctrl+V goes to the menu shortcut.
    f.previewitem->setEnabled(true);
    QKeyEvent over2(QEvent::ShortcutOverride, Qt::Key_V, Qt::ControlModifier);
    over2.setAccepted(false);
    QApplication::sendEvent(box, &over2);
    EXPECT_FALSE(over2.isAccepted()); // enabled: the shortcut runs
    // Preview is disabled again, returning it to the state the window started in.
    f.previewitem->setEnabled(false);
}
