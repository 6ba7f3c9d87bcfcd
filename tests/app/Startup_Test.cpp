// Start-up and shut-down: the first start, reopening the last file with its settings,
// a last file that has gone, a project that fails to load, and what the exit writes.
#include "Shell_Fixture.h"
#include "app/frmSplash.h"
#include "app/settings/Option_Controls.h"
#include "app/settings/Settings_Store.h"
#include "platform/Screen.h"
#include "platform/TreeView.h"
#include "support/Small_Disk.h"
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <sys/stat.h>
#include <unistd.h>

using namespace Shell_Test;

namespace {
// The shipped settings with a few values changed, to tell them from the defaults.
std::string Distinct_Settings()
{
    std::string kov = Read(Shipped_Folder() + "/Quillet.kov");
    auto replace = [&](const std::string& from, const std::string& to) {
        const size_t at = kov.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        kov.replace(at, from.size(), to);
    };
    replace("2,1,1\r\n", "3,1,0\r\n");                         // indent 3, 0 blank lines
    replace("\"\",\"\",\"\"\r\n", "\"Nib\",\"\",\"\"\r\n");     // keyword 1
    replace("0,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0", "0,\"Ledger Book\",\"Ada\",\"\",\"\",\"\",\"\",\"\",0");
    return kov;
}

// A user default that differs from the system defaults.
std::string User_Default()
{
    std::string kov = Read(Shipped_Folder() + "/Quillet.kov");
    const size_t at = kov.find("2,1,1\r\n");
    kov.replace(at, 7, "1,1,3\r\n");
    return kov;
}
}

class Startup : public Shell_Fixture {};

TEST_F(Startup, FirstStartOpensTheSampleProjectWithItsSettingsAndWritesThemBackUnchanged)
{
    Ship(true);
    FrmMain& form = Start();

    ASSERT_GT(form.TreeView1->Count(), 4);
    EXPECT_EQ(form.TreeView1->Nodes(1).Text, "Quillet.vbp");
    EXPECT_EQ(Shell().Last_File_Path, In_Program("Quillet.vbp"));
    EXPECT_EQ(Shell().Last_File_Folder, program);
    EXPECT_EQ(Files::Current_Folder(), program);
    EXPECT_EQ(form.txtBrack_Indent->text(), "2");
    EXPECT_EQ(form.SSTab1->currentIndex(), 2);
    EXPECT_TRUE(Messages().empty());

    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(In_Program("Quillet.vbp"), program));
    // Nothing was changed, so the settings file is written back byte for byte.
    EXPECT_EQ(Read(In_Program("Quillet.kov")), Read(Shipped_Folder() + "/Quillet.kov"));
    EXPECT_EQ(Count_Shown("quit-help"), 1);
}

TEST_F(Startup, FirstStartWithoutSampleSettingsLoadsDefaultsAndTheNextStartOpensTheSample)
{
    Ship(false);
    Write(In_Program("Default"), User_Default());
    FrmMain& form = Start();

    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "1");   // the user default
    EXPECT_EQ(Shell().Last_File_Path, In_Program("Quillet.vbp"));
    EXPECT_EQ(Files::Current_Folder(), program);

    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(In_Program("Quillet.vbp"), program));
    // The sample project exists, so its settings are written from the controls.
    ASSERT_TRUE(Files::Exists(In_Program("Quillet.kov")));
    EXPECT_EQ(Read(In_Program("Quillet.kov")).substr(0, 50), User_Default().substr(0, 50));

    FrmMain& again = Restart();
    EXPECT_GT(again.TreeView1->Count(), 4);
    EXPECT_EQ(again.txtBrack_Indent->text(), "1");
}

TEST_F(Startup, FirstStartWithoutSampleOrDefaultShowsTheSystemDefaults)
{
    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "2");
    EXPECT_EQ(form.txtLines_Before->text(), "1");
    Quit();
    // No sample project to save settings for: only the last-file record is written.
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(In_Program("Quillet.vbp"), program));
    EXPECT_FALSE(Files::Exists(In_Program("Quillet.kov")));
}

TEST_F(Startup, ReopensTheLastFileWithItsSettingsInItsOwnFolder)
{
    Ship(true);
    const std::string folder = In_Temp("work/ledger");
    const std::string project = Copy_Sample_To(folder, false);
    Write(folder + "/Quillet.kov", Distinct_Settings());
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));

    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Nodes(1).Text, "Quillet.vbp");
    EXPECT_EQ(Files::Current_Folder(), folder);
    EXPECT_EQ(form.txtBrack_Indent->text(), "3");
    EXPECT_EQ(form.txtProject_Name->text(), "Ledger Book");
    EXPECT_EQ(form.cboKeywords->currentText(), "Nib");
    EXPECT_EQ(Shell().Last_File_Path, project);
    EXPECT_EQ(Shell().Last_File_Folder, folder);

    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(project, folder));
    // Written back from the controls: the keyword without a font of its own takes the
    // comment font, everything else is as it was read.
    std::string expected = Distinct_Settings();
    const std::string noFont = "\"\",0,#FALSE#,#FALSE#,#FALSE#,#FALSE#,0\r\n";
    expected.replace(expected.find(noFont), noFont.size(), "\"Arial\",10,#FALSE#,#FALSE#,#FALSE#,#FALSE#,255\r\n");
    EXPECT_EQ(Read(folder + "/Quillet.kov"), expected);
}

TEST_F(Startup, LastFileWithoutSettingsLoadsDefaultsAndGetsSettingsAtExit)
{
    const std::string folder = In_Temp("work/nosettings");
    const std::string project = Copy_Sample_To(folder, false);
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));

    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(Files::Current_Folder(), program);
    EXPECT_EQ(Shell().Last_File_Path, project);

    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(project, folder));
    EXPECT_TRUE(Files::Exists(folder + "/Quillet.kov"));
    FrmMain& again = Restart();
    EXPECT_GT(again.TreeView1->Count(), 4);
}

TEST_F(Startup, LastFileThatHasGoneLoadsDefaultsAndIsRememberedUnchanged)
{
    const std::string folder = In_Temp("gone");
    const std::string project = folder + "/Quillet.vbp";
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));
    Write(In_Program("Default"), User_Default());

    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "1");
    EXPECT_TRUE(Messages().empty());

    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(project, folder));
    EXPECT_FALSE(Files::Exists(folder + "/Quillet.kov"));
}

TEST_F(Startup, ProjectThatFailsToLoadIsForgotten)
{
    // The settings file is still there but the project file has gone: the reader fails
    // on the project itself.
    const std::string folder = In_Temp("broken");
    Write(folder + "/Quillet.kov", Distinct_Settings());
    const std::string project = folder + "/Quillet.vbp";
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));
    Write(In_Program("Default"), User_Default());

    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(Shell().Last_File_Path, "");
    EXPECT_EQ(Shell().Last_File_Folder, "");
    EXPECT_EQ(Project().Project_Load_Failed, 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "1");   // the user default, not the file's
    EXPECT_EQ(Files::Current_Folder(), program);
    EXPECT_FALSE(Messages().empty());                // the reader's report

    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), "\"\",\"\"\r\n");
}

TEST_F(Startup, TwoEmptyValuesLoadDefaultsAndAreWrittenAgain)
{
    Write(In_Program("LastOpen.fil"), "\"\",\"\"\r\n");
    Write(In_Program("Default"), User_Default());
    FrmMain& form = Start();
    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "1");
    Quit();
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), "\"\",\"\"\r\n");
}

TEST_F(Startup, EmptyOrDamagedLastOpenFileIsReportedAndLoadsDefaults)
{
    for (const std::string& content : {std::string(), std::string("\"/only/one/value.vbp\"\r\n")}) {
        SetUp();
        Write(In_Program("LastOpen.fil"), content);
        Write(In_Program("Default"), User_Default());
        FrmMain& form = Start();
        EXPECT_EQ(form.TreeView1->Count(), 0);
        EXPECT_EQ(form.txtBrack_Indent->text(), "1") << "content: " << content;
        ASSERT_EQ(Messages().size(), 1u);
        // In plain words, not as an error report.
        EXPECT_NE(Messages()[0].find("LastOpen.fil in the program folder"), std::string::npos) << Messages()[0];
        EXPECT_NE(Messages()[0].find("is empty or damaged: no file is opened"), std::string::npos) << Messages()[0];
        EXPECT_EQ(Messages()[0].find("Error"), std::string::npos) << Messages()[0];
        Quit();
        EXPECT_EQ(Read(In_Program("LastOpen.fil")), "\"\",\"\"\r\n");
        TearDown();
    }
}

namespace {
// Message boxes that open as real windows; for each, while it is open, whether the splash
// window was shown too.
class Splash_Watching_Dialogs : public Scripted_Dialogs {
public:
    struct Seen {
        bool box_shown = false;
        bool splash_shown = false;
    };
    std::vector<Seen> Boxes;
    int Msg_Box(const std::string& prompt, int buttons, const std::string& title) override
    {
        // Runs in the box's own event loop, once the box is on the screen.
        QTimer::singleShot(0, [this] {
            Seen seen;
            QWidget* box = QApplication::activeModalWidget();
            seen.box_shown = box && box->isVisible() && qobject_cast<QMessageBox*>(box);
            seen.splash_shown = Forms::frmSplash_Exists() && Forms::frmSplash().isVisible();
            Boxes.push_back(seen);
        });
        return Scripted_Dialogs::Msg_Box(prompt, buttons, title);
    }
};
}

TEST_F(Startup, NoStartUpMessageOpensBeneathTheSplashWindow)
{
    auto watching = std::make_unique<Splash_Watching_Dialogs>();
    Splash_Watching_Dialogs& boxes = *watching;
    boxes.Real_Windows = true;
    Install_Dialogs(std::move(watching));
    dialogs = &boxes;
    Write(In_Program("LastOpen.fil"), "");

    Start();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("LastOpen.fil"), std::string::npos) << Messages()[0];
    ASSERT_EQ(boxes.Boxes.size(), 1u);
    EXPECT_TRUE(boxes.Boxes[0].box_shown);
    EXPECT_FALSE(boxes.Boxes[0].splash_shown);
    // The splash window is gone once the main window is up.
    EXPECT_FALSE(Forms::frmSplash_Exists());
}

TEST_F(Startup, UnreachableFolderOfTheLastFileSaysSoAndLoadsDefaults)
{
    // The settings file exists, but the folder to make current does not.
    const std::string folder = In_Temp("work/real");
    const std::string project = Copy_Sample_To(folder, true);
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, In_Temp("work/missing")));
    Write(In_Program("Default"), User_Default());

    FrmMain& form = Start();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tCould not locate or access your last loaded project");
    EXPECT_EQ(dialogs->Shown[0].Buttons, Vb::vbOKOnly);
    EXPECT_EQ(form.TreeView1->Count(), 0);
    EXPECT_EQ(form.txtBrack_Indent->text(), "1");
    EXPECT_EQ(Files::Current_Folder(), program);
}

TEST_F(Startup, HelpIsSetUpWithTheMainWindowAsOwner)
{
    FrmMain& form = Start();
    EXPECT_EQ(ContextIDs::Help_Owner(), &form);
    EXPECT_EQ(ContextIDs::Help_File(), In_Program("TAMBER~1.HLP"));
}

TEST(Centring, WindowIsCentredAndNeverPlacedOffTheTopLeft)
{
    QWidget small;
    small.resize(200, 100);
    Mod_Main::CntrForm(&small);
    const int screenW = Px(Screen::Width());
    const int screenH = Px(Screen::Height());
    EXPECT_NEAR(small.x(), (screenW - small.frameGeometry().width()) / 2, 1);
    EXPECT_NEAR(small.y(), (screenH - small.frameGeometry().height()) / 2, 1);

    QWidget huge;
    huge.resize(screenW + 400, screenH + 400);
    Mod_Main::CntrForm(&huge);
    EXPECT_EQ(huge.x(), 0);
    EXPECT_EQ(huge.y(), 0);
}

TEST_F(Startup, MissingProgramFolderIsReportedAndNothingStaysOpen)
{
    Files::Set_Program_Folder(In_Temp("no/such/folder"));
    EXPECT_FALSE(Mod_Main::Start());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Mod_Main.Main"), std::string::npos) << Messages()[0];
    EXPECT_FALSE(Forms::FrmMain_Exists());
}

TEST_F(Startup, AnExitThatCannotWriteTheSettingsSaysSoInPlainWords)
{
    // The settings file's name is taken by a folder: the exit cannot write it.
    Ship(true);
    const std::string folder = In_Temp("work/unwritable");
    const std::string project = Copy_Sample_To(folder, true);
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));
    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    ASSERT_TRUE(QFile::remove(QString::fromStdString(folder + "/Quillet.kov")));
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(folder + "/Quillet.kov")));
    dialogs->Shown.clear();
    Quit();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tThe settings could not be saved in " + folder +
                                 "/Quillet.kov (Path/File access error). The file keeps the settings it held before.");
    EXPECT_FALSE(Settings_File::Is_Open());
    // The last file is remembered all the same.
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(project, folder));
}

// A full disk at exit: one plain message names each file that could not be written and
// why; no error report, and both files keep what they held.
TEST_F(Startup, AFullDiskAtExitIsNamedInOnePlainMessage)
{
    Small_Disk disk(512);
    SMALL_DISK_OR_SKIP(disk);
    program = disk.Path();
    Files::Set_Program_Folder(program);
    Files::Change_Folder(program);
    Ship(true);
    const std::string project = In_Program("Quillet.vbp");
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, program));
    FrmMain& form = Start();
    ASSERT_GT(form.TreeView1->Count(), 4);
    const std::string settings = Read(In_Program("Quillet.kov"));
    dialogs->Shown.clear();
    disk.Fill(0);

    Quit();
    ASSERT_EQ(Messages().size(), 1u) << Messages()[0];
    EXPECT_EQ(Messages()[0], "Tamberlox\tThe last open file could not be noted in " + In_Program("LastOpen.fil") +
                                 " (Disk full). The file keeps what it held before.\nThe settings could not be "
                                 "saved in " + In_Program("Quillet.kov") +
                                 " (Disk full). The file keeps the settings it held before.");
    EXPECT_EQ(Read(In_Program("LastOpen.fil")), Last_Open_Record(project, program));
    EXPECT_EQ(Read(In_Program("Quillet.kov")), settings);
    EXPECT_FALSE(Settings_File::Is_Open());
}

TEST_F(Startup, ASettingsFileThatFailedToReadIsWrittenBackWhole)
{
    // The keyword record is missing: the read fails part-way. What the exit writes must
    // read back without a word, in the right records, as the window showed it.
    Ship(true);
    const std::string folder = In_Temp("work/shifted");
    const std::string project = Copy_Sample_To(folder, false);
    std::string kov = Distinct_Settings();
    const std::string keywords = "\"Nib\",\"\",\"\"\r\n";
    kov.erase(kov.find(keywords), keywords.size());
    Write(folder + "/Quillet.kov", kov);
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));

    FrmMain& form = Start();
    EXPECT_FALSE(Messages().empty()); // the failed read is reported
    const QString indent = form.txtBrack_Indent->text();
    const QString name = form.txtProject_Name->text();
    const int keywordCount = form.cboKeywords->count();
    std::vector<QString> shownKeywords;
    for (int i = 0; i < keywordCount; ++i)
        shownKeywords.push_back(form.cboKeywords->itemText(i));
    Quit();

    // 22 records, each on its own line.
    const std::string written = Read(folder + "/Quillet.kov");
    size_t lines = 0;
    for (size_t at = written.find("\r\n"); at != std::string::npos; at = written.find("\r\n", at + 2))
        ++lines;
    EXPECT_EQ(lines, 22u) << written;

    dialogs->Shown.clear();
    FrmMain& again = Restart();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_EQ(again.txtBrack_Indent->text(), indent);
    EXPECT_EQ(again.txtProject_Name->text(), name);
    ASSERT_EQ(again.cboKeywords->count(), keywordCount);
    for (int i = 0; i < keywordCount; ++i)
        EXPECT_EQ(again.cboKeywords->itemText(i), shownKeywords[size_t(i)]);
    Quit();
    EXPECT_EQ(Read(folder + "/Quillet.kov"), written); // and it stays so
}

TEST_F(Startup, ASettingsFileThatIsALinkStaysOneAndFilesThatAreNotFilesNeverHang)
{
    Ship(true);
    const std::string folder = In_Temp("work/linked");
    const std::string project = Copy_Sample_To(folder, false);
    const std::string real = In_Temp("work/keep/Real.kov");
    Write(real, Distinct_Settings());
    fs::create_symlink("../keep/Real.kov", folder + "/Quillet.kov");
    Write(In_Program("LastOpen.fil"), Last_Open_Record(project, folder));
    ASSERT_EQ(::mkfifo(In_Program("Default").c_str(), 0600), 0);

    FrmMain& form = Start();
    EXPECT_EQ(form.txtBrack_Indent->text(), "3"); // read through the link
    Set_Text(form.txtBrack_Indent, "4");
    Quit();
    EXPECT_TRUE(fs::is_symlink(folder + "/Quillet.kov"));
    EXPECT_EQ(fs::read_symlink(folder + "/Quillet.kov"), fs::path("../keep/Real.kov"));
    EXPECT_EQ(Read(real).substr(0, 50), Read(folder + "/Quillet.kov").substr(0, 50));
    EXPECT_NE(Read(real).find("4,1,0\r\n"), std::string::npos);
    EXPECT_TRUE(fs::is_fifo(In_Program("Default")));

    // The last-file record is a FIFO: the start takes it for missing and does not wait.
    fs::remove(In_Program("LastOpen.fil"));
    ASSERT_EQ(::mkfifo(In_Program("LastOpen.fil").c_str(), 0600), 0);
    dialogs->Shown.clear();
    FrmMain& again = Restart();
    EXPECT_EQ(again.TreeView1->Nodes(1).Text, "Quillet.vbp");
    Quit(); // its write is refused and named in plain words, the FIFO stays
    EXPECT_TRUE(fs::is_fifo(In_Program("LastOpen.fil")));
    ASSERT_FALSE(Messages().empty());
    EXPECT_EQ(Messages().back(), "Tamberlox\tThe last open file could not be noted in " + In_Program("LastOpen.fil") +
                                     " (Path/File access error). The file keeps what it held before.");
    EXPECT_EQ(Count_Messages("Please write down"), 0);
}

// A start removes the print files that runs ended by a signal or a crash left in the
// temporary folder, and leaves those of running processes.
TEST_F(Startup, AStartRemovesThePrintFilesOfEndedRunsFromTheTemporaryFolder)
{
    const std::string tmp = In_Temp("tmp");
    fs::create_directories(tmp);
    const QByteArray before = qgetenv("TMPDIR");
    qputenv("TMPDIR", QByteArray::fromStdString(tmp));
    QProcess ended;
    ended.start("true", {});
    ASSERT_TRUE(ended.waitForStarted());
    const std::string dead = std::to_string(ended.processId());
    ASSERT_TRUE(ended.waitForFinished());
    const std::string left = tmp + "/.tamberlox-" + dead + "-Qw3Er4.pdf";
    const std::string running = tmp + "/.tamberlox-" + std::to_string(::getpid()) + "-Qw3Er4.pdf";
    Write(left, "%PDF-1.4");
    Write(running, "%PDF-1.4");
    Start();
    if (before.isNull()) qunsetenv("TMPDIR");
    else qputenv("TMPDIR", before);
    EXPECT_FALSE(fs::exists(left));
    EXPECT_TRUE(fs::exists(running));
}

// A remembered project that no longer loads, because one of its source files has gone, or a
// remembered source file that has gone: the first start tells it once and forgets it, the
// exit records no file, and the next start opens nothing and shows no box.
TEST_F(Startup, ARememberedFileWhoseSourceHasGoneIsForgottenAfterOneStart)
{
    const std::string folder = In_Temp("gone");
    Write(folder + "/P.vbp", "Type=Exe\r\nModule=mA; mA.bas\r\nModule=mB; mB.bas\r\n");
    Write(folder + "/mA.bas", "Attribute VB_Name = \"mA\"\r\nSub A()\r\nEnd Sub\r\n");
    Write(folder + "/P.kov", Distinct_Settings());
    Write(folder + "/Lone.bas", "Attribute VB_Name = \"Lone\"\r\nSub L()\r\nEnd Sub\r\n");
    Write(folder + "/Lone.kov", Distinct_Settings());
    fs::remove(folder + "/Lone.bas");
    Write(In_Program("Default"), User_Default());
    const struct {
        std::string last, missing;
    } cases[] = {{folder + "/P.vbp", folder + "/mB.bas"}, {folder + "/Lone.bas", folder + "/Lone.bas"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.last);
        Write(In_Program("LastOpen.fil"), Last_Open_Record(c.last, folder));
        FrmMain& form = Restart();
        EXPECT_EQ(Messages(), std::vector<std::string>{"Tamberlox\tError with " + c.missing + " during process file."});
        EXPECT_EQ(form.TreeView1->Count(), 0);
        EXPECT_EQ(Shell().Last_File_Path, "");
        EXPECT_EQ(Shell().Last_File_Folder, "");
        EXPECT_EQ(form.txtBrack_Indent->text(), "1"); // the user default, not the file's settings
        Quit();
        EXPECT_EQ(Read(In_Program("LastOpen.fil")), "\"\",\"\"\r\n");

        dialogs->Shown.clear();
        FrmMain& again = Restart();
        EXPECT_TRUE(Messages().empty()) << Messages().front();
        EXPECT_EQ(again.TreeView1->Count(), 0);
        EXPECT_EQ(again.txtBrack_Indent->text(), "1");
        Quit();
        EXPECT_EQ(Read(In_Program("LastOpen.fil")), "\"\",\"\"\r\n");
        dialogs->Shown.clear();
    }
    // The settings files are left as they were.
    EXPECT_EQ(Read(folder + "/P.kov"), Distinct_Settings());
}
