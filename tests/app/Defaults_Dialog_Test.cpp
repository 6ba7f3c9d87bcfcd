// The Defaults dialog: saving the user default, restoring the system defaults, closing.
#include "Shell_Fixture.h"
#include "app/frmDefault.h"
#include "app/settings/Settings_Store.h"
#include "platform/Keys.h"
#include <QDir>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <vector>

using namespace Shell_Test;

// Start_On_Sample ships the sample, starts the main window, then clears dialogs->Shown so that
// later checks of that record see only what the test itself brings up, not what the start showed.
class Defaults_Dialog : public Shell_Fixture {
protected:
    FrmMain& Start_On_Sample()
    {
        Ship(true);
        FrmMain& form = Start();
        dialogs->Shown.clear();
        return form;
    }
};

// A dialog made fresh has neither option checked, and OK with neither chosen closes it without
// creating the Default file in the program folder.
TEST_F(Defaults_Dialog, OpensWithNeitherOptionChosen)
{
    frmDefault dialog;
    EXPECT_FALSE(dialog.optSave_As_Default->isChecked());
    EXPECT_FALSE(dialog.optReset_Default->isChecked());
    EXPECT_EQ(dialog.windowTitle(), "Defaults");
    dialog.cmdOK_Click();   // neither chosen: only closes
    EXPECT_TRUE(dialog.Closed());
    EXPECT_FALSE(Files::Exists(In_Program("Default")));
}

// Saving the user default writes the form's current values but leaves the project name out:
// afterwards the in-memory Project_Name is empty while the text box still shows "Quillet Journal".
TEST_F(Defaults_Dialog, SaveWritesTheUserDefaultWithoutAProjectName)
{
    FrmMain& form = Start_On_Sample();
    form.txtProject_Name->setText("Quillet Journal");
    form.txtBrack_Indent->setText("3");
    frmDefault dialog;
    dialog.optSave_As_Default->setChecked(true);
    dialog.cmdOK_Click();

    EXPECT_TRUE(dialog.Closed());
    // The flag reads 0 again once the save is over, so nothing is left marked as saving.
    EXPECT_EQ(Settings().Saving_User_Default, 0);
    EXPECT_EQ(Print_Settings().Project_Name, "");
    EXPECT_EQ(Print_Settings().Brack_Indent, 3);
    const std::string saved = Read(In_Program("Default"));
    // The indent 3 typed into the box leads a record of its own in the file, with CR LF on both
    // sides, and also reaches Brack_Indent as the number 3.
    EXPECT_NE(saved.find("\r\n3,1,1\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("Quillet Journal"), std::string::npos);
    EXPECT_EQ(form.txtProject_Name->text(), "Quillet Journal");
    EXPECT_TRUE(Messages().empty());
}

// A folder at the Default path makes the write fail, giving one message that names the path and
// the error.
TEST_F(Defaults_Dialog, AUserDefaultThatCannotBeWrittenIsNamedInPlainWords)
{
    Start_On_Sample();
    // The name of the user default is taken by a folder: the program folder cannot take it.
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(In_Program("Default"))));
    frmDefault dialog;
    dialog.optSave_As_Default->setChecked(true);
    dialog.cmdOK_Click();
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0], "Tamberlox\tThe settings could not be saved in " + In_Program("Default") +
                                 " (Path/File access error). The file keeps the settings it held before.");
    // The dialog stays open after the failure, with the settings file closed and the saving flag
    // reset.
    EXPECT_FALSE(dialog.Closed());
    EXPECT_FALSE(Settings_File::Is_Open());
    EXPECT_EQ(Settings().Saving_User_Default, 0);
}

// Reset fills the form with the system defaults, turning brace indent 3 into 2 and lines before 2
// into 1, and leaves the Default file byte for byte as it was.
TEST_F(Defaults_Dialog, ResetShowsTheSystemDefaultsAndWritesNothing)
{
    FrmMain& form = Start_On_Sample();
    Write(In_Program("Default"), "kept as it was\r\n");
    form.txtBrack_Indent->setText("3");
    form.txtLines_Before->setText("2");
    frmDefault dialog;
    dialog.optReset_Default->setChecked(true);
    dialog.cmdOK_Click();

    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(form.txtBrack_Indent->text(), "2");
    EXPECT_EQ(form.txtLines_Before->text(), "1");
    EXPECT_EQ(Read(In_Program("Default")), "kept as it was\r\n");
}

// A settings file already open for output makes the first OK close it and do nothing more: no
// message, no Default file, and the dialog stays open. Only a second OK writes the file and closes
// the dialog.
TEST_F(Defaults_Dialog, SettingsFileLeftOpenIsClosedByTheFirstOkAndWrittenByTheSecond)
{
    Start_On_Sample();
    Settings_File::Open_For_Output(In_Temp("left-open.kov"));
    frmDefault dialog;
    dialog.optSave_As_Default->setChecked(true);
    dialog.cmdOK_Click();
    EXPECT_FALSE(dialog.Closed());
    EXPECT_FALSE(Settings_File::Is_Open());
    EXPECT_FALSE(Files::Exists(In_Program("Default")));
    EXPECT_TRUE(Messages().empty());

    dialog.cmdOK_Click();
    EXPECT_TRUE(dialog.Closed());
    EXPECT_TRUE(Files::Exists(In_Program("Default")));
}

// Each key event is sent straight to a child control, so Escape must close and hide the dialog
// whichever control has it. A plain letter sent to Help must leave the dialog open.
TEST_F(Defaults_Dialog, EscapeClosesWhereverTheFocusIsAndOtherKeysDoNothing)
{
    frmDefault dialog;
    dialog.show();
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    QApplication::sendEvent(dialog.cmdHelp, &other);
    EXPECT_FALSE(dialog.Closed());
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(dialog.optReset_Default, &esc);
    EXPECT_TRUE(dialog.Closed());
    EXPECT_TRUE(dialog.isHidden());
}

// Help records exactly one "help" display without closing the dialog. Cancel closes it and writes
// no Default file.
TEST_F(Defaults_Dialog, CancelClosesAndHelpOpensItsTopic)
{
    ContextIDs::Init_Help(nullptr);
    frmDefault dialog;
    dialog.cmdHelp->click();
    ASSERT_EQ(Count_Shown("help"), 1);
    EXPECT_EQ(dialogs->Shown.back().Text, "280");
    EXPECT_FALSE(dialog.Closed());
    dialog.cmdCancel->click();
    EXPECT_TRUE(dialog.Closed());
    EXPECT_FALSE(Files::Exists(In_Program("Default")));
}

// Every caption shows whole: each option button inside its frame, each button inside the
// window, none over another.
TEST_F(Defaults_Dialog, CaptionsFitTheirControls)
{
    frmDefault dialog;
    dialog.show();
    std::vector<QRect> places;
    for (QRadioButton* o : {dialog.optSave_As_Default, dialog.optReset_Default}) {
        EXPECT_EQ(o->parentWidget(), dialog.Frame1);
        EXPECT_LE(o->geometry().right(), dialog.Frame1->width()) << o->text().toStdString();
        EXPECT_LE(o->sizeHint().width(), o->width()) << o->text().toStdString();
        // Option geometries are relative to Frame1, so they are shifted by the frame's position to
        // share the buttons' dialog coordinates before the overlap check.
        places.push_back(o->geometry().translated(dialog.Frame1->pos()));
    }
    EXPECT_TRUE(dialog.rect().contains(dialog.Frame1->geometry()));
    for (QPushButton* b : {dialog.cmdOK, dialog.cmdCancel, dialog.cmdHelp}) {
        EXPECT_TRUE(dialog.rect().contains(b->geometry())) << b->text().toStdString();
        // The '&' mnemonic marker is not drawn, so it is removed before the text width is measured
        // against the button.
        EXPECT_LE(b->fontMetrics().horizontalAdvance(b->text().remove('&')), b->width())
            << b->text().toStdString();
        places.push_back(b->geometry());
    }
    // Each pair is tested once. Indices follow push order: 0 and 1 are the options, 2 to 4 are OK,
    // Cancel and Help, so "1 3" means Reset over Cancel.
    for (size_t i = 0; i < places.size(); ++i)
        for (size_t j = i + 1; j < places.size(); ++j)
            EXPECT_FALSE(places[i].intersects(places[j])) << i << " " << j;
}
