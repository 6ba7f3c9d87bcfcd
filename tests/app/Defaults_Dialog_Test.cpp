// The Defaults dialog: saving the user default, restoring the system defaults, closing.
#include "Shell_Fixture.h"
#include "app/frmDefault.h"
#include "app/settings/Settings_Store.h"
#include "platform/Keys.h"
#include "platform/Screen.h"
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace Shell_Test;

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

TEST_F(Defaults_Dialog, SaveWritesTheUserDefaultWithoutAProjectName)
{
    FrmMain& form = Start_On_Sample();
    form.txtProject_Name->setText("Quillet Journal");
    form.txtBrack_Indent->setText("3");
    frmDefault dialog;
    dialog.optSave_As_Default->setChecked(true);
    dialog.cmdOK_Click();

    EXPECT_TRUE(dialog.Closed());
    EXPECT_EQ(Settings().Saving_User_Default, 0);
    EXPECT_EQ(Print_Settings().Project_Name, "");
    EXPECT_EQ(Print_Settings().Brack_Indent, 3);
    const std::string saved = Read(In_Program("Default"));
    EXPECT_NE(saved.find("\r\n3,1,1\r\n"), std::string::npos);
    EXPECT_EQ(saved.find("Quillet Journal"), std::string::npos);
    EXPECT_EQ(form.txtProject_Name->text(), "Quillet Journal");
    EXPECT_TRUE(Messages().empty());
}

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

TEST_F(Defaults_Dialog, WindowAndControlsAreWhereTheDesignPutsThem)
{
    frmDefault dialog;
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(Px(3570), Px(1920)));
    EXPECT_EQ(dialog.Frame1->geometry(), QRect(Px(120), Px(120), Px(3375), Px(975)));
    EXPECT_TRUE(dialog.Frame1->title().isEmpty());
    // The option buttons are placed within the frame, and their captions show whole.
    struct Option {
        QRadioButton* button;
        const char* caption;
        int top;
    };
    for (const Option& o : {Option{dialog.optSave_As_Default, "&Save All Settings As User Default", 240},
                            Option{dialog.optReset_Default, "&Reset to System Default", 600}}) {
        EXPECT_EQ(o.button->parentWidget(), dialog.Frame1);
        EXPECT_EQ(o.button->text(), o.caption);
        EXPECT_EQ(o.button->pos(), QPoint(Px(240), Px(o.top))) << o.caption;
        EXPECT_LE(o.button->geometry().right(), dialog.Frame1->width()) << o.caption;
        EXPECT_LE(o.button->sizeHint().width(), o.button->width()) << o.caption;
    }
    struct Button {
        QPushButton* button;
        const char* caption;
        QRect place;
    };
    for (const Button& b : {Button{dialog.cmdOK, "&OK", QRect(Px(240), Px(1320), Px(975), Px(495))},
                            Button{dialog.cmdCancel, "&Cancel", QRect(Px(1320), Px(1320), Px(975), Px(495))},
                            Button{dialog.cmdHelp, "&Help", QRect(Px(2520), Px(1320), Px(855), Px(495))}}) {
        EXPECT_EQ(b.button->text(), b.caption);
        EXPECT_EQ(b.button->geometry(), b.place) << b.caption;
    }
}
