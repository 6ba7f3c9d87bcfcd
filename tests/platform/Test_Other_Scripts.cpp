// Text in other scripts on the picture and the printer: a character the chosen font has no
// glyph for is drawn in an installed font that has one, measured with that font, so that
// the drawing stays within the text's measured width on both; the PDF gives the text back;
// a line of words that read right to left is drawn with each right-to-left run reversed in
// the span it takes.
#include "Pdf_Printer_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/Pdf_Tools.h"
#include "platform/Surface.h"
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>

namespace {

struct Script_Case {
    int code_page;
    const char* utf8;
};

// Samples of the scripts of the code pages, each of two words.
const Script_Case Scripts[] = {
    {936, "客户资料 缴费日期"},       {950, "繳費日期 客戶資料"}, {932, "日本語 テキスト"},
    {949, "한국어 텍스트"},            {1251, "Привет мир"},        {1253, "Καλημέρα κόσμε"},
    {1255, "שלום עולם"},               {1256, "مرحبا بالعالم"},     {874, "สวัสดี ครับ"},
};

struct Code_Page_Guard {
    explicit Code_Page_Guard(int cp) { Code_Page::Set_Active(cp); }
    ~Code_Page_Guard() { Code_Page::Set_Active(1252); }
};

// The columns of an image's box that hold ink (a pixel darker than light grey).
std::vector<int> Ink_Columns(const QImage& image, const QRect& box)
{
    std::vector<int> columns;
    const QRect area = box.intersected(image.rect());
    for (int x = area.left(); x <= area.right(); ++x)
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 160) {
                columns.push_back(x);
                break;
            }
    return columns;
}

// The text of a PDF file as poppler reads it, without the marks it sets around a
// right-to-left run.
std::string Text_Of(const std::string& pdf)
{
    return Pdf_Tools::Run("pdftotext", {QString::fromStdString(pdf), "-"})
        .remove(QRegularExpression("[\\x{202A}-\\x{202E}]"))
        .trimmed()
        .toStdString();
}

std::string Bytes_Of(const char* utf8)
{
    return Code_Page::Encode(QString::fromUtf8(utf8));
}

} // namespace

// Each script is drawn on the picture within its measured width, the width of the fonts that
// draw it, and covers most of it; it prints within the same width and reads back as written.
// In a face without these letters (Arial), and in faces that have the Arabic and Hebrew
// letters, which must still be shaped (DejaVu Sans; DejaVu Sans Mono, a face that otherwise
// sets each character by its width).
TEST_F(PdfPrinter, EveryScriptDrawsWithinItsWidthOnPictureAndPaper)
{
    for (const char* face : {"Arial", "DejaVu Sans", "DejaVu Sans Mono"})
    for (const Script_Case& c : Scripts) {
        SCOPED_TRACE(std::string(face) + ": " + c.utf8);
        Code_Page_Guard page(c.code_page);
        const std::string text = Bytes_Of(c.utf8);
        ASSERT_EQ(Code_Page::Decode(text), QString::fromUtf8(c.utf8));

        Picture_Surface picture(12240, 3000);
        picture.FontName = face;
        picture.FontSize = 14;
        const double width = picture.TextWidth(text);
        ASSERT_GT(width, 300);
        picture.CurrentX = 1500;
        picture.CurrentY = 600;
        picture.Print(text);
        EXPECT_NEAR(picture.CurrentX, 1500 + width, 0.01);
        const std::vector<int> ink = Ink_Columns(picture.Image(), QRect(0, 0, picture.Image().width(), 200));
        ASSERT_FALSE(ink.empty());
        EXPECT_GE(ink.front(), 1500 / 15 - 1);
        EXPECT_LE(ink.back(), int(std::ceil((1500 + width) / 15)) + 1);
        EXPECT_GE(ink.back() - ink.front(), int(0.8 * width / 15));

        // On paper, in a document of its own.
        Reset_Printer();
        const std::string file = Files::Join(root, "script" + std::to_string(c.code_page) + "-" +
                                                       std::to_string(std::string(face).size()) + ".pdf");
        Printer().Use_Pdf(file);
        Printer().FontName = face;
        Printer().FontSize = 14;
        EXPECT_NEAR(Printer().TextWidth(text), width, 0.01);
        Printer().CurrentX = 1500;
        Printer().CurrentY = 600;
        Printer().Print(text);
        Printer().EndDoc();
        EXPECT_EQ(Text_Of(file), std::string(c.utf8));
        const auto words = Pdf_Tools::Words(file);
        ASSERT_EQ(words.count(1), 1u);
        ASSERT_FALSE(words.at(1).empty());
        for (const Pdf_Tools::Pdf_Word& w : words.at(1)) {
            EXPECT_GE(w.x, 1500 / 20.0 - 0.5) << w.text.toStdString();
            EXPECT_LE(w.x2, (1500 + width) / 20.0 + 0.5) << w.text.toStdString();
        }
    }
}

// Two different Chinese words draw unlike each other (a face without their glyphs would draw
// boxes alike), and alike where they are the same word.
TEST(Other_Scripts, DifferentChineseWordsDrawUnlike)
{
    for (int cp : {936, 950}) {
        SCOPED_TRACE(cp);
        Code_Page_Guard page(cp);
        const std::string first = Bytes_Of(cp == 936 ? "客户资料" : "客戶資料");
        const std::string second = Bytes_Of(cp == 936 ? "缴费日期" : "繳費日期");
        Picture_Surface picture(12240, 3000);
        picture.FontName = "Arial";
        picture.FontSize = 12;
        const std::string words[] = {first, second, first};
        std::vector<QImage> drawn;
        for (int i = 0; i < 3; ++i) {
            picture.CurrentX = 1500;
            picture.CurrentY = 300 + 900 * i;
            picture.Print(words[i]);
            drawn.push_back(picture.Image().copy(QRect(100, 20 + 60 * i, 200, 40)));
        }
        EXPECT_NE(drawn[0], drawn[1]);
        EXPECT_EQ(drawn[0], drawn[2]);
        EXPECT_FALSE(Ink_Columns(drawn[1], drawn[1].rect()).empty());
    }
}

// A line of words kept for its order: the right-to-left run of three words is drawn reversed
// in the span it takes, the code before it and the words after it where they were placed;
// a white box takes the words under it off the line.
TEST(Other_Scripts, RightToLeftRunsOfALineAreDrawnReversedInTheirSpan)
{
    Code_Page_Guard page(1256);
    Recording_Surface r;
    r.FontName = "Arial";
    r.FontSize = 10;
    const std::vector<std::string> words = {Bytes_Of("x = 1 ' "), Bytes_Of("مرحبا "), Bytes_Of("بالعالم "),
                                            Bytes_Of("الجميل"), " end"};
    ASSERT_TRUE(Surface::Has_Right_To_Left(words[1]));
    EXPECT_FALSE(Surface::Has_Right_To_Left(words[4]));
    std::vector<double> at, width;
    r.CurrentX = 1000;
    r.CurrentY = 500;
    r.Begin_Line_Order();
    r.Print(Bytes_Of("erased"));
    r.Fill_Box(1000, 500, 9000, 700, 0xFFFFFF);
    r.CurrentX = 1000;
    for (const std::string& w : words) {
        at.push_back(r.CurrentX);
        width.push_back(r.TextWidth(w));
        r.Print(w);
    }
    const double end = r.CurrentX;
    EXPECT_TRUE(std::none_of(r.Calls.begin(), r.Calls.end(), [](const std::string& c) { return c.rfind("print", 0) == 0; }));
    r.End_Line_Order();
    EXPECT_NEAR(r.CurrentX, end, 0.01);
    std::vector<std::pair<double, std::string>> printed;
    for (const std::string& c : r.Calls) {
        auto m = QRegularExpression("^print ([-0-9.]+),([-0-9.]+) .*\\|(.*)$").match(QString::fromStdString(c));
        if (m.hasMatch())
            printed.emplace_back(m.captured(1).toDouble(), c.substr(c.find('|') + 1));
    }
    ASSERT_EQ(printed.size(), words.size());
    const double spanLeft = at[1], spanRight = at[3] + width[3];
    const double expected[] = {at[0], spanRight - width[1], spanRight - width[1] - width[2], spanLeft, at[4]};
    for (size_t i = 0; i < words.size(); ++i) {
        EXPECT_EQ(printed[i].second, words[i]);
        EXPECT_NEAR(printed[i].first, expected[i], 0.02) << i;
    }
    // Without right-to-left text nothing moves.
    Code_Page_Guard western(1252);
    r.Calls.clear();
    r.CurrentX = 1000;
    r.Begin_Line_Order();
    r.Print("abc ");
    r.Print("def");
    r.End_Line_Order();
    ASSERT_EQ(r.Calls.size(), 2u);
    EXPECT_EQ(r.Calls[0].substr(0, 11), "print 1000,");
}
