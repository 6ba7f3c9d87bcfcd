// The command router: every toolbar key, the menu items, F6 and F7, the save prompt of the
// open command, the VB3 whole-file rule, and the lock-out while a listing runs.
#include "Shell_Fixture.h"
#include "app/frmAbout.h"
#include "app/frmDefault.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Store.h"
#include "formatter/frmSource.h"
#include "output/Print_Job.h"
#include "output/frmPrint_Preview.h"
#include "platform/Keys.h"
#include "platform/Toolbar.h"
#include "platform/TreeView.h"
#include "platform/Pdf_Tools.h"
#include "platform/Printer.h"
#include "platform/Qt_Dialogs.h"
#include <QAction>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

using namespace Shell_Test;

namespace {
// Closes every modal window that shows while it lives, and records their names.
struct Modal_Watch {
    QTimer timer;
    std::vector<std::string> shown;
    Modal_Watch()
    {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                shown.push_back(modal->objectName().toStdString());
                modal->close();
            }
        });
        timer.start();
    }
};

// The program's real message boxes (the Qt dialog service's), every other dialog answered
// by the script; each box is recorded with the answer it gave.
struct Real_Message_Boxes : Scripted_Dialogs {
    std::unique_ptr<Dialog_Service> qt = Make_Qt_Dialogs();
    int Msg_Box(const std::string& prompt, int buttons, const std::string& title) override
    {
        const int answer = qt->Msg_Box(prompt, buttons, title);
        Shown.push_back(Shown_Box{"msgbox", title, prompt, buttons, answer});
        return answer;
    }
};

void Press(QWidget* target, int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}
}

class Router : public Shell_Fixture {
protected:
    // Starts on the sample project with its settings.
    FrmMain& Start_On_Sample()
    {
        Ship(true);
        FrmMain& form = Start();
        EXPECT_GT(form.TreeView1->Count(), 4);
        dialogs->Shown.clear();
        // Each test starts from unchanged settings.
        Settings().Settings_Changed = 0;
        return form;
    }

    // A VB3 project of one module with two procedures: nodes project, file, Alpha, Beta.
    std::string Make_VB3_Project()
    {
        const std::string folder = In_Temp("vb3");
        Write(folder + "/TOOLS.MAK", "TOOLS.BAS\r\nProjWinSize=152,402,248,215\r\n");
        Write(folder + "/TOOLS.BAS",
              "Sub Alpha ()\r\n    x = 1\r\nEnd Sub\r\n\r\nSub Beta ()\r\n    y = 2\r\nEnd Sub\r\n");
        return folder + "/TOOLS.MAK";
    }

    void Open(FrmMain& form, const std::string& path)
    {
        dialogs->Open_Answers.push_back(path);
        form.Toolbar1_ButtonClick("open");
    }
};

TEST_F(Router, OpenLoadsTheFileWithItsSettingsAndDisablesPrinting)
{
    FrmMain& form = Start_On_Sample();
    form.cmdMark_All_Click();
    ASSERT_TRUE(form.Toolbar1->Enabled("print"));

    const std::string folder = In_Temp("other");
    const std::string project = Copy_Sample_To(folder, true);
    Open(form, project);

    EXPECT_EQ(Count_Shown("open"), 1);
    EXPECT_EQ(dialogs->Shown[0].Text, In_Program("Quillet.vbp"));  // preset to the last file
    EXPECT_EQ(Shell().Last_File_Path, project);
    EXPECT_EQ(Shell().Last_File_Folder, folder);
    EXPECT_EQ(form.CommonDialog1.FileName, project);
    EXPECT_GT(form.TreeView1->Count(), 4);
    EXPECT_EQ(form.TreeView1->Nodes(1).Image, 1);   // nothing marked after a load
    EXPECT_FALSE(form.Toolbar1->Enabled("preview"));
    EXPECT_FALSE(form.Toolbar1->Enabled("print"));
    EXPECT_FALSE(form.previewitem->isEnabled());
    EXPECT_FALSE(form.printitem->isEnabled());
    EXPECT_EQ(Project().Print_Enabled, 0);
    EXPECT_EQ(Files::Current_Folder(), folder);   // its settings file was read from there
}

TEST_F(Router, OpeningAFileWithoutSettingsLoadsTheDefaultsFromTheProgramFolder)
{
    FrmMain& form = Start_On_Sample();
    const std::string folder = In_Temp("plain");
    Copy_Sample_To(folder, false);
    Open(form, folder + "/modLedger.bas");

    EXPECT_EQ(form.TreeView1->Nodes(1).Text, "modLedger.bas");
    EXPECT_EQ(Shell().Last_File_Folder, folder);
    EXPECT_EQ(Files::Current_Folder(), program);
    EXPECT_EQ(form.txtBrack_Indent->text(), "2");
}

TEST_F(Router, CancelledOpenLeavesTreeSettingsAndLastFileAlone)
{
    FrmMain& form = Start_On_Sample();
    const int nodes = form.TreeView1->Count();
    form.txtBrack_Indent->setText("3");
    Listing().To_Printer = -1;
    dialogs->Open_Answers.push_back("");   // cancel
    form.Toolbar1_ButtonClick("open");

    EXPECT_EQ(Count_Shown("open"), 1);
    EXPECT_EQ(form.TreeView1->Count(), nodes);
    EXPECT_EQ(form.txtBrack_Indent->text(), "3");
    EXPECT_EQ(Shell().Last_File_Path, In_Program("Quillet.vbp"));
    EXPECT_EQ(Listing().To_Printer, 0);
    EXPECT_TRUE(Messages().empty() || Count_Messages("save the settings") == 1);
}

// A settings file chosen in the open dialog is refused with one plain message: the current
// file keeps its tree and settings, and every exit after it is quiet and saves them.
TEST_F(Router, ASettingsFileOpenedAsASourceIsRefusedAndTheExitsAfterItAreQuiet)
{
    FrmMain& form = Start_On_Sample();
    const int nodes = form.TreeView1->Count();
    const std::string folder = In_Temp("kov");
    Copy_Sample_To(folder, true);
    const std::string kov = folder + "/Quillet.kov";
    const std::string kovBytes = Read(kov);
    form.txtBrack_Indent->setText("3");
    Settings().Settings_Changed = 0;

    Open(form, kov);
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tQuillet.kov is a settings file of Tamberlox, not a project or source file. "
                             "Open the project or source file whose settings it holds.");
    EXPECT_EQ(form.TreeView1->Count(), nodes);
    EXPECT_EQ(form.TreeView1->Nodes(1).Text, "Quillet.vbp");
    EXPECT_EQ(form.txtBrack_Indent->text(), "3");
    EXPECT_EQ(Shell().Last_File_Path, In_Program("Quillet.vbp"));
    EXPECT_EQ(form.CommonDialog1.FileName, In_Program("Quillet.vbp"));

    dialogs->Shown.clear();
    Quit();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(In_Program("Quillet.vbp"), program));
    EXPECT_NE(Read(In_Program("Quillet.kov")).find("\r\n3,1,1\r\n"), std::string::npos);
    EXPECT_EQ(Read(kov), kovBytes);   // the settings file chosen is left as it was

    // The next run and its exit say nothing either.
    FrmMain& again = Restart();
    EXPECT_EQ(again.TreeView1->Nodes(1).Text, "Quillet.vbp");
    Quit();
    EXPECT_TRUE(Messages().empty()) << Messages()[0];
}

// A settings file named as the last file (as an earlier version could leave it) is forgotten
// at start: the defaults are shown, and the exit writes no settings and shows no error.
TEST_F(Router, ASettingsFileNamedAsTheLastFileIsForgottenQuietly)
{
    Ship(true);
    const std::string folder = In_Temp("kov");
    Copy_Sample_To(folder, true);
    const std::string kovBytes = Read(folder + "/Quillet.kov");
    Write(In_Program("LastOpen.fil"), Last_Open_Record(folder + "/Quillet.kov", folder));
    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Count(), 0);
    for (int exit = 0; exit < 2; ++exit) {
        Quit();
        EXPECT_TRUE(Messages().empty()) << Messages()[0];
        EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record("", ""));
        EXPECT_EQ(Read(folder + "/Quillet.kov"), kovBytes);
        Restart();
    }
}

TEST_F(Router, SavePromptYesWritesTheCurrentFilesSettingsAndNoDoesNot)
{
    for (const int answer : {Vb::vbYes, Vb::vbNo}) {
        SetUp();
        FrmMain& form = Start_On_Sample();
        const std::string folder = In_Temp(answer == Vb::vbYes ? "yes" : "no");
        const std::string project = Copy_Sample_To(folder, false);
        form.CommonDialog1.FileName = project;   // the file the dialog chose last
        form.txtBrack_Indent->setText("3");
        Settings().Settings_Changed = -1;
        dialogs->Msg_Answers.push_back(answer);
        dialogs->Open_Answers.push_back("");

        form.Toolbar1_ButtonClick("open");

        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "Tamberlox\tDo you want to save the settings for the current open file ?");
        EXPECT_EQ(dialogs->Shown[0].Buttons, Vb::vbYesNo + Vb::vbExclamation);
        EXPECT_EQ(Settings().Settings_Changed, 0);
        EXPECT_EQ(Count_Shown("open"), 1);
        if (answer == Vb::vbYes) {
            ASSERT_TRUE(Files::Exists(folder + "/Quillet.kov"));
            EXPECT_NE(Read(folder + "/Quillet.kov").find("\r\n3,1,1\r\n"), std::string::npos);
            EXPECT_EQ(Print_Settings().Brack_Indent, 3);
        } else {
            EXPECT_FALSE(Files::Exists(folder + "/Quillet.kov"));
        }
        TearDown();
    }
}

// The real box: Escape and the window's close leave the question open, with the settings
// typed still there; its buttons answer it, clicked or by their letters, and Enter answers
// its default button, Yes.
TEST_F(Router, EscapeLeavesTheSavePromptOpenAndItsButtonsAnswerIt)
{
    const struct {
        const char* how;
        QMessageBox::StandardButton click; // NoButton: the key
        Qt::Key key;
        int answer;
    } cases[] = {
        {"click Yes", QMessageBox::Yes, Qt::Key_unknown, Vb::vbYes},
        {"click No", QMessageBox::No, Qt::Key_unknown, Vb::vbNo},
        {"key Y", QMessageBox::NoButton, Qt::Key_Y, Vb::vbYes},
        {"key N", QMessageBox::NoButton, Qt::Key_N, Vb::vbNo},
        {"Enter", QMessageBox::NoButton, Qt::Key_Return, Vb::vbYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        SetUp();
        auto real = std::make_unique<Real_Message_Boxes>();
        dialogs = real.get();
        Install_Dialogs(std::move(real));
        FrmMain& form = Start_On_Sample();
        const std::string folder = In_Temp(std::string("user ") + c.how);
        form.CommonDialog1.FileName = Copy_Sample_To(folder, false);   // the file open
        form.txtClient->setText("Kept Client");
        ASSERT_EQ(Settings().Settings_Changed, -1);
        dialogs->Open_Answers.push_back("");

        bool seen = false, open_after_escape = false, open_after_close = false, close_button = true;
        bool forced = false;
        On_Next_Modal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            seen = true;
            ASSERT_NE(QApplication::focusWidget(), nullptr);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            open_after_escape = box->isVisible() && QApplication::activeModalWidget() == box;
            box->close();
            QApplication::processEvents();
            open_after_close = box->isVisible();
            close_button = box->windowFlags().testFlag(Qt::WindowCloseButtonHint);
            EXPECT_EQ(form.txtClient->text(), "Kept Client");
            EXPECT_FALSE(Files::Exists(folder + "/Quillet.kov"));
            // A box that ignores its answer would hang the test: it is closed after a while,
            // and the test fails.
            QTimer::singleShot(5000, box, [box, &forced] {
                forced = true;
                box->done(0);
            });
            if (c.click != QMessageBox::NoButton)
                QTest::mouseClick(box->button(c.click), Qt::LeftButton);
            else
                QTest::keyClick(QApplication::focusWidget(), c.key);
        });
        form.Toolbar1_ButtonClick("open");

        ASSERT_TRUE(seen);
        EXPECT_TRUE(open_after_escape);
        EXPECT_TRUE(open_after_close);
        EXPECT_FALSE(close_button);
        EXPECT_FALSE(forced);
        ASSERT_EQ(Messages().size(), 1u);
        EXPECT_EQ(Messages()[0], "Tamberlox\tDo you want to save the settings for the current open file ?");
        EXPECT_EQ(dialogs->Shown[0].Answer, c.answer);
        EXPECT_EQ(Count_Shown("open"), 1);
        if (c.answer == Vb::vbYes)
            EXPECT_NE(Read(folder + "/Quillet.kov").find("Kept Client"), std::string::npos);
        else
            EXPECT_FALSE(Files::Exists(folder + "/Quillet.kov"));
        TearDown();
    }
    dialogs = &Install_Scripted_Dialogs();
}

TEST_F(Router, SavePromptBeforeTheDialogWasUsedSavesTheFileNamedInLastOpen)
{
    Ship(true);
    const std::string folder = In_Temp("remembered");
    const std::string project = Copy_Sample_To(folder, false);
    FrmMain& form = Start();
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));
    Settings().Settings_Changed = -1;
    dialogs->Msg_Answers.push_back(Vb::vbYes);
    dialogs->Open_Answers.push_back("");
    form.Toolbar1_ButtonClick("open");

    EXPECT_TRUE(Files::Exists(folder + "/Quillet.kov"));
    EXPECT_EQ(Shell().Last_File_Path, project);
    EXPECT_EQ(Shell().Last_File_Folder, folder);
}

TEST_F(Router, NoSavePromptWhenNoFileIsOpenOnTheFirstStart)
{
    FrmMain& form = Start();   // no sample, no LastOpen.fil: no file to keep the settings
    Settings().Settings_Changed = -1;
    dialogs->Open_Answers.push_back("");
    form.Toolbar1_ButtonClick("open");
    EXPECT_EQ(Count_Messages("save the settings"), 0);
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(Count_Shown("open"), 1);
    EXPECT_FALSE(Files::Exists(In_Program("Quillet.kov")));
    EXPECT_EQ(Settings().Settings_Changed, 0);
}

TEST_F(Router, SavePromptOnTheFirstStartSavesTheOpenSampleProject)
{
    FrmMain& form = Start_On_Sample();   // no LastOpen.fil yet
    const std::string before = Read(In_Program("Quillet.kov"));
    form.txtBrack_Indent->setText("3");
    Settings().Settings_Changed = -1;
    dialogs->Msg_Answers.push_back(Vb::vbYes);
    dialogs->Open_Answers.push_back("");
    form.Toolbar1_ButtonClick("open");
    EXPECT_EQ(Count_Messages("save the settings"), 1);
    EXPECT_EQ(Messages().size(), 1u);
    const std::string after = Read(In_Program("Quillet.kov"));
    EXPECT_NE(after, before);
    EXPECT_NE(after.find("\r\n3,1,1\r\n"), std::string::npos);
    // The prompt is not shown again for the same changes.
    dialogs->Open_Answers.push_back("");
    form.Toolbar1_ButtonClick("open");
    EXPECT_EQ(Count_Messages("save the settings"), 1);
}

TEST_F(Router, NoSavePromptWithAnEmptyOrDamagedLastOpenAndTheChosenFileOpens)
{
    for (const std::string& content : {std::string(), std::string("\"/only/one/value.vbp\"\r\n")}) {
        SetUp();
        FrmMain& form = Start();   // no sample
        Write(In_Program("LastOpen.fil"), content);
        dialogs->Shown.clear();
        const std::string folder = In_Temp("next");
        const std::string project = Copy_Sample_To(folder, false);
        Settings().Settings_Changed = -1;
        dialogs->Open_Answers.push_back(project);
        form.Toolbar1_ButtonClick("open");
        // No question (nothing to save to), no error report, and the chosen project is opened.
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(Count_Shown("open"), 1);
        EXPECT_EQ(Shell().Last_File_Path, project);
        EXPECT_FALSE(Files::Exists(In_Program("Quillet.kov")));
        TearDown();
    }
}

TEST_F(Router, LoadingOrShowingSettingsIsNoChangeAndOnlyTheUsersChangeIsOfferedForSaving)
{
    // On A4 paper, settings kept in inches are shown in millimetres once the margin sample
    // is fitted to the paper.
    Ship(true);
    Printer().Set_PaperSize(9);
    const std::string landscape = In_Temp("landscape/Quillet.vbp");
    Copy_Sample_To(In_Temp("landscape"), true);
    {
        std::string kov = Read(In_Temp("landscape/Quillet.kov"));
        const std::string portrait = "-1,0,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5";
        ASSERT_NE(kov.find(portrait), std::string::npos);
        kov.replace(kov.find(portrait), portrait.size(), "0,-1,-1,0,-1,0,-1,0,-1,0,0.5,0.5,0.5,0.5");
        Write(In_Temp("landscape/Quillet.kov"), kov);
    }
    const std::string bare = Copy_Sample_To(In_Temp("bare"), false);   // no settings file
    const std::string other = Copy_Sample_To(In_Temp("other"), true);
    // The landscape project is the last file: the start reopens it with its settings.
    Write(In_Program("LastOpen.fil"), Last_Open_Record(landscape, In_Temp("landscape")));

    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    ASSERT_TRUE(form.optLandscape->isChecked());
    ASSERT_TRUE(form.optMargin_Units_Inch->isChecked());
    EXPECT_EQ(Settings().Settings_Changed, 0) << "start-up";

    form.cmdMark_All_Click();
    {
        Modal_Watch closing;
        form.Toolbar1_ButtonClick("preview");
    }
    EXPECT_TRUE(form.optMargin_Units_Mil->isChecked());   // the millimetres were shown
    EXPECT_EQ(Settings().Settings_Changed, 0) << "preview";

    // The same file again, in inches, and every tab shown.
    Open(form, landscape);
    ASSERT_TRUE(form.optMargin_Units_Inch->isChecked());
    EXPECT_EQ(Settings().Settings_Changed, 0) << "file opened again";
    for (int tab : {0, 1, 3, 4, 2}) {
        form.SSTab1->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    EXPECT_TRUE(form.optMargin_Units_Mil->isChecked());
    EXPECT_EQ(Settings().Settings_Changed, 0) << "tabs shown";
    form.cmdMark_All_Click();

    // Format Source Code: the run goes in portrait and gives the landscape back.
    dialogs->Msg_Answers.push_front(Vb::vbYes);   // the overwrite question
    On_Next_Modal([](QWidget* modal) {
        auto* dialog = qobject_cast<frmSource*>(modal);
        ASSERT_NE(dialog, nullptr);
        dialog->cmdOK->click();
    });
    form.Toolbar1_ButtonClick("source");
    EXPECT_NE(Count_Messages("Formatting source code complete!"), 0);
    EXPECT_TRUE(form.optLandscape->isChecked());
    EXPECT_EQ(Settings().Settings_Changed, 0) << "format run";

    // Opening a file without settings (the system defaults) and then one with settings.
    Open(form, bare);
    ASSERT_EQ(Shell().Last_File_Path, bare);
    EXPECT_EQ(Settings().Settings_Changed, 0) << "system defaults";
    Open(form, other);
    ASSERT_EQ(Shell().Last_File_Path, other);
    EXPECT_EQ(Count_Messages("save the settings"), 0);

    // A change the user makes is offered for saving, to the file it belongs to.
    form.SSTab1->setCurrentIndex(2);
    QApplication::processEvents();
    QTest::mouseClick(form.chkHeader_Date, Qt::LeftButton);
    EXPECT_EQ(Settings().Settings_Changed, -1);
    dialogs->Msg_Answers.push_back(Vb::vbYes);
    Open(form, bare);
    EXPECT_EQ(Count_Messages("save the settings"), 1);
    EXPECT_NE(Read(In_Temp("other/Quillet.kov")).find("\r\n1,1,0,1\r\n"), std::string::npos);
}

TEST_F(Router, SettingsThatCannotBeSavedAreReportedAndKept)
{
    FrmMain& form = Start_On_Sample();
    form.CommonDialog1.FileName = In_Temp("nowhere/Gone.vbp");
    form.txtBrack_Indent->setText("3");
    Settings().Settings_Changed = -1;
    dialogs->Msg_Answers.push_back(Vb::vbYes);

    form.Toolbar1_ButtonClick("open");

    ASSERT_EQ(Messages().size(), 2u);
    // In plain words, naming the file and why.
    EXPECT_EQ(Messages()[1], "Tamberlox\tThe settings could not be saved in " + In_Temp("nowhere/Gone.kov") +
                                 " (Path not found). The file keeps the settings it held before.");
    EXPECT_EQ(Count_Shown("open"), 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "3");    // not replaced by the defaults
    EXPECT_EQ(Settings().Settings_Changed, -1);       // asked again at the next open
    EXPECT_FALSE(Settings_File::Is_Open());
}

TEST_F(Router, LeftoverFormattingRunDoesNotKeepTheBlankLinesOutOfASave)
{
    FrmMain& form = Start_On_Sample();
    const std::string folder = In_Temp("fmt");
    const std::string project = Copy_Sample_To(folder, false);
    form.CommonDialog1.FileName = project;
    Listing().Formatting_Source = -1;   // left over from a formatting run
    Print_Settings().Lines_Before = 3;  // the formatter's value
    form.txtLines_Before->setText("0");
    Settings().Settings_Changed = -1;
    dialogs->Msg_Answers.push_back(Vb::vbYes);
    dialogs->Open_Answers.push_back("");
    form.Toolbar1_ButtonClick("open");
    EXPECT_EQ(Print_Settings().Lines_Before, 0);
    EXPECT_NE(Read(folder + "/Quillet.kov").find("\r\n2,1,0\r\n"), std::string::npos);
}

TEST_F(Router, HelpDefaultAndAboutOpenTheirWindows)
{
    FrmMain& form = Start_On_Sample();
    form.Toolbar1_ButtonClick("help");
    ASSERT_EQ(Count_Shown("help"), 1);
    EXPECT_EQ(dialogs->Shown.back().Text, "10");
    EXPECT_EQ(dialogs->Shown.back().Title, In_Program("TAMBER~1.HLP"));

    Modal_Watch watch;
    form.Toolbar1_ButtonClick("default");
    form.Toolbar1_ButtonClick("about");
    form.Toolbar1_ButtonClick("nothing");   // no such command
    EXPECT_EQ(watch.shown, (std::vector<std::string>{"frmDefault", "frmAbout"}));
    EXPECT_EQ(frmDefault::Current(), nullptr);   // unloaded when closed
}

TEST_F(Router, PreviewLaysOutThePagesInTheModalPreviewWindowAndUnloadsItWhenClosed)
{
    FrmMain& form = Start_On_Sample();
    form.cmdMark_All_Click();
    ASSERT_EQ(Settings().Layout_Changed, -1);
    Listing().Formatting_Source = -1;
    // What the window shows while it is open: shown, and its first page drawn (ink on the
    // picture, not a white sheet).
    bool shown = false;
    int ink = 0;
    On_Next_Modal([&](QWidget* modal) {
        auto* preview = qobject_cast<frmPrint_Preview*>(modal);
        ASSERT_NE(preview, nullptr);
        shown = preview->isVisible() && preview->Picture1_View && preview->Picture1_View->isVisible();
        const QImage picture = preview->Picture1.Image();
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                ink += QColor(picture.pixel(x, y)).lightness() < 128 ? 1 : 0;
    });
    form.Toolbar1_ButtonClick("preview");
    EXPECT_TRUE(shown);
    EXPECT_GT(ink, 500);
    EXPECT_EQ(Listing().Formatting_Source, 0);
    EXPECT_EQ(Settings().Layout_Changed, 0);
    EXPECT_GT(Listing().PageArray.size(), 1u);
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Router, SourceOpensTheFormatDialogAndClearsTheFormattingFlagAfterIt)
{
    FrmMain& form = Start_On_Sample();
    Listing().Formatting_Source = -1;
    Modal_Watch watch;
    form.Toolbar1_ButtonClick("source");
    EXPECT_EQ(watch.shown, std::vector<std::string>{"frmSource"});
    EXPECT_EQ(Listing().Formatting_Source, 0);
}

TEST_F(Router, PrintShowsThePrintDialogAndCancellingClosesEverything)
{
    FrmMain& form = Start_On_Sample();
    form.cmdMark_All_Click();
    Listing().Formatting_Source = -1;
    dialogs->Print_Cancels.push_back(true);
    Modal_Watch watch;
    form.Toolbar1_ButtonClick("print");
    EXPECT_EQ(Count_Shown("print"), 1);
    EXPECT_EQ(Listing().To_Printer, 0);
    EXPECT_EQ(Listing().Formatting_Source, 0);
    EXPECT_GT(Listing().PageArray.size(), 1u);   // laid out by the hidden preview
    EXPECT_TRUE(watch.shown.empty());             // nothing modal
    EXPECT_FALSE(Forms::frmWhile_Printing_Exists());
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
}

// OK in the print dialog prints every laid-out page (here to the PDF file the dialog
// chose) and leaves no window behind.
TEST_F(Router, PrintWithTheDialogsOkPrintsEveryPage)
{
    FrmMain& form = Start_On_Sample();
    form.cmdMark_All_Click();
    Print_Request answer;
    answer.Pdf_File = In_Temp("router.pdf");
    answer.DeviceName = answer.Pdf_File;
    answer.Orientation = Printer().Orientation();
    dialogs->Print_Answers.push_back(answer);
    Modal_Watch watch;
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    ASSERT_EQ(Count_Shown("print"), 1);
    const int pages = int(Listing().PageArray.size()) - 1;
    ASSERT_GT(pages, 1);
    EXPECT_EQ(dialogs->Print_Requests.back().MinPage, 1);
    EXPECT_EQ(dialogs->Print_Requests.back().MaxPage, pages);
    ASSERT_TRUE(Files::Exists(answer.Pdf_File));
    EXPECT_EQ(Pdf_Tools::Pages(answer.Pdf_File), pages);
    EXPECT_TRUE(Pdf_Tools::Text(answer.Pdf_File).contains("modLedger.bas"));
    EXPECT_EQ(Listing().To_Printer, 0);
    EXPECT_FALSE(Forms::frmWhile_Printing_Exists());
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
}

// A project whose items failed to load leaves an empty tree: Select All marks nothing and
// offers neither command, and Preview or Print asked for all the same get a plain word.
TEST_F(Router, AnEmptyTreeOffersNoPreviewOrPrintAndSaysWhyWhenAsked)
{
    FrmMain& form = Start_On_Sample();
    const std::string folder = In_Temp("broken");
    Write(folder + "/Broken.vbp", "Form=Missing.frm\r\n");
    Open(form, folder + "/Broken.vbp");
    ASSERT_EQ(form.TreeView1->Count(), 0);
    ASSERT_EQ(Count_Messages("Missing.frm"), 1);

    form.cmdMark_All_Click();
    EXPECT_FALSE(form.Toolbar1->Enabled("preview"));
    EXPECT_FALSE(form.Toolbar1->Enabled("print"));
    EXPECT_FALSE(form.previewitem->isEnabled());
    EXPECT_FALSE(form.printitem->isEnabled());
    Press(&form, Qt::Key_F6);

    Modal_Watch watch;
    for (const char* key : {"preview", "print"}) {
        dialogs->Shown.clear();
        form.Toolbar1_ButtonClick(key);
        ASSERT_EQ(Messages().size(), 1u) << key;
        EXPECT_EQ(Messages()[0], "Tamberlox\tThe Project Tree is empty: there is nothing to preview or print. "
                                 "Open a project or source file and mark what to list.")
            << key;
        EXPECT_EQ(Count_Shown("print"), 0) << key;
    }
    EXPECT_TRUE(watch.shown.empty());
    EXPECT_FALSE(Forms::frmWhile_Printing_Exists());
    EXPECT_FALSE(Forms::frmPrint_Preview_Exists());
    EXPECT_EQ(Listing().To_Printer, 0);
}

TEST_F(Router, VB3PartialSelectionIsRefusedWithTheAttributesBoxTicked)
{
    FrmMain& form = Start();
    Open(form, Make_VB3_Project());
    ASSERT_EQ(form.TreeView1->Count(), 4);
    ASSERT_EQ(Project().VB3_Project, -1);
    form.TreeView1_NodeClick(3);   // one procedure, its file unmarked
    Set_Check_Value(form.chkPrint_Attributes, 0);
    dialogs->Shown.clear();

    for (const char* key : {"preview", "print"}) {
        form.Toolbar1_ButtonClick(key);
        EXPECT_EQ(Check_Value(form.chkPrint_Attributes), 1);
    }
    EXPECT_EQ(Messages(), std::vector<std::string>(
                              2, "Tamberlox\tYou must select whole files in the Project Tree when processing VB3 projects."));
    EXPECT_EQ(dialogs->Shown[0].Buttons, Vb::vbOKOnly);
    EXPECT_EQ(Count_Shown("print"), 0);

    // With the whole file marked the command goes on.
    form.TreeView1_NodeClick(2);
    dialogs->Shown.clear();
    dialogs->Print_Cancels.push_back(true);
    form.Toolbar1_ButtonClick("print");
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ(Count_Shown("print"), 1);
}

TEST_F(Router, F6PrintsOnlyWhilePrintingIsEnabled)
{
    FrmMain& form = Start_On_Sample();
    ASSERT_FALSE(form.Toolbar1->Enabled("print"));
    Press(form.TreeView1->Widget(), Qt::Key_F6);
    form.Form_KeyDown(Keys::vbKeyF6, 0);
    EXPECT_EQ(Count_Shown("print"), 0);

    form.cmdMark_All_Click();
    dialogs->Print_Cancels.push_back(true);
    Press(form.TreeView1->Widget(), Qt::Key_F6);
    EXPECT_EQ(Count_Shown("print"), 1);
}

TEST_F(Router, F7PutsTheFocusIntoTheProjectTree)
{
    FrmMain& form = Start_On_Sample();
    form.SSTab1->setCurrentIndex(4);
    ASSERT_NE(form.focusWidget(), form.TreeView1->Widget());
    form.Form_KeyDown(Keys::vbKeyF7, 0);
    EXPECT_EQ(form.focusWidget(), form.TreeView1->Widget());
}

TEST_F(Router, MenuItemsCallTheRouterAndDisabledOnesDoNothing)
{
    FrmMain& form = Start_On_Sample();
    form.openitem->trigger();
    EXPECT_EQ(Count_Shown("open"), 1);
    form.helpitem->trigger();
    EXPECT_EQ(Count_Shown("help"), 1);
    form.printitem->trigger();   // disabled: nothing is marked
    EXPECT_EQ(Count_Shown("print"), 0);
    Modal_Watch watch;
    form.defaultitem->trigger();
    EXPECT_EQ(watch.shown, std::vector<std::string>{"frmDefault"});
}

TEST_F(Router, EveryCommandIsIgnoredWhileAListingRuns)
{
    FrmMain& form = Start_On_Sample();
    form.cmdMark_All_Click();
    Settings().Settings_Changed = -1;
    Listing().Listing_Busy = -1;
    Modal_Watch watch;
    for (const char* key : {"open", "preview", "print", "default", "source", "help", "about"})
        form.Toolbar1_ButtonClick(key);
    form.Form_KeyDown(Keys::vbKeyF6, 0);
    for (QAction* item : {form.openitem, form.previewitem, form.printitem, form.defaultitem,
                          form.sourceitem, form.helpitem})
        item->trigger();
    EXPECT_TRUE(dialogs->Shown.empty());
    EXPECT_TRUE(watch.shown.empty());
    EXPECT_EQ(Settings().Settings_Changed, -1);
}
