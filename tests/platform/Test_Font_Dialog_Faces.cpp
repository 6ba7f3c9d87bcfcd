// The font dialog takes only a face that this system has: a face typed into its box that is
// not installed is pointed out and the dialog stays open.
#include <gtest/gtest.h>
#include <QComboBox>
#include <QFontComboBox>
#include <QLabel>

#include "platform/Qt_Dialogs.h"

TEST(Font_Dialog_Typed_Face, A_Face_This_System_Lacks_Is_Refused)
{
    Font_Request r;
    r.FontName = "Arial";
    r.FontSize = 10;
    r.Min = 8;
    r.Max = 14;
    Font_Dialog dialog(r);
    dialog.Face->setEditText("No Such Face Qq");
    dialog.accept();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Size_Note->text(), "Choose a font installed on this system.");
    dialog.Face->setEditText("Courier New");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Result().FontName, "Courier New");
}
