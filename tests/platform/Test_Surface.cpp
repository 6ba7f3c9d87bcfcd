#include <gtest/gtest.h>
#include "platform/Code_Page.h"
#include "platform/Surface.h"
#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QRawFont>

namespace {
// Number of pixels of the image in the given colour.
int Count_Colour(const QImage& image, QColor c)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) == c) ++n;
    return n;
}

bool Has_Ink(const QImage& image, QRect r)
{
    for (int y = std::max(0, r.top()); y <= std::min(image.height() - 1, r.bottom()); ++y)
        for (int x = std::max(0, r.left()); x <= std::min(image.width() - 1, r.right()); ++x)
            if (image.pixelColor(x, y) != QColor(Qt::white)) return true;
    return false;
}
}

TEST(PictureSurface, SizesAreInTwipsAtFifteenToAPixel)
{
    Picture_Surface s(12240, 15840);
    EXPECT_EQ(s.Image().width(), 816);
    EXPECT_EQ(s.Image().height(), 1056);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 12240);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 15840);
    s.Set_Size(1500, 3000);
    EXPECT_EQ(s.Image().width(), 100);
    EXPECT_EQ(s.Image().height(), 200);
}

TEST(PictureSurface, PrintHangsTextFromThePenAndMovesIt)
{
    Picture_Surface s(6000, 3000);
    s.FontName = "Arial";
    s.FontSize = 12;
    double h = s.TextHeight("A");
    double w = s.TextWidth("Hello");
    // 12 point text is about 18-19 pixels high (270-285 twips).
    EXPECT_NEAR(h, 276, 15);
    EXPECT_GT(w, 300);
    s.CurrentX = 300;
    s.CurrentY = 600;
    s.Print("Hello");
    EXPECT_NEAR(s.CurrentX, 300 + w, 0.01);
    EXPECT_DOUBLE_EQ(s.CurrentY, 600);
    // Ink lies below the pen, inside the text's box, and nothing above it.
    EXPECT_TRUE(Has_Ink(s.Image(), QRect(20, 40, int(w / 15), int(h / 15))));
    EXPECT_FALSE(Has_Ink(s.Image(), QRect(0, 0, 400, 39)));
    s.Print("\nNext");
    EXPECT_NEAR(s.CurrentY, 600 + h, 0.01);
    EXPECT_NEAR(s.CurrentX, s.TextWidth("Next"), 0.01);
    s.Print_Line("x");
    EXPECT_DOUBLE_EQ(s.CurrentX, 0);
    EXPECT_NEAR(s.CurrentY, 600 + 2 * h, 0.01);
    // A bigger or bolder font measures wider.
    s.FontBold = true;
    EXPECT_GT(s.TextWidth("Hello"), w);
    EXPECT_NEAR(s.TextHeight("a\r\nb"), 2 * s.TextHeight("a"), 0.01);
    s.Cls();
    EXPECT_FALSE(Has_Ink(s.Image(), s.Image().rect()));
    EXPECT_EQ(s.CurrentX, 0);
    EXPECT_EQ(s.CurrentY, 0);
}

TEST(PictureSurface, LinesTakeColourWithRedInTheLowByteAndWidth)
{
    Picture_Surface s(1500, 1500);
    s.Line(150, 300, 1350, 300, 0x0000FF); // red
    EXPECT_EQ(s.Image().pixelColor(50, 20), QColor(255, 0, 0));
    EXPECT_DOUBLE_EQ(s.CurrentX, 1350);
    EXPECT_DOUBLE_EQ(s.CurrentY, 300);
    int thin = Count_Colour(s.Image(), QColor(255, 0, 0));
    s.Cls();
    s.DrawWidth = 3;
    s.Line(150, 300, 1350, 300, 0xFF0000); // blue
    EXPECT_EQ(s.Image().pixelColor(50, 20), QColor(0, 0, 255));
    EXPECT_GE(Count_Colour(s.Image(), QColor(0, 0, 255)), 3 * thin - 6);
}

TEST(PictureSurface, CustomScaleMapsUserUnits)
{
    Picture_Surface s(1500, 3000); // 100 x 200 pixels
    s.Scale(0, 0, 10, 20);
    EXPECT_DOUBLE_EQ(s.ScaleWidth(), 10);
    EXPECT_DOUBLE_EQ(s.ScaleHeight(), 20);
    s.Line(5, 0, 5, 20, 0);
    EXPECT_EQ(s.Image().pixelColor(50, 100), QColor(0, 0, 0));
    double wUser = s.TextWidth("Hello");
    s.Scale_Twips();
    EXPECT_NEAR(wUser * 150, s.TextWidth("Hello"), 0.01);
    s.Scale(-5, -5, 10, 10);
    EXPECT_DOUBLE_EQ(s.ScaleLeft(), -5);
    s.Cls();
    EXPECT_DOUBLE_EQ(s.CurrentX, -5);
}

TEST(RecordingSurface, RecordsEveryCallAndStillDraws)
{
    Recording_Surface s(3000, 3000);
    s.CurrentX = 100;
    s.CurrentY = 200;
    s.FontName = "Courier New";
    s.FontSize = 9.75;
    s.FontBold = true;
    s.FontItalic = true;
    s.ForeColor = 255;
    s.Print("Dim x");
    s.DrawWidth = 2;
    s.Line(0, 0, 150, 300, 65280);
    s.Cls();
    ASSERT_EQ(s.Calls.size(), 3u);
    EXPECT_EQ(s.Calls[0], "print 100,200 Courier New 9.75 bold+italic 255|Dim x");
    EXPECT_EQ(s.Calls[1], "line 0,0-150,300 2 65280");
    EXPECT_EQ(s.Calls[2], "cls");
}

TEST(Fonts, MetricCompatibleSubstitutesCountAsAvailable)
{
    EXPECT_TRUE(Fonts::Is_Available("Arial"));
    EXPECT_TRUE(Fonts::Is_Available("Times New Roman"));
    EXPECT_TRUE(Fonts::Is_Available("Courier New"));
    EXPECT_TRUE(Fonts::Is_Available("liberation sans"));
    EXPECT_FALSE(Fonts::Is_Available("No Such Face At All"));
    EXPECT_FALSE(Fonts::Is_Available(""));
}

namespace {
struct Code_Page_Of_Test {
    explicit Code_Page_Of_Test(int codePage) { Code_Page::Set_Active(codePage); }
    ~Code_Page_Of_Test() { Code_Page::Set_Active(1252); }
};
} // namespace

// The ink of a text reaches as far below its top as its deepest glyph's outline: the face's
// ascent and, under the baseline, the glyph's lowest point. Box-drawing characters of Liberation
// Sans reach the face's lowest point, under the font's line; letters with descenders end
// within it.
TEST(InkDepth, ReachesTheLowestPointOfTheDeepestGlyph)
{
    const Code_Page_Of_Test codePage(866);
    Picture_Surface s(6000, 3000);
    s.FontName = "Liberation Sans";
    s.FontSize = 20;
    QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("Liberation Sans")));
    ASSERT_TRUE(raw.isValid());
    raw.setPixelSize(1000);
    const double em = s.FontSize * 20, height = s.TextHeight("W");
    const struct {
        const char* text; // in code page 866
        char16_t deepest;
    } cases[] = {
        {"\xDB", u'\u2588'},         // full block
        {"\xB3", u'\u2502'},         // vertical line
        {"ab\xDC" "cd", u'\u2584'},  // lower half block among letters
        {"\xC5", u'\u253C'},         // crossing lines
        {"gap", u'g'},
        {"Wq", u'q'},
    };
    bool under = false; // some case reaches under the font's line
    for (const auto& c : cases) {
        const QList<quint32> glyph = raw.glyphIndexesForString(QString(QChar(c.deepest)));
        ASSERT_EQ(glyph.size(), 1);
        const double lowest = raw.pathForGlyph(glyph[0]).boundingRect().bottom();
        const double expected = std::max(height, (raw.ascent() + lowest) / 1000 * em);
        under = under || expected > height + 20;
        EXPECT_NEAR(s.Ink_Depth(c.text), expected, 1.5) << "deepest: U+" << std::hex << int(c.deepest);
    }
    EXPECT_TRUE(under);
}

// A bold text in a face that has no bold of its own is drawn with a stroke around its glyphs,
// a sixtieth of the size wide: its ink reaches that much further down than the regular text's.
// Noto Mono, Droid Sans Fallback and the Thai face they fall back on are emboldened by the font
// system (their faces are asked for as bold, but are not).
TEST(InkDepth, CountsTheStrokeThatEmboldensAFaceWithoutBold)
{
    const struct {
        const char* face;
        int codePage;
        const char* text;
    } cases[] = {
        {"Noto Mono", 1258, "g\xF2\xF2\xF2"},                     // dots below a g
        {"Droid Sans Fallback", 874, "\xA1\xDA\xD8\xDA\xD8"},     // Thai marks under a letter
        {"Noto Mono", 874, "x = \"\xA1\xDA\xD8\xDA\xD8\""},       // the same in a fallback run
    };
    for (const auto& c : cases) {
        const Code_Page_Of_Test codePage(c.codePage);
        Picture_Surface s(6000, 3000);
        s.FontName = c.face;
        s.FontSize = 30;
        const double regular = s.Ink_Depth(c.text);
        ASSERT_GT(regular, s.TextHeight("W") + 20) << c.face << ": the text should reach under the font's line";
        s.FontBold = true;
        EXPECT_NEAR(s.Ink_Depth(c.text) - regular, s.FontSize * 20 / 60, 1) << c.face << ' ' << c.text;
    }
}

// A text of one byte a character, which needs no shaping, in a face the font system emboldens:
// Noto Mono's descenders end just inside its line, and in bold the stroke takes them under it.
TEST(InkDepth, CountsTheStrokeOnATextThatNeedsNoShapingToo)
{
    Picture_Surface s(6000, 3000);
    s.FontName = "Noto Mono";
    s.FontSize = 30;
    const double em = s.FontSize * 20, height = s.TextHeight("W");
    QRawFont raw = QRawFont::fromFont(QFont(QStringLiteral("Noto Mono")));
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), QStringLiteral("Noto Mono"));
    raw.setPixelSize(1000);
    const QList<quint32> glyph = raw.glyphIndexesForString(QStringLiteral("g"));
    ASSERT_EQ(glyph.size(), 1);
    const double lowest = raw.pathForGlyph(glyph[0]).boundingRect().bottom();
    ASSERT_LT((raw.ascent() + lowest) / 1000 * em, height) << "the regular text should end inside its line";
    EXPECT_NEAR(s.Ink_Depth("gjpq"), height, 0.5);
    s.FontBold = true;
    const double expected = (raw.ascent() + lowest + 1000.0 / 60) / 1000 * em;
    ASSERT_GT(expected, height + 5);
    EXPECT_NEAR(s.Ink_Depth("gjpq"), expected, 1.5);
}
