// Nothing of a page's body is drawn on or under its footer's rule, looked at in the ink: the
// preview's page at 100 percent and the printed pages rendered at 200 dpi. Each case is a
// listing of modules, each from a page of its own, whose lines are one line of the case's
// again and again after a few lines of another height: every page ends with a line of the
// case's, at as many distances from the rule as there are modules. The cases' lines draw
// below their font's line (Arabic marks under letters set in the faces they fall back on,
// Thai vowels under letters, also only a few twips under the line, Thai marks stacked far
// under a letter), are underlined, set in a face of PostScript outlines, or hold a keyword in
// a taller or a shorter font. The body is in colour and the footer in black: a coloured pixel
// from the rule's top down is the body's.
#include "Replay_Fixture.h"
#include "listing/Layout_Fixture.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/Pdf_Tools.h"
#include <QDir>
#include <QImage>

namespace {

std::string Font_Of(const char* face, const char* size, bool bold, bool italic, bool underline, long color)
{
    auto flag = [](bool on) { return on ? std::string("#TRUE#") : std::string("#FALSE#"); };
    return "\"" + std::string(face) + "\"," + size + "," + flag(bold) + "," + flag(italic) + ",#FALSE#," +
           flag(underline) + "," + std::to_string(color);
}

constexpr long Red = 255, Green = 32768, Blue = 16711680;

struct Ink_Case {
    const char* name;
    std::string code, comment; // font records
    const char* keyword;       // a keyword of the lines, in `keywordFont`, or none
    std::string keywordFont;
    int code_page;
    bool landscape;
    std::string line;   // the case's line (UTF-8), every page ends with one; or lines, split by "\n"
    std::string filler; // the lines of another height before them, one more in each module
    std::vector<std::pair<int, std::string>> records = {}; // further settings records
};

void PrintTo(const Ink_Case& c, std::ostream* os) { *os << c.name; }

const std::vector<Ink_Case> Cases = {
    {"Arabic marks under letters in the faces Droid Sans Fallback 13 italic underlined falls back on",
     Font_Of("Droid Sans Fallback", "13", false, true, true, Red), Font_Of("DejaVu Sans", "11", false, false, false, Green),
     nullptr, "", 1256, false,
     "    s = \"\xD9\x85\xD9\x90\xD8\xAD\xD9\x90 \xD8\xA8\xD9\x90\xD9\x83\xD9\x90 \xD8\xAD\xD9\x8D\" & _",
     "    ' note"},
    {"Arabic kasratan in a DejaVu Sans Mono comment on a landscape sheet",
     Font_Of("Liberation Sans", "10", false, false, false, Red), Font_Of("DejaVu Sans Mono", "12", false, false, false, Green),
     nullptr, "", 1256, true, "    ' \xD9\x83\xD9\x90\xD8\xAA\xD8\xA7\xD8\xA8\xD9\x8D \xD8\xAD\xD9\x90\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D",
     "    x = 1"},
    {"Thai vowels under letters of the face Liberation Sans 12 underlined falls back on",
     Font_Of("Liberation Sans", "12", false, false, true, Red), Font_Of("DejaVu Sans", "10", false, false, false, Green),
     nullptr, "", 874, false,
     "    s = \"\xE0\xB8\xA4\xE0\xB8\x94\xE0\xB8\xB9 \xE0\xB8\x81\xE0\xB8\xB9\xE0\xB9\x89 \xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93\"",
     "    ' note"},
    {"six Thai marks stacked under a letter of the face Liberation Sans 10 falls back on, half-inch margins",
     Font_Of("Liberation Sans", "10", false, false, false, Red), Font_Of("DejaVu Sans", "13", false, false, false, Green),
     nullptr, "", 874, false,
     "    s = \"\xE0\xB8\x81\xE0\xB8\xBA\xE0\xB8\xB8\xE0\xB8\xBA\xE0\xB8\xB8\xE0\xB8\xBA\xE0\xB8\xB8\"", "    ' note",
     {{19, "-1,0,0,0,0,-1,-1,0,-1,0,0.5,0.5,0.5,0.5"}}},
    {"Thai vowels under letters a few twips under the line of Noto Mono 8, in the face it falls back on",
     Font_Of("Noto Mono", "8", false, false, false, Red), Font_Of("DejaVu Sans", "10", false, false, false, Green),
     nullptr, "", 874, false,
     "    s = \"\xE0\xB8\x81\xE0\xB8\xB8\xE0\xB8\x94\xE0\xB8\xB9 \xE0\xB8\x84\xE0\xB8\xB8\xE0\xB8\x93\"", "    ' note"},
    {"Nimbus Sans 14 bold italic underlined, a face of PostScript outlines, on a landscape sheet",
     Font_Of("Nimbus Sans", "14", true, true, true, Red), Font_Of("Droid Sans Fallback", "12", false, false, false, Green),
     nullptr, "", 1250, true, "    End If: gy = jq \xC5\x91\xC5\xB1 ' \xC3\xA1rv\xC3\xADzt\xC5\xB1r\xC5\x91", "    ' note"},
    {"a keyword in a taller font in lines of Noto Mono 12 italic underlined",
     Font_Of("Noto Mono", "12", false, true, true, Red), Font_Of("Liberation Mono", "11.65", false, true, false, Green),
     "Item", Font_Of("Nimbus Roman", "14", true, false, true, Blue), 1252, false, "        Item = Value * 43 + gap",
     "    ' note"},
    {"a keyword in a shorter font with Arabic marks after it",
     Font_Of("Noto Mono", "12", false, false, true, Red), Font_Of("Liberation Mono", "11", false, true, false, Green),
     "Value", Font_Of("WenQuanYi Zen Hei", "9", false, false, false, Blue), 1256, false,
     "        x = Value & \"\xD8\xAD\xD9\x90\xD8\xB3\xD8\xA7\xD8\xA8\xD9\x8D\"", "    ' note"},
    {"If blocks in Nimbus Sans 14 bold italic underlined, comments in Droid Sans Fallback 12, landscape, index on",
     Font_Of("Nimbus Sans", "14", true, true, true, Red), Font_Of("Droid Sans Fallback", "12", false, false, false, Green),
     nullptr, "", 1250, true, "    If a > 1 Then\n        b = 2\n    End If", "    ' note",
     {{18, "-1,\"\",\"\",\"\",\"\",\"\",\"\",\"\",0"}, {19, "0,-1,0,0,0,-1,-1,0,0,-1,6.35,19,12.7,7.62"}}},
    {"a wrapped comment between keywords of three fonts, landscape",
     Font_Of("Noto Mono", "12", false, true, true, Red), Font_Of("Liberation Mono", "11.65", false, true, false, Green),
     "Flag", Font_Of("Nimbus Roman", "14", true, false, false, Blue), 1252, true,
     "    If Flag > 1 Then\n        ' " + std::string("mot00 mot01 mot02 mot03 mot04 mot05 mot06 mot07 mot08 mot09 mot10 mot11 mot12 "
     "mot13 mot14 mot15 mot16 mot17 mot18 mot19 mot20 mot21 mot22 mot23 mot24 mot25 mot26 mot27 mot28 mot29 mot30 "
     "mot31 mot32 mot33 mot34 mot35 mot36 mot37 mot38 mot39 mot40 mot41 mot42 mot43 mot44 mot45 mot46 mot47 mot48 "
     "mot49 mot50 mot51 mot52 mot53 mot54 mot55 mot56 mot57 mot58 mot59") + "\n        Item = Value * 43\n    End If",
     "    x = 1",
     {{8, "2,1,2"}, {14, "\"Flag\",\"Value\",\"Item\""},
      {16, Font_Of("WenQuanYi Zen Hei", "11", false, false, false, Blue)},
      {17, Font_Of("Garuda", "12.92", false, false, false, Blue)}}},
};

// Where the footer's rule of a page's picture begins (its top row: the lowest run of rows
// each holding a dark grey line across a third of the picture), and the body's ink from
// there down: its pixels in colour.
struct Ink_Below {
    int rule = -1;
    int pixels = 0;
    int lowest = -1;
};

bool Is_Grey_Dark(QRgb p) { return qRed(p) < 128 && qGreen(p) < 128 && qBlue(p) < 128 &&
                                   std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) < 40; }
bool Is_Colour(QRgb p) { return std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 60; }

Ink_Below Body_Ink_Below_Rule(const QImage& picture)
{
    const QImage image = picture.convertToFormat(QImage::Format_RGB32);
    Ink_Below out;
    for (int y = image.height() - 1; y >= 0; --y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        int run = 0, longest = 0;
        for (int x = 0; x < image.width(); ++x) {
            run = Is_Grey_Dark(row[x]) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        if (longest * 3 >= image.width())
            out.rule = y;
        else if (out.rule >= 0)
            break;
    }
    if (out.rule < 0)
        return out;
    for (int y = out.rule; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (Is_Colour(row[x])) {
                ++out.pixels;
                out.lowest = y;
            }
    }
    return out;
}

class Ink_Above_Footer_Test : public Printed_Layout_Fixture, public ::testing::WithParamInterface<Ink_Case> {};

TEST_P(Ink_Above_Footer_Test, NothingOfTheBodyOnOrUnderTheFooterRule)
{
    const Ink_Case& c = GetParam();
    struct Restore {
        ~Restore() { Code_Page::Set_Active(1252); }
    } restore;
    Code_Page::Set_Active(c.code_page);
    std::vector<std::pair<int, std::string>> records = {
        {9, c.code},
        {10, c.comment},
        {13, Font_Of("Arial", "10", false, false, false, 0)},
        {19, std::string(c.landscape ? "0,-1" : "-1,0") + ",0,0,0,-1,-1,0,0,-1,11.3,18.8,10,17.1"}};
    if (c.keyword)
        records.insert(records.end(), {{14, "\"" + std::string(c.keyword) + "\",\"\",\"\""}, {15, c.keywordFont}});
    records.insert(records.end(), c.records.begin(), c.records.end());
    Load_Sample_Settings(records);
    ASSERT_FALSE(HasFatalFailure());
    Paper(9, c.landscape);
    auto& S = Print_Settings();
    S.File_Sep_Page = -1;
    S.File_Sep_Line = 0;
    S.File_Sep_No_Sep = 0;
    const int modules = 12;
    for (int m = 0; m < modules; ++m) {
        std::vector<std::string> lines = {"Attribute VB_Name = \"m" + std::to_string(m) + "\"", "Sub Go()"};
        for (int k = 0; k < m; ++k)
            lines.push_back(Code_Page::Encode(QString::fromStdString(c.filler)));
        const QStringList block = QString::fromStdString(c.line).split('\n');
        for (int k = 0; k < 80 / block.size(); ++k)
            for (const QString& line : block)
                lines.push_back(Code_Page::Encode(line));
        lines.push_back("    x = 0");
        lines.push_back("End Sub");
        Add_Read_File("m" + std::to_string(m) + ".bas", lines);
    }
    Printing::Build_Listing();
    ASSERT_TRUE(Messages().empty()) << Messages().front();
    auto& L = Listing();
    const int pages = static_cast<int>(L.PageArray.size()) - 1;
    ASSERT_GE(pages, 2 * modules);

    // The preview at 100 percent, a page at a time.
    L.Zoom = 1;
    L.Indent_Unit = 150;
    L.To_Printer = 0;
    Printing::Margins_To_Twips();
    std::string report;
    for (int p = 1; p <= pages; ++p) {
        Draw_Stored_Page(Picture, p);
        const Ink_Below ink = Body_Ink_Below_Rule(Picture.Image());
        if (ink.rule < 0)
            report += "page " + std::to_string(p) + ": no footer rule\n";
        else if (ink.pixels > 0)
            report += "page " + std::to_string(p) + ": " + std::to_string(ink.pixels) + " pixels of the body down to " +
                      std::to_string((ink.lowest + 1 - ink.rule) * 0.75) + " pt under the rule's top\n";
    }
    EXPECT_EQ(report, "") << "on the preview";

    // On paper: through the test queue, or to a PDF file for a landscape sheet, which the
    // queue turns on its side. Each sheet's bottom quarter rendered at 200 dpi.
    if (c.landscape) {
        pdf = (Folder / "landscape.pdf").string();
        Print_Listing(pdf, 9, true);
    } else {
        pdf = Print_Listing_To_Queue(9, false);
    }
    ASSERT_FALSE(pdf.empty()) << "no PDF file from the queue";
    const int sheets = Pdf_Tools::Pages(pdf);
    ASSERT_EQ(sheets, c.landscape ? (pages + 1) / 2 : pages);
    double width = 0, height = 0;
    ASSERT_TRUE(Pdf_Tools::Page_Size(pdf, width, height));
    const int pixels = static_cast<int>(height * 200 / 72);
    const QString prefix = QString::fromStdString((Folder / "sheet").string());
    Pdf_Tools::Run("pdftoppm", {"-r", "200", "-png", "-y", QString::number(pixels * 3 / 4), "-H",
                                QString::number(pixels / 4), QString::fromStdString(pdf), prefix});
    report.clear();
    const QStringList rendered = QDir(QString::fromStdString(Folder.string()))
                                     .entryList({QStringLiteral("sheet*.png")}, QDir::Files, QDir::Name);
    ASSERT_EQ(rendered.size(), sheets);
    for (int s = 0; s < sheets; ++s) {
        const QString file = QString::fromStdString(Folder.string()) + "/" + rendered[s];
        const QImage image(file);
        ASSERT_FALSE(image.isNull()) << file.toStdString();
        const Ink_Below ink = Body_Ink_Below_Rule(image);
        if (ink.rule < 0)
            report += "sheet " + std::to_string(s + 1) + ": no footer rule\n";
        else if (ink.pixels > 0)
            report += "sheet " + std::to_string(s + 1) + ": " + std::to_string(ink.pixels) +
                      " pixels of the body down to " + std::to_string((ink.lowest + 1 - ink.rule) * 0.36) +
                      " pt under the rule's top\n";
        QFile::remove(file);
    }
    EXPECT_EQ(report, "") << "on paper";
}

INSTANTIATE_TEST_SUITE_P(Cases, Ink_Above_Footer_Test, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Ink_Case>& info) { return Test_Name_Of(info.param.name); });

} // namespace
