// The Format Source Code dialog opened from the main window and driven as a user drives
// it: spinner arrows clicked, keys typed into the box that has the focus, Tab and Esc.
#include "support/Shown_Window.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

#include <functional>

#include "formatter/frmSource.h"
#include "platform/TreeView.h"

class Format_Dialog : public Shown_Window_Fixture {
protected:
    // Opens the dialog with the main window's Format Source command and runs fn while it
    // is shown and active; a dialog that fn leaves open is cancelled.
    void With_Dialog(const std::function<void(frmSource&)>& fn)
    {
        // The command formats what the tree holds: a module is loaded.
        if (w->TreeView1->Count() == 0) w->TreeView1->Add("", "Module1.bas", "Module1.bas", 5);
        EXPECT_TRUE(While_Shown<frmSource>(&frmSource::Current, [this] { w->sourceitem->trigger(); }, [&](frmSource& form) {
            fn(form);
            if (frmSource::Current() && frmSource::Current()->isVisible()) frmSource::Current()->cmdCancel_Click();
        }));
    }
    // A click on a spinner's lower arrow (the one that raises the value).
    static void Lower_Arrow(QScrollBar* bar)
    {
        QStyleOptionSlider option;
        option.initFrom(bar);
        option.orientation = bar->orientation();
        option.minimum = bar->minimum();
        option.maximum = bar->maximum();
        option.sliderPosition = bar->sliderPosition();
        option.sliderValue = bar->value();
        option.singleStep = bar->singleStep();
        option.pageStep = bar->pageStep();
        const QRect arrow = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarAddLine, bar);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, arrow.center());
        QApplication::processEvents();
    }
};

TEST_F(Format_Dialog, Shows_Its_Frame_And_Captions)
{
    With_Dialog([](frmSource& f) {
        EXPECT_EQ(f.Frame2->title(), "Control Structures");
        EXPECT_EQ(f.Label16->text(), "Set &Indent Spacing For Control Structures");
        EXPECT_EQ(f.Label1->text(), "Number &Lines Before  and After Control Structures");
        for (QWidget* c : {static_cast<QWidget*>(f.Frame2), static_cast<QWidget*>(f.Label16), static_cast<QWidget*>(f.Label1)})
            EXPECT_TRUE(c->isVisible()) << c->objectName().toStdString();
        EXPECT_EQ(f.txtControl_Indent->text(), "3");
        EXPECT_EQ(f.txtFormat_Lines_Before->text(), "1");
        EXPECT_TRUE(f.chkBackUp->isChecked());
    });
}

TEST_F(Format_Dialog, The_Lower_Arrow_Raises_The_Indent_To_Six_And_No_Further)
{
    With_Dialog([](frmSource& f) {
        Lower_Arrow(f.FormatIndentScroll);
        EXPECT_EQ(f.txtControl_Indent->text(), "4");
        Lower_Arrow(f.FormatIndentScroll);
        Lower_Arrow(f.FormatIndentScroll);
        EXPECT_EQ(f.txtControl_Indent->text(), "6");
        Lower_Arrow(f.FormatIndentScroll);
        EXPECT_EQ(f.txtControl_Indent->text(), "6");
        Lower_Arrow(f.FormatLinesScroll);
        Lower_Arrow(f.FormatLinesScroll);
        Lower_Arrow(f.FormatLinesScroll);
        EXPECT_EQ(f.txtFormat_Lines_Before->text(), "3");
    });
}

TEST_F(Format_Dialog, The_Boxes_Take_Digits_And_Are_Limited_When_Left)
{
    With_Dialog([](frmSource& f) {
        Click(f.txtControl_Indent);
        ASSERT_EQ(Focused(), f.txtControl_Indent);
        Select_All();
        Type("a -.9");
        EXPECT_EQ(f.txtControl_Indent->text(), "9");
        Press(Qt::Key_Tab);
        EXPECT_EQ(f.txtControl_Indent->text(), "6");
        Click(f.txtFormat_Lines_Before);
        Select_All();
        Type("5");
        Click(f.chkBackUp);
        EXPECT_EQ(f.txtFormat_Lines_Before->text(), "3");
        EXPECT_FALSE(f.chkBackUp->isChecked());
        Click(f.txtFormat_Lines_Before);
        Select_All();
        Type("0");
        Press(Qt::Key_Tab);
        EXPECT_EQ(f.txtFormat_Lines_Before->text(), "0");
        // An emptied box takes its last number back when it is left.
        Click(f.txtControl_Indent);
        Select_All();
        Press(Qt::Key_Backspace);
        Press(Qt::Key_Tab);
        EXPECT_EQ(f.txtControl_Indent->text(), "6");
    });
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Format_Dialog, Esc_Closes_It_And_Nothing_Changes)
{
    bool open_after = true;
    With_Dialog([&](frmSource& f) {
        Click(f.txtControl_Indent);
        Press(Qt::Key_Escape);
        open_after = f.isVisible();
    });
    EXPECT_FALSE(open_after);
    EXPECT_EQ(Listing().Formatting_Source, 0);
}

TEST_F(Format_Dialog, OK_Takes_The_Box_Being_Edited_Within_Its_Limits)
{
    dialogs->Msg_Answers = {Vb::vbYes};   // the overwrite question
    With_Dialog([](frmSource& f) {
        Click(f.txtControl_Indent);
        Select_All();
        Type("9");
        Click(f.txtFormat_Lines_Before);
        Select_All();
        Press(Qt::Key_Backspace);
        f.cmdOK_Click();   // as Alt+O: the box keeps the focus
    });
    EXPECT_EQ(Print_Settings().Brack_Indent, 6);
    EXPECT_EQ(Print_Settings().Lines_Before, 1);
    EXPECT_EQ(Print_Settings().Use_Spacing, 1);
}
