// Text in other scripts on the picture and the printer: a character the chosen font has no
// glyph for is drawn in an installed font that has one, measured with that font, so that
// the drawing stays within the text's measured width on both; the PDF gives the text back;
// a line of words that read right to left is drawn with each right-to-left run reversed in
// the span it takes.
#include "Pdf_Printer_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/Pdf_Tools.h"
#include "platform/Bidi.h"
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
    ASSERT_TRUE(Bidi::Has_Right_To_Left(words[1]));
    EXPECT_FALSE(Bidi::Has_Right_To_Left(words[4]));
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

// Lines of words kept for their order, Hebrew (1255) and Arabic (1256): the pieces drawn,
// from left to right, stand where the Unicode bidirectional algorithm puts the line's
// characters in a left-to-right paragraph (numbers, parentheses, punctuation and direction
// marks among right-to-left words), a right-to-left piece read right to left; and they fill
// the line's span one after the other at their measured widths, without a gap or an overlap.
TEST(Other_Scripts, RightToLeftLinesStandInTheBidirectionalAlgorithmsOrder)
{
    struct Case {
        int code_page;
        std::vector<const char*> words;  // printed one after the other
        std::vector<const char*> shown;  // the pieces drawn, from left to right
    };
    const Case cases[] = {
        // The digits and the quote after them stay right of the word in the string.
        {1255, {"MsgBox ", "\"שלום 15\", ", "vbOKOnly"}, {"MsgBox ", "\"", "15", "שלום ", "\", ", "vbOKOnly"}},
        {1256, {"MsgBox ", "\"تلفن 15\", ", "vbOKOnly"}, {"MsgBox ", "\"", "15", "تلفن ", "\", ", "vbOKOnly"}},
        {1255, {"MsgBox ", "\"שלום עולם\", ", "vbOKOnly"}, {"MsgBox ", "\"", "שלום עולם", "\", ", "vbOKOnly"}},
        // Right-to-left marks: each date piece in its own place, the numbers left to right.
        {1255,
         {"x = ", "15\u200F/12\u200F/2026 ", "' ", "15\u200F/12\u200F/2026"},
         {"x = ", "15", "2026", "\u200F/", "12", "\u200F/", "15", "' ", " ", "2026", "\u200F/", "12", "\u200F/"}},
        // A left-to-right mark keeps the number after the word where it is.
        {1255, {"' ", "שלום\u200E 15"}, {"' ", "שלום", "\u200E 15"}},
        {1255, {"' ", "שלום 15"}, {"' ", "15", "שלום "}},
        // A number in parentheses between two words, and after a word: the parentheses go
        // with the words, and with Latin letters inside them stay left to right; a percent
        // goes with its number.
        {1255, {"' ", "שלום ", "(15) ", "עולם"}, {"' ", "עולם", ") ", "15", "(", "שלום "}},
        {1255, {"' ", "שלום ", "(abc) ", "עולם"}, {"' ", "שלום", " ", "(abc) ", "עולם"}},
        {1255, {"x = ", "\"שלום ", "(50%)\""}, {"x = ", "\"", ")", "50%", "(", "שלום ", "\""}},
        // Arabic digits after Arabic letters, and a right-to-left mark alone between two
        // Latin letters.
        {1256, {"' ", "الرقم ", "15 ", "مرة"}, {"' ", "مرة", " ", "15", "الرقم "}},
        {1256, {"x = a\u200Fb"}, {"x = a", "\u200F", "b"}},
        // A soft hyphen goes with the letter before it.
        {1255, {"' ", "א\u00ADב ", "x\u00ADא"}, {"' ", "א\u00ADב", " ", "x\u00AD", "א"}},
    };
    for (const Case& c : cases) {
        Code_Page_Guard page(c.code_page);
        std::string line;
        for (const char* w : c.words)
            line += w;
        SCOPED_TRACE(line);
        Recording_Surface r;
        r.FontName = "Arial";
        r.FontSize = 10;
        r.CurrentX = 1000;
        r.CurrentY = 500;
        r.Begin_Line_Order();
        for (const char* w : c.words)
            r.Print(Bytes_Of(w));
        const double end = r.CurrentX;
        r.End_Line_Order();
        std::vector<std::pair<double, std::string>> printed;
        for (const std::string& call : r.Calls) {
            auto m = QRegularExpression("^print ([-0-9.]+),").match(QString::fromStdString(call));
            if (m.hasMatch())
                printed.emplace_back(m.captured(1).toDouble(), call.substr(call.find('|') + 1));
        }
        std::stable_sort(printed.begin(), printed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<std::string> shown;
        for (const auto& p : printed)
            shown.push_back(Code_Page::Decode(p.second).toStdString());
        EXPECT_EQ(shown, std::vector<std::string>(c.shown.begin(), c.shown.end()));
        double x = 1000;
        for (const auto& p : printed) {
            EXPECT_NEAR(p.first, x, 0.5) << Code_Page::Decode(p.second).toStdString();
            x = p.first + r.TextWidth(p.second);
        }
        EXPECT_NEAR(x, end, 0.5);
    }
}

// A soft hyphen is a character like any other: drawn with the font's hyphen and measured
// as drawn, between Latin letters (a font set by each character's width, and an underlined
// one the shaper sets) and between right-to-left letters. Kept for its line's order, a
// soft hyphen between right-to-left letters in an underlined or struck-through font is
// drawn too.
TEST(Other_Scripts, ASoftHyphenIsDrawnAndMeasuredAsAHyphen)
{
    struct Case {
        int code_page;
        const char* soft;   // bytes: 0xAD between letters
        const char* hyphen; // the same with a hyphen
    };
    const Case cases[] = {{1252, "x = \"ab\xAD" "cd\"", "x = \"ab-cd\""},
                          {1250, "x = \"ab\xAD" "cd\"", "x = \"ab-cd\""},
                          {1255, "\xE0\xAD\xE1", "\xE0-\xE1"},
                          {1256, "\xC5\xAD\xD4", "\xC5-\xD4"}};
    for (const Case& c : cases)
        for (int style = 0; style < 3; ++style) {
            SCOPED_TRACE(std::to_string(c.code_page) + " " + std::to_string(style));
            Code_Page_Guard page(c.code_page);
            std::vector<QImage> drawn;
            for (const char* text : {c.soft, c.hyphen}) {
                Picture_Surface picture(6000, 600);
                picture.FontName = "Arial";
                picture.FontSize = 12;
                picture.FontUnderline = style == 1;
                picture.FontStrikethru = style == 2;
                picture.CurrentX = 300;
                picture.CurrentY = 100;
                const double width = picture.TextWidth(text);
                if (drawn.empty()) {
                    std::string without = text;
                    std::erase(without, '\xAD');
                    EXPECT_GT(width, picture.TextWidth(without) + 40);
                }
                picture.Begin_Line_Order();
                picture.Print(text);
                picture.End_Line_Order();
                picture.CurrentX = 300;
                picture.Print(text);
                EXPECT_NEAR(picture.CurrentX, 300 + width, 0.01);
                drawn.push_back(picture.Image());
            }
            EXPECT_EQ(drawn[0], drawn[1]);
        }
}

// On paper a soft hyphen prints with its glyph, as wide as a hyphen.
TEST_F(PdfPrinter, ASoftHyphenPrintsBetweenItsLetters)
{
    Printer().FontName = "Arial";
    Printer().FontSize = 12;
    Printer().CurrentX = 1500;
    Printer().CurrentY = 600;
    Printer().Print_Line("x = \"ab\xAD" "cd\"");
    Printer().CurrentX = 1500;
    Printer().Print_Line("x = \"ab-cd\"");
    Printer().EndDoc();
    const auto words = Pdf_Tools::Words(pdf);
    ASSERT_EQ(words.count(1), 1u);
    std::vector<Pdf_Tools::Pdf_Word> quoted;
    for (const Pdf_Tools::Pdf_Word& w : words.at(1))
        if (w.text.startsWith("\"ab")) quoted.push_back(w);
    ASSERT_EQ(quoted.size(), 2u);
    EXPECT_EQ(quoted[0].text.size(), 7) << quoted[0].text.toStdString();
    EXPECT_NEAR(quoted[0].x2 - quoted[0].x, quoted[1].x2 - quoted[1].x, 0.05);
}
