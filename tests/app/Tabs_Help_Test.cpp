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
#include <QTest>
#include "options/fonts/frmKeyword.h"
#include <map>

using namespace Shell_Test;

// Each test gets the fixture's fresh program folder, reset settings and printer, and scripted
// dialogs; the class adds nothing of its own.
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
    // Tab 2 comes last because the first start already shows it, so every case switches to a
    // different tab; only the page layout tab (3) shows the margin picture.
    const Case cases[] = {
        {0, 110, form.cmdCode_Font, false},
        {1, 120, form.chkBrack_All, false},
        {3, 290, form.optPortrait, true},
        {4, 260, form.chkTitle_Page, false},
        {2, 60, form.chkHeader_File_Name, false},
    };
    for (const Case& c : cases) {
        form.SSTab1->setCurrentIndex(c.tab);
        // The context is read from the tab control itself, so each switch changes what SSTab1
        // carries rather than any child control.
        EXPECT_EQ(ContextIDs::HelpContextID(form.SSTab1), c.context) << "tab " << c.tab;
        EXPECT_EQ(form.focusWidget(), c.focus) << "tab " << c.tab;
        EXPECT_EQ(form.picMargin->isVisible(), c.margin_shown) << "tab " << c.tab;
    }
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Tabs, PageLayoutWithALandscapePrinterFocusesTheLandscapeOption)
{
    FrmMain& form = Start();
    // Tab 0 is shown first so that moving to tab 3 is a real switch, and the page layout tab reads
    // the orientation set in between.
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
    // A nonzero Loading_Settings marks a load in progress: the switch still fills the keyword box
    // from Keyword1 but leaves the focus on the tree; once it is back to 0, a switch to tab 2
    // moves the focus to chkHeader_File_Name.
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
    // With an indent of 0, chkBrack_All is disabled and cannot take the focus, so the brackets tab
    // falls back to the indent box; the assertion checks that this holds before the switch.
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
    // At least one message, not exactly one, is required.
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
        // F1 goes to whichever control has the focus, and exactly one help box must open, with the
        // tab's context as decimal text, for example "60" on tab 2.
        QApplication::sendEvent(focus, &f1);
        ASSERT_EQ(Count_Shown("help"), 1) << "tab " << tab;
        EXPECT_EQ(dialogs->Shown[0].Text, std::to_string(ContextIDs::HelpContextID(form.SSTab1)));
    }
}

namespace {
// Presses F1 on a widget as the user does, with the focus in it; the help context opened,
// or -1 when no help opened.
long F1_On(QWidget* widget, Scripted_Dialogs& dialogs)
{
    // processEvents lets the focus change take effect before the key is sent; if the focus landed
    // on a child, the key goes there, and Shown is cleared so only this press counts.
    widget->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    dialogs.Shown.clear();
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(QApplication::focusWidget() ? QApplication::focusWidget() : widget, &f1);
    for (const Shown_Box& b : dialogs.Shown)
        if (b.Kind == "help") return std::stol(b.Text);
    return -1;
}
}

TEST_F(Tabs, F1OnEveryControlWithAContextOfItsOwnOpensThatTopic)
{
    Ship(true);
    FrmMain& form = Start();
    form.SSTab1->setCurrentIndex(2);
    // A keyword makes the keyword buttons usable.
    form.cboKeywords->setFocus();
    // Typing a keyword and pressing Return adds it, which enables the keyword font and delete
    // buttons whose help is tested below.
    QTest::keyClicks(form.cboKeywords, "Total");
    QTest::keyClick(form.cboKeywords, Qt::Key_Return);
    ASSERT_TRUE(form.cmdKeyword_Font->isEnabled());
    ASSERT_TRUE(form.cmdDelete_Keyword->isEnabled());

    // Every control of the main window that carries its own context.
    std::map<std::string, long> own;
    for (QWidget* w : form.findChildren<QWidget*>()) {
        // SSTab1 is skipped because its context follows the tab, and a context of 0 means the
        // control has none of its own; the map must end with cmdKeyword_Font alone at 110.
        if (w == form.SSTab1 || ContextIDs::HelpContextID(w) == 0) continue;
        own[w->objectName().toStdString()] = ContextIDs::HelpContextID(w);
        EXPECT_EQ(F1_On(w, *dialogs), ContextIDs::HelpContextID(w)) << w->objectName().toStdString();
    }
    EXPECT_EQ(own, (std::map<std::string, long>{{"cmdKeyword_Font", 110}}));
    // Its neighbours have none of their own: they open the General topic.
    EXPECT_EQ(F1_On(form.cboKeywords, *dialogs), 60);
    EXPECT_EQ(F1_On(form.cmdDelete_Keyword, *dialogs), 60);

    // The Keyword Font dialog: the window and its five buttons open the Fonts topic.
    std::vector<std::pair<std::string, long>> inDialog;
    // On_Next_Modal stops after the first modal window, so if that window is not a frmKeyword the
    // handler does nothing, inDialog stays empty, and the size check below fails.
    On_Next_Modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<frmKeyword*>(modal);
        if (!dialog) return;
        inDialog.emplace_back("frmKeyword", F1_On(dialog, *dialogs));
        for (QPushButton* b : {dialog->cmdKeyword1, dialog->cmdKeyword2, dialog->cmdKeyword3, dialog->cmdOK,
                               dialog->cmdCancel}) {
            b->setVisible(true); // rows of empty slots are hidden; their buttons still carry the context
            inDialog.emplace_back(b->objectName().toStdString(), F1_On(b, *dialogs));
        }
        // Cancelling closes the dialog so that the click on cmdKeyword_Font returns; six entries
        // are expected: the window plus its five buttons.
        dialog->cmdCancel_Click();
    });
    QTest::mouseClick(form.cmdKeyword_Font, Qt::LeftButton);
    ASSERT_EQ(inDialog.size(), 6u);
    for (const auto& [name, context] : inDialog) EXPECT_EQ(context, 110) << name;
}

class Help : public Shell_Fixture {};

TEST_F(Help, OpensTheHelpFileAtEachContext)
{
    // With no owner, each Show_Help_Context still records a help box titled with the help file in
    // the program folder, with the context as its text.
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
    // The root, a folder without a trailing slash and a folder with one must all give exactly one
    // slash before TAMBER~1.HLP.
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
    // Topics splits the decoded help text into a map from context number to topic text; each
    // program context needs an h2 heading and more than 300 characters.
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
            // 15 is the length of href="#context-, so at lands on the number; for
            // href="#context-60" the text up to the next quote gives target 60.
            at += 15;
            const int target = topic.mid(at, topic.indexOf('"', at) - at).toInt();
            EXPECT_TRUE(topics.count(target)) << "topic " << context << " links to " << target;
        }
    }
}
