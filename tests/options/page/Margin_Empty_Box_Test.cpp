// A margin box that holds no number (emptied by a refusal, or cleared by the user) counts as
// a zero margin wherever the sample is drawn: typing into its paired box or redrawing the
// sample gives no error report.
#include "support/Settings_Fixture.h"

#include <QLineEdit>

#include "options/page/Page_Options.h"

class Margin_Empty_Box : public Defaults_Fixture {};

TEST_F(Margin_Empty_Box, An_Empty_Paired_Box_Reads_As_A_Zero_Margin)
{
    w->Check_Paper();   // letter, portrait: the sample is 0.85 by 1.1
    Set_Text(w->txtMargin_Bottom, "");
    dialogs->Shown.clear();
    Set_Text(w->txtMargin_Top, "1");
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_NEAR(w->Image1->Top(), 0.1, 1e-6);
    EXPECT_NEAR(w->Image1->Height(), 1.0, 1e-6);

    Set_Text(w->txtMargin_Right, ".");
    Set_Text(w->txtMargin_Left, "");   // its own zero margin, its pair no number either
    w->Move_Margin();
    EXPECT_TRUE(Messages().empty()) << Messages().front();
    EXPECT_NEAR(w->Image1->Left(), 0, 1e-6);
    EXPECT_NEAR(w->Image1->Width(), 0.85, 1e-6);
    EXPECT_NEAR(w->Image1->Height(), 1.0, 1e-6);
}
