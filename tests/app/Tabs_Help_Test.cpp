// The option tabs (help context and focus of each), help at every context, and the
// help file that ships with the program.
#include "Shell_Fixture.h"
#include "platform/Help_Window.h"
#include "platform/Keys.h"
#include "platform/TreeView.h"
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

using namespace Shell_Test;

class Tabs : public Shell_Fixture {};

TEST_F(Tabs, EachTabSetsItsHelpContextAndFocus)
{
    Ship(true);
    FrmMain& form = Start();
    struct Case {
        int tab;
        long context;
        QWidget* focus;
        bool margin_shown;
    };
    const Case cases[] = {
        {0, 110, form.cmdCode_Font, false},
        {1, 120, form.chkBrack_All, false},
        {3, 290, form.optPortrait, true},
        {4, 260, form.chkTitle_Page, false},
        {2, 60, form.chkHeader_File_Name, false},
    };
    for (const Case& c : cases) {
        form.SSTab1->setCurrentIndex(c.tab);
        EXPECT_EQ(ContextIDs::HelpContextID(form.SSTab1), c.context) << "tab " << c.tab;
        EXPECT_EQ(form.focusWidget(), c.focus) << "tab " << c.tab;
        EXPECT_EQ(form.picMargin->isVisible(), c.margin_shown) << "tab " << c.tab;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Tabs, PageLayoutWithALandscapePrinterFocusesTheLandscapeOption)
{
    FrmMain& form = Start();
    form.SSTab1->setCurrentIndex(0);
    Printer().Set_Orientation(2);
    form.SSTab1->setCurrentIndex(3);
    EXPECT_EQ(form.focusWidget(), form.optLandscape);
}

TEST_F(Tabs, GeneralTabShowsTheFirstKeywordAndKeepsTheFocusWhileLoading)
{
    FrmMain& form = Start();
    form.SSTab1->setCurrentIndex(0);
    Print_Settings().Keyword1 = "Quill";
    form.cboKeywords->setCurrentText("Other");
    form.TreeView1->Widget()->setFocus();
    form.Loading_Settings = -1;
    form.SSTab1->setCurrentIndex(2);
    form.Loading_Settings = 0;
    EXPECT_EQ(form.cboKeywords->currentText(), "Quill");
    EXPECT_EQ(form.focusWidget(), form.TreeView1->Widget());   // not moved while loading
    form.SSTab1->setCurrentIndex(0);
    form.SSTab1->setCurrentIndex(2);
    EXPECT_EQ(form.focusWidget(), form.chkHeader_File_Name);
}

TEST_F(Tabs, BracketsTabWithZeroIndentFocusesTheIndentBox)
{
    FrmMain& form = Start();
    form.txtBrack_Indent->setText("0");
    ASSERT_FALSE(form.chkBrack_All->isEnabled());
    form.SSTab1->setCurrentIndex(1);
    EXPECT_EQ(form.focusWidget(), form.txtBrack_Indent);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Tabs, PageLayoutWithoutAPrinterSaysSo)
{
    FrmMain& form = Start();
    Printer().Use_None();
    dialogs->Shown.clear();
    form.SSTab1->setCurrentIndex(3);
    EXPECT_GE(Count_Messages("Please select an installed printer as your default printer!"), 1);
    Reset_Printer();
}

TEST_F(Tabs, F1OpensHelpAtTheContextOfTheShownTab)
{
    FrmMain& form = Start();
    for (int tab : {0, 1, 3, 4, 2}) {
        form.SSTab1->setCurrentIndex(tab);
        dialogs->Shown.clear();
        QWidget* focus = form.focusWidget();
        ASSERT_NE(focus, nullptr);
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(focus, &f1);
        ASSERT_EQ(Count_Shown("help"), 1) << "tab " << tab;
        EXPECT_EQ(dialogs->Shown[0].Text, std::to_string(ContextIDs::HelpContextID(form.SSTab1)));
    }
}

class Help : public Shell_Fixture {};

TEST_F(Help, OpensTheHelpFileAtEachContext)
{
    ContextIDs::Init_Help(nullptr);
    for (long context : {10, 20, 60, 110, 120, 260, 280, 290}) {
        ContextIDs::Show_Help_Context(context);
        EXPECT_EQ(dialogs->Shown.back().Kind, "help");
        EXPECT_EQ(dialogs->Shown.back().Title, In_Program("TAMBER~1.HLP"));
        EXPECT_EQ(dialogs->Shown.back().Text, std::to_string(context));
    }
    ContextIDs::Quit_Help();
    EXPECT_EQ(dialogs->Shown.back().Kind, "quit-help");
}

TEST_F(Help, HelpFileIsInTheProgramFolderWithOneSeparator)
{
    for (const auto& [folder, file] : std::vector<std::pair<std::string, std::string>>{
             {"/", "/TAMBER~1.HLP"},
             {"/opt/tamberlox", "/opt/tamberlox/TAMBER~1.HLP"},
             {"/opt/tamberlox/", "/opt/tamberlox/TAMBER~1.HLP"}}) {
        Files::Set_Program_Folder(folder);
        ContextIDs::Init_Help(nullptr);
        EXPECT_EQ(ContextIDs::Help_File(), file) << folder;
    }
}

TEST(Help_File, HasARealTopicForEveryContextOfTheProgram)
{
    const QString html = Files::Decode(Files::Read_Bytes(Shipped_Folder() + "/TAMBER~1.HLP"));
    const std::map<int, QString> topics = Help_Window::Topics(html);
    for (int context : {10, 20, 60, 110, 120, 260, 280, 290}) {
        auto it = topics.find(context);
        ASSERT_NE(it, topics.end()) << context;
        EXPECT_TRUE(it->second.contains("<h2>")) << context;
        EXPECT_GT(it->second.size(), 300) << context;
    }
    for (const auto& [context, topic] : topics) {
        // Every link names a topic that exists.
        qsizetype at = 0;
        while ((at = topic.indexOf("href=\"#context-", at)) >= 0) {
            at += 15;
            const int target = topic.mid(at, topic.indexOf('"', at) - at).toInt();
            EXPECT_TRUE(topics.count(target)) << "topic " << context << " links to " << target;
        }
    }
}
