// Every bracket kind in its own colour and width: each structure's ticks are drawn in its
// kind's pen, on the preview and, in the middle of their lines as in the preview, on paper,
// with the red arrow of an Exit.
#include "Replay_Fixture.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include "platform/Printer.h"
#include <QImage>
#include <QTemporaryDir>

namespace {

struct Kind {
    const char* opening; // the opening line's first word
    long color;
    int width;
};

const Kind Kinds[] = {{"If", 0x0000C0, 2},     {"Do", 0x00A000, 3},   {"Select", 0xC00000, 4},
                      {"While", 0x00A0A0, 5},  {"For", 0xA000A0, 6},  {"With", 0xA0A000, 7}};

class Bracket_Paper_Test : public Replay_Test {
protected:
    void SetUp() override
    {
        Replay_Test::SetUp();
        auto& S = Print_Settings();
        S.Brack_If_Check = S.Brack_Do_Check = S.Brack_Case_Check = 1;
        S.Brack_While_Check = S.Brack_ForNext_Check = S.Brack_With_Check = 1;
        S.Brack_If_Color = Kinds[0].color, S.Brack_If_Width = static_cast<int16_t>(Kinds[0].width);
        S.Brack_Do_Color = Kinds[1].color, S.Brack_Do_Width = static_cast<int16_t>(Kinds[1].width);
        S.Brack_Case_Color = Kinds[2].color, S.Brack_Case_Width = static_cast<int16_t>(Kinds[2].width);
        S.Brack_While_Color = Kinds[3].color, S.Brack_While_Width = static_cast<int16_t>(Kinds[3].width);
        S.Brack_ForNext_Color = Kinds[4].color, S.Brack_ForNext_Width = static_cast<int16_t>(Kinds[4].width);
        S.Brack_With_Color = Kinds[5].color, S.Brack_With_Width = static_cast<int16_t>(Kinds[5].width);
    }
    void TearDown() override
    {
        Listing().To_Printer = 0;
        Reset_Printer();
        Replay_Test::TearDown();
    }
};

const char* Page = "If a Then~~x = 1~~End If~~Do~~Exit Do~~Loop~~Select Case k~~Case 1~~y = 2~~End Select~~"
                   "While b~~z = 3~~Wend~~For i = 1 To 2~~Exit For~~Next i~~With o~~.w = 4~~End With~~=4";

// The ticks drawn at a text's line: horizontal lines between its top and its bottom.
std::vector<Drawn> Ticks_At(const std::vector<Drawn>& calls, const Drawn& word, double height)
{
    std::vector<Drawn> ticks;
    for (const Drawn& d : calls)
        if (d.kind == "line" && d.y == d.y2 && d.x != d.x2 && d.y > word.y && d.y < word.y + height)
            ticks.push_back(d);
    return ticks;
}

TEST_F(Bracket_Paper_Test, EachKindsTicksInItsOwnPenOnThePreviewAndOnPaper)
{
    Picture_Surface measure;
    measure.FontName = "Arial";
    measure.FontSize = 10;
    const double height = measure.TextHeight("W");
    const std::vector<Drawn> calls = Replay(Page);
    ASSERT_TRUE(Messages().empty()) << Messages().front();

    // On the preview: each opening line's tick, in the middle of its line, in its pen.
    std::vector<Drawn> ticks;
    for (const Kind& k : Kinds) {
        SCOPED_TRACE(k.opening);
        const Drawn word = Printed(calls, k.opening);
        const std::vector<Drawn> at = Ticks_At(calls, word, height);
        ASSERT_EQ(at.size(), 1u);
        EXPECT_EQ(at[0].color, k.color);
        EXPECT_EQ(at[0].width, k.width);
        EXPECT_NEAR(at[0].y, word.y + height / 2, 1);
        ticks.push_back(at[0]);
    }
    // The Exit arrows: red, width 1, in the middle of their lines.
    std::vector<Drawn> arrows;
    for (const Drawn& d : Lines_In(calls, 255))
        if (d.width == 1 && d.y == d.y2)
            arrows.push_back(d);
    ASSERT_EQ(arrows.size(), 2u);

    // On paper: the same page printed, read back as a picture at 288 dots per inch.
    QTemporaryDir folder;
    const std::string pdf = folder.path().toStdString() + "/brackets.pdf";
    Print_Stored_Page(pdf, Page, [] { Printer().Set_Orientation(1); });
    const std::string png = folder.path().toStdString() + "/page";
    Pdf_Tools::Run("pdftoppm", {"-r", "288", "-png", "-singlefile", QString::fromStdString(pdf),
                                QString::fromStdString(png)});
    const QImage image(QString::fromStdString(png + ".png"));
    ASSERT_FALSE(image.isNull());
    const double k = 288.0 / 1440;
    auto pixel = [&](double x, double y) { return image.pixel(int(x * k), int(y * k)); };
    auto expect_colour = [&](const Drawn& line, long color) {
        const QRgb p = pixel((line.x + line.x2) / 2, line.y);
        EXPECT_NEAR(qRed(p), color & 0xFF, 40);
        EXPECT_NEAR(qGreen(p), (color >> 8) & 0xFF, 40);
        EXPECT_NEAR(qBlue(p), (color >> 16) & 0xFF, 40);
        // above and below the pen's width the paper is white: the tick stands where the
        // preview drew it
        const double off = (line.width * 15.0) / 2 + 30;
        EXPECT_GT(qGray(pixel((line.x + line.x2) / 2, line.y - off)), 200);
        EXPECT_GT(qGray(pixel((line.x + line.x2) / 2, line.y + off)), 200);
    };
    for (size_t i = 0; i < ticks.size(); ++i) {
        SCOPED_TRACE(Kinds[i].opening);
        expect_colour(ticks[i], Kinds[i].color);
    }
    for (const Drawn& a : arrows) {
        SCOPED_TRACE("Exit arrow");
        expect_colour(a, 255);
    }
}

} // namespace
