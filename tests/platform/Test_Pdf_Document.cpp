// The printer's PDF document read back: every character of every font comes back as the
// text printed, faces of every kind are drawn, and the document's lines stand where drawn.
#include <gtest/gtest.h>
#include "Pdf_Printer_Fixture.h"
#include "Pdf_Tools.h"
#include "platform/Files.h"
#include "platform/Pdf_Writer.h"
#include "platform/Printer.h"
#include "support/Error_Of.h"
#include "support/In_Locale.h"
#include <QFile>
#include <QFont>
#include <QGlyphRun>
#include <QPainterPath>
#include <QRawFont>
#include <QFontMetricsF>
#include <QTextLayout>
#include "platform/Surface.h"
#include <QImage>
#include <QPrinter>
#include <QRectF>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <set>
#include <filesystem>
#include <sys/stat.h>
#include <string>
#include <vector>

namespace {
class PdfDocument : public PdfPrinter {
protected:
    // Page 1 as a picture at 144 dpi.
    QImage Picture()
    {
        const std::string png = Files::Join(root, "page");
        Pdf_Tools::Run("pdftoppm", {"-r", "144", "-f", "1", "-l", "1", "-png", QString::fromStdString(pdf),
                                    QString::fromStdString(png)});
        return QImage(QString::fromStdString(png + "-1.png"));
    }

    // Dark pixels in a box given in twips.
    static int Ink(const QImage& image, double left, double top, double right, double bottom)
    {
        int n = 0;
        const double k = 144.0 / 1440;
        for (int y = int(top * k); y <= int(bottom * k) && y < image.height(); ++y)
            for (int x = int(left * k); x <= int(right * k) && x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) ++n;
        return n;
    }
};

// Every printable Windows-1252 character, in runs of the characters a PDF string escapes
// and of those that fonts join into one glyph.
std::vector<std::string> Sample_Lines()
{
    std::vector<std::string> lines;
    std::string row;
    for (int c = 0x21; c <= 0xFF; ++c) {
        if (c == 0x7F || c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D || c == 0xAD || c == 0xA0)
            continue;
        row += char(c);
        if (row.size() == 40) {
            lines.push_back(row);
            row.clear();
        }
    }
    lines.push_back(row);
    lines.push_back("If (a \\ b) Then s = \"(\" & Chr$(13) ' ) \\\\ (");
    lines.push_back("office affluent ffl fi Th -> != www");
    return lines;
}
} // namespace

// Each face prints every character so that the PDF's text reads as printed: the glyphs carry
// their characters, joined glyphs (DejaVu's ligatures) included, and no glyph byte breaks
// the content's strings. Faces of PostScript outlines (URW's) are searchable too.
TEST_F(PdfDocument, EveryCharacterOfEveryFaceReadsBackAsPrinted)
{
    struct Face {
        const char* name;
        bool bold, italic;
    };
    const Face faces[] = {{"Arial", false, false},        {"Arial", true, false},
                          {"Courier New", false, false},  {"Courier New", true, true},
                          {"Times New Roman", false, true}, {"DejaVu Sans", false, false},
                          {"Nimbus Sans", false, false},  {"URW Bookman", true, false}};
    const std::vector<std::string> lines = Sample_Lines();
    Printer_Object& p = Printer();
    for (const Face& f : faces) {
        p.FontName = f.name;
        p.FontBold = f.bold;
        p.FontItalic = f.italic;
        p.FontSize = 9;
        p.CurrentX = 720;
        p.CurrentY = 720;
        for (const std::string& line : lines) {
            p.CurrentX = 720;
            p.Print_Line(line);
        }
        p.NewPage();
    }
    p.EndDoc();
    const int faceCount = int(sizeof faces / sizeof faces[0]);
    ASSERT_EQ(Pdf_Tools::Pages(pdf), faceCount);
    for (int page = 1; page <= faceCount; ++page) {
        SCOPED_TRACE(faces[page - 1].name);
        const QString text = Pdf_Tools::Run("pdftotext", {"-raw", "-f", QString::number(page), "-l",
                                                         QString::number(page), QString::fromStdString(pdf), "-"});
        QStringList got = text.split('\n', Qt::SkipEmptyParts);
        got.removeAll("\f");
        ASSERT_GE(got.size(), int(lines.size()));
        for (size_t i = 0; i < lines.size(); ++i) {
            // pdftotext marks the page's end with a form feed.
            QString line = got[int(i)];
            line.remove('\f');
            EXPECT_EQ(line, Files::Decode(lines[i]));
        }
    }
    const QString fonts = Pdf_Tools::Run("pdffonts", {QString::fromStdString(pdf)});
    EXPECT_TRUE(fonts.contains("LiberationSans-Bold") || fonts.contains("LiberationSansBold")) << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("LiberationMonoBoldItalic") || fonts.contains("LiberationMono-BoldItalic"))
        << fonts.toStdString();
    EXPECT_TRUE(fonts.contains("DejaVuSans")) << fonts.toStdString();
}

// A face without TrueType outlines (an OpenType face of PostScript outlines) is drawn in its
// own shapes where the text stands; underline and strike-through run the text's width.
TEST_F(PdfDocument, EveryKindOfFaceAndTextLineIsDrawnWhereTheTextStands)
{
    Printer_Object& p = Printer();
    p.FontSize = 14;
    struct Sample {
        const char* face;
        bool underline, strike;
        double y = 0, width = 0, height = 0, word = 0, space = 0;
    };
    Sample samples[] = {{"Nimbus Sans", false, false}, {"URW Bookman", false, false}, {"Arial", true, false},
                        {"Courier New", false, true}};
    double y = 1440;
    for (Sample& s : samples) {
        p.FontName = s.face;
        p.FontUnderline = s.underline;
        p.FontStrikethru = s.strike;
        p.CurrentX = 1440;
        p.CurrentY = y;
        s.y = y;
        s.width = p.TextWidth("Wxyz Wxyz");
        s.height = p.TextHeight("W");
        s.word = p.TextWidth("Wxyz");
        s.space = p.TextWidth(" ");
        p.Print("Wxyz Wxyz");
        EXPECT_NEAR(p.CurrentX, 1440 + s.width, 0.01) << s.face;
        y += 1440;
    }
    p.EndDoc();
    const QImage image = Picture();
    ASSERT_FALSE(image.isNull());
    for (const Sample& s : samples) {
        SCOPED_TRACE(s.face);
        // Ink in the text's box, none beside it.
        EXPECT_GT(Ink(image, 1440, s.y, 1440 + s.width, s.y + s.height), 200);
        EXPECT_EQ(Ink(image, 1440 + s.width + 60, s.y, 1440 + s.width + 1440, s.y + s.height), 0);
        // A line through or under the text is ink across the gap between its two words.
        const double gapLeft = 1440 + s.word + s.space / 3, gapRight = gapLeft + s.space / 3;
        const int gap = Ink(image, gapLeft, s.y, gapRight, s.y + s.height);
        if (s.underline || s.strike) EXPECT_GT(gap, 0);
        else EXPECT_EQ(gap, 0);
    }
}

// Lines and boxes stand where they were drawn, in their width.
TEST_F(PdfDocument, LinesAndBoxesStandWhereDrawn)
{
    Printer_Object& p = Printer();
    p.DrawWidth = 3;
    p.Line(1440, 2880, 7200, 2880, 0);     // across
    p.Line(1440, 4320, 1440, 8640, 0xFF);  // down, red
    p.Fill_Box(4320, 5760, 5760, 7200, 0); // a square inch
    p.EndDoc();
    const QImage image = Picture();
    ASSERT_FALSE(image.isNull());
    // Three screen pixels wide: 45 twips, about 4.5 pixels at 144 dpi.
    EXPECT_GT(Ink(image, 1440, 2860, 7200, 2900), 3 * 570);
    EXPECT_EQ(Ink(image, 1440, 2800, 7200, 2840), 0);
    const QColor red = image.pixelColor(144, 600);
    EXPECT_GT(red.red(), 200);
    EXPECT_LT(red.green(), 60);
    EXPECT_GT(Ink(image, 4340, 5780, 5740, 7180), 130 * 130);
    EXPECT_EQ(Ink(image, 5800, 5760, 7200, 7200), 0);
}

// On a monochrome printer every colour is drawn as its grey; in colour as it is.
// A monochrome printer draws every colour but white black, not as a grey: the page's colour
// operators set black (or white) only, and the red text, blue line and green box come out
// as black ink. A colour printer keeps the colours.
TEST_F(PdfDocument, AMonochromePrinterDrawsEveryColourBlack)
{
    for (int mode : {1, 2}) {
        SCOPED_TRACE(mode);
        Printer_Object& p = Printer();
        p.Set_ColorMode(mode);
        p.FontName = "Arial";
        p.FontSize = 24;
        p.FontBold = true;
        p.ForeColor = 0x0000FF; // red
        p.CurrentX = 1440;
        p.CurrentY = 1440;
        p.Print("MMMM");
        p.DrawWidth = 4;
        p.Line(1440, 2880, 7200, 2880, 0xFF0000); // blue
        p.Fill_Box(1440, 4320, 2880, 5760, 0x00FF00); // green
        p.Fill_Box(4320, 4320, 5760, 5760, 0xC0C0C0); // light grey
        p.Fill_Box(4320, 4320, 5000, 5000, 0xFFFFFF); // white on it
        p.EndDoc();
        const std::set<std::string> set = Pdf_Tools::Colour_Operators(pdf);
        const QImage image = Picture();
        ASSERT_FALSE(image.isNull());
        int coloured = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::max({c.red(), c.green(), c.blue()}) - std::min({c.red(), c.green(), c.blue()}) > 40) ++coloured;
            }
        // Inside the green and the light grey box, away from their edges.
        const QColor green = image.pixelColor(int(2160 * 0.1), int(5040 * 0.1));
        const QColor grey = image.pixelColor(int(5400 * 0.1), int(5400 * 0.1));
        const QColor white = image.pixelColor(int(4660 * 0.1), int(4660 * 0.1));
        EXPECT_EQ(white, QColor(Qt::white));
        if (mode == 1) {
            for (const std::string& op : set)
                EXPECT_TRUE(op == "0 g" || op == "0 G" || op == "1 g" || op == "1 G") << op;
            EXPECT_EQ(coloured, 0);
            EXPECT_EQ(green, QColor(Qt::black));
            EXPECT_EQ(grey, QColor(Qt::black));
            EXPECT_GT(Ink(image, 1440, 1440, 4320, 1900), 400); // the text, in black
        } else {
            EXPECT_GT(coloured, 144 * 144);
            EXPECT_EQ(green, QColor(0, 255, 0));
        }
        Files::Remove(pdf);
    }
}

// A document goes to a regular file only: a folder or a FIFO named as the PDF file is
// refused before anything is written and stays as it was; a symbolic link stays a link and
// the file it leads to gets the document. A new file gets the usual mode, a replaced one
// keeps its own.
TEST_F(PdfDocument, TheDocumentReplacesOnlyARegularFileAndKeepsLinksAndModes)
{
    namespace fs = std::filesystem;
    const std::string folder = Files::Join(root, "folder.pdf"), fifo = Files::Join(root, "fifo.pdf");
    fs::create_directory(folder);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {folder, fifo}) {
        SCOPED_TRACE(path);
        Printer().Use_Pdf(path);
        EXPECT_EQ(Error_Of([] {
                      Printer().Print("x");
                      Printer().EndDoc();
                  }),
                  482);
        Printer().KillDoc();
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));

    const std::string target = Files::Join(root, "real.pdf"), link = Files::Join(root, "link.pdf");
    Files::Write_Bytes(target, "an older listing");
    fs::permissions(target, fs::perms(0640));
    fs::create_symlink("real.pdf", link);
    Printer().Use_Pdf(link);
    Printer().Print("Through the link");
    Printer().EndDoc();
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(Pdf_Tools::Text(target).contains("Through the link"));
    EXPECT_EQ(fs::status(target).permissions() & fs::perms::mask, fs::perms(0640));

    const mode_t mask = ::umask(022);
    Printer().Use_Pdf(pdf);
    Printer().Print("A new file");
    Printer().EndDoc();
    ::umask(mask);
    EXPECT_EQ(fs::status(pdf).permissions() & fs::perms::mask, fs::perms(0644));
    // Nothing else is left in the folder: no temporary file of the refused documents.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(root)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 5);
}

// A file that cannot be written (a full disk) makes the document fail, with the reason in
// the program's words, English, under any locale (the C library's own are German under
// de_DE, Russian in UTF-8 under ru_RU).
TEST(PdfWriter, AFileThatCannotBeWrittenFailsTheDocumentWithTheReason)
{
    for (const char* name : {"C", "de_DE.UTF-8", "ru_RU.UTF-8"}) {
        SCOPED_TRACE(name);
        In_Locale locale(name);
        ASSERT_TRUE(locale.Installed()) << name << " is not installed (.ci/setup.sh generates it)";
        Pdf_Writer writer;
        ASSERT_TRUE(writer.Open("/dev/full", 1200, false, "Tamberlox"));
        for (int page = 0; page < 3; ++page) {
            writer.Begin_Page(9920, 14030);
            for (int i = 0; i < 2000; ++i)
                writer.Box(QRectF(i % 97 * 100, i * 7, 53 + i % 13, 40), i * 7919);
        }
        EXPECT_FALSE(writer.Close());
        EXPECT_TRUE(writer.Failed());
        EXPECT_EQ(writer.Error(), "No space left on device");
    }
}

// A writer of a document in a folder of its own, on its first page (A4 at 1200 dpi).
struct One_Page {
    QTemporaryDir dir;
    std::string pdf;
    Pdf_Writer writer;
    explicit One_Page(const char* name) : pdf(Files::Join(dir.path().toStdString(), name)) {}
    bool Open()
    {
        if (!writer.Open(pdf, 1200, false, "Tamberlox")) return false;
        writer.Begin_Page(9920, 14030);
        return true;
    }
};

// A face the font system did not give (an empty raw font, as a glyph run of a font too large
// for it has) draws nothing: the document is written whole, without it.
TEST(PdfWriter, AFaceTheFontSystemDidNotGiveDrawsNothing)
{
    One_Page page("none.pdf");
    ASSERT_TRUE(page.Open());
    Pdf_Writer& writer = page.writer;
    const std::string& pdf = page.pdf;
    const QRawFont none;
    ASSERT_FALSE(none.isValid());
    const quint32 glyphs[] = {55, 82, 87};
    const double x[] = {0, 600, 1200};
    writer.Glyphs(none, glyphs, x, nullptr, 3, QPointF(1200, 1200), 0, "Tot", false, false, 1000);
    QGlyphRun run;
    run.setRawFont(none);
    run.setGlyphIndexes({55, 82});
    run.setPositions({QPointF(0, 0), QPointF(600, 0)});
    writer.Glyphs(run, QPointF(1200, 2400), 0, "To", false, false);
    writer.Box(QRectF(1200, 3600, 2400, 100), 0);
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(Pdf_Tools::Pages(pdf), 1);
    EXPECT_EQ(Pdf_Tools::Streams(pdf).find(" Tf"), std::string::npos);
}

// Glyphs set one after the other by their advances.
QList<QPointF> Along(const QRawFont& face, const QList<quint32>& glyphs)
{
    QList<QPointF> at;
    double x = 0;
    for (const QPointF& advance : face.advancesForGlyphIndexes(glyphs)) {
        at.push_back(QPointF(x, 0));
        x += advance.x();
    }
    return at;
}

// A glyph drawn for more than one text copies as each, whichever came first: the blank's
// glyph drawn for a mark, a face's box for two characters it lacks, a hyphen's glyph for a
// soft hyphen, a closing bracket's glyph for an opening one (mirrored); each line is marked
// only where its glyphs differ from the document's map.
TEST(PdfWriter, AGlyphDrawnForSeveralTextsCopiesAsEach)
{
    One_Page page("shared.pdf");
    ASSERT_TRUE(page.Open());
    Pdf_Writer& writer = page.writer;
    const std::string& pdf = page.pdf;
    QFont font("DejaVu Sans");
    font.setPixelSize(200);
    const QRawFont face = QRawFont::fromFont(font);
    auto glyph = [&](const char* c) { return face.glyphIndexesForString(QString::fromUtf8(c)).value(0); };
    const quint32 blank = glyph(" "), a = glyph("a"), hyphen = glyph("-"), close = glyph(")");
    ASSERT_NE(hyphen, glyph("\xC2\xAD")); // (the soft hyphen's own glyph is another)
    struct Drawn {
        std::vector<quint32> glyphs;
        std::vector<QString> texts; // each glyph's
        const char* copied;
    };
    const std::vector<Drawn> lines = {
        {{a, blank, a}, {"a", "\u05B0", "a"}, "a\u05B0a"},
        {{a, blank, a}, {"a", " ", "a"}, "a a"},
        {{0, a, 0}, {"\u20AC", "a", "\u2122"}, "\u20ACa\u2122"},
        {{0}, {"\u00A9"}, "\u00A9"},
        {{a, hyphen, a}, {"a", "\u00AD", "a"}, "a\u00ADa"},
        {{a, hyphen, a}, {"a", "-", "a"}, "a-a"},
        {{close, a, close}, {"(", "a", ")"}, "(a)"},
        {{close, a, close}, {")", "a", ")"}, ")a)"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes(QList<quint32>(lines[i].glyphs.begin(), lines[i].glyphs.end()));
        run.setPositions(Along(face, run.glyphIndexes()));
        const std::vector<QString> texts = lines[i].texts;
        writer.Glyphs(run, QPointF(1200, 1200 + 400 * double(i)), 0, [texts] { return texts; }, false, false);
    }
    // The same by bytes of the code page: the blank and the hyphen as themselves.
    const quint32 plain[] = {a, blank, hyphen, a};
    const QList<QPointF> along = Along(face, {a, blank, hyphen, a});
    const double x[] = {along[0].x(), along[1].x(), along[2].x(), along[3].x()};
    writer.Glyphs(face, plain, x, nullptr, 4, QPointF(1200, 1200 + 400 * double(lines.size())), 0, "a -a", false,
                  false);
    ASSERT_TRUE(writer.Close());
    QStringList got = Pdf_Tools::Run("pdftotext", {"-raw", QString::fromStdString(pdf), "-"}).split('\n');
    got.removeAll("\f");
    ASSERT_GE(got.size(), qsizetype(lines.size() + 1));
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(got[qsizetype(i)].toStdString(), QString::fromUtf8(lines[i].copied).toStdString()) << i;
    EXPECT_EQ(got[qsizetype(lines.size())].toStdString(), "a -a");
    // Marked: the mark on the blank, the three boxes, the soft hyphen, the mirrored bracket.
    const std::string streams = Pdf_Tools::Streams(pdf);
    size_t marks = 0;
    for (size_t at = streams.find("/ActualText"); at != std::string::npos; at = streams.find("/ActualText", at + 1))
        ++marks;
    EXPECT_EQ(marks, 6u);
}

// The embedded font programs of a PDF file, in the order they are written.
std::vector<QByteArray> Font_Programs(const std::string& pdf)
{
    std::vector<QByteArray> programs;
    const std::string streams = Pdf_Tools::Streams(pdf);
    const QByteArray all = QByteArray::fromStdString(streams);
    const QByteArray sfnt("\x00\x01\x00\x00", 4);
    for (qsizetype at = 0; (at = all.indexOf(sfnt, at)) >= 0; ++at) {
        // (A program starts with its version and its number of tables, then "cvt ", "glyf"...)
        const QRawFont probe(all.mid(at), 10);
        if (probe.isValid() && !probe.fontTable("glyf").isEmpty()) {
            programs.push_back(all.mid(at));
            at += 12;
        }
    }
    return programs;
}

// Two glyphs drawn for one character (a closing bracket's glyph drawn for "x", as a face
// draws a contextual form, and the x's own glyph) are shown from two fonts of the face, so
// that a program that names each glyph of a font by its character keeps both: the first is
// a glyph of its own in its font's program, drawn as the bracket; both copy as "x".
TEST(PdfWriter, GlyphsOfOneCharacterAreShownFromFontsOfTheirOwn)
{
    One_Page page("sets.pdf");
    ASSERT_TRUE(page.Open());
    QFont font("DejaVu Sans");
    font.setPixelSize(200);
    const QRawFont face = QRawFont::fromFont(font);
    const quint32 close = face.glyphIndexesForString(")").value(0), x = face.glyphIndexesForString("x").value(0);
    const unsigned count = (uchar(face.fontTable("maxp")[4]) << 8) | uchar(face.fontTable("maxp")[5]);
    for (int line = 0; line < 2; ++line) {
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes({line == 0 ? close : x});
        run.setPositions({QPointF(0, 0)});
        page.writer.Glyphs(
            run, QPointF(1200, 1200 + 400 * line), 0,
            [] {
                Run_Glyph_Texts texts(std::vector<QString>{"x"});
                texts.reading = texts.shown;
                return texts;
            },
            false, false);
    }
    ASSERT_TRUE(page.writer.Close());
    const std::string streams = Pdf_Tools::Streams(page.pdf);
    EXPECT_NE(streams.find("/F1 "), std::string::npos);
    EXPECT_NE(streams.find("/F1_1 "), std::string::npos);
    const std::vector<QByteArray> programs = Font_Programs(page.pdf);
    ASSERT_EQ(programs.size(), 2u);
    // The bracket drawn for "x" is the first code past the face's glyphs, drawn as the bracket.
    const QRawFont first(programs[0], face.unitsPerEm());
    QRawFont design = face;
    design.setPixelSize(face.unitsPerEm());
    ASSERT_TRUE(first.isValid());
    const QPainterPath drawn = first.pathForGlyph(count), bracket = design.pathForGlyph(close);
    ASSERT_FALSE(bracket.isEmpty());
    EXPECT_EQ(drawn.boundingRect(), bracket.boundingRect());
    EXPECT_EQ(drawn.elementCount(), bracket.elementCount());
    const QRawFont second(programs[1], face.unitsPerEm());
    ASSERT_TRUE(second.isValid());
    EXPECT_EQ(second.pathForGlyph(x).boundingRect(), design.pathForGlyph(x).boundingRect());
    for (const QString& text : {Pdf_Tools::Run("pdftotext", {"-raw", QString::fromStdString(page.pdf), "-"}),
                                Pdf_Tools::Run("mutool", {"draw", "-q", "-F", "txt", QString::fromStdString(page.pdf)})})
        EXPECT_EQ(text.simplified().toStdString(), "x x");
}

// A face that has no bold or italic of its own (DejaVu Math has only its regular) is
// emboldened or slanted when they are asked for: bold text holds more ink than regular,
// italic text leans right (its top stands right of its foot).
TEST_F(PdfDocument, AFaceWithoutBoldOrItalicIsEmboldenedOrSlanted)
{
    Printer_Object& p = Printer();
    p.FontName = "DejaVu Math TeX Gyre";
    p.FontSize = 28;
    struct Sample {
        bool bold, italic;
        double y = 0, width = 0, height = 0;
    } samples[] = {{false, false}, {true, false}, {false, true}};
    double y = 1440;
    for (Sample& s : samples) {
        p.FontBold = s.bold;
        p.FontItalic = s.italic;
        p.CurrentX = 1440;
        p.CurrentY = s.y = y;
        s.width = p.TextWidth("HHHH");
        s.height = p.TextHeight("H");
        p.Print("HHHH");
        y += 1440;
    }
    p.EndDoc();
    const QImage image = Picture();
    ASSERT_FALSE(image.isNull());
    // Ink, and the mean x of the ink in the upper and lower halves of the text's box.
    struct Measure {
        int ink = 0;
        double upper = 0, lower = 0;
    };
    auto measure = [&](const Sample& s) {
        Measure m;
        const double k = 144.0 / 1440;
        const int top = int(s.y * k), bottom = int((s.y + s.height) * k), middle = (top + bottom) / 2;
        double upperSum = 0, lowerSum = 0;
        int upperCount = 0, lowerCount = 0;
        for (int py = top; py <= bottom; ++py)
            for (int px = int(1300 * k); px <= int((1440 + s.width + 300) * k); ++px) {
                if (qGray(image.pixel(px, py)) >= 128) continue;
                ++m.ink;
                if (py < middle) upperSum += px, ++upperCount;
                else lowerSum += px, ++lowerCount;
            }
        m.upper = upperCount ? upperSum / upperCount : 0;
        m.lower = lowerCount ? lowerSum / lowerCount : 0;
        return m;
    };
    const Measure regular = measure(samples[0]), bold = measure(samples[1]), italic = measure(samples[2]);
    ASSERT_GT(regular.ink, 500);
    EXPECT_GT(bold.ink, regular.ink * 1.15);
    EXPECT_GT(italic.upper - italic.lower, regular.upper - regular.lower + 3);
    EXPECT_TRUE(Pdf_Tools::Text(pdf).contains("HHHH"));
}

// A glyph that the shaping sets a line's height or more above the baseline, in a face slanted
// for italics, is shown on the baseline with its glyph raised, and leans with the rest of the
// text: drawn a fifth of its height to the right, at each height it is raised to (two heights
// of one glyph in one run). Read from the ink of each dot, as poppler and MuPDF draw it.
TEST(PdfWriter, AGlyphRaisedHighInASlantedFaceLeansWithTheText)
{
    One_Page page("raised.pdf");
    ASSERT_TRUE(page.Open());
    QFont font("DejaVu Sans");
    font.setPixelSize(200);
    const QRawFont face = QRawFont::fromFont(font);
    ASSERT_EQ(face.familyName(), "DejaVu Sans");
    ASSERT_FALSE(face.style() == QFont::StyleItalic);
    const quint32 dot = face.glyphIndexesForString(".").value(0);
    ASSERT_NE(dot, 0u);
    // Device pixels at 1200 dpi: three dots, on the baseline, 1.5 em and 1 em above it.
    const quint32 glyphs[] = {dot, dot, dot};
    const double xs[] = {0, 600, 1200}, ys[] = {0, -300, -200};
    const QPointF origin(1200, 2400);
    page.writer.Glyphs(face, glyphs, xs, ys, 3, origin, 0, "...", false, true);
    ASSERT_TRUE(page.writer.Close());
    const double k = 288.0 / 1200; // image pixels per device pixel
    const QString png = QString::fromStdString(page.pdf) + ".png";
    const std::vector<std::pair<const char*, QStringList>> readers = {
        {"pdftoppm", {"-r", "288", "-f", "1", "-l", "1", "-png", "-singlefile", QString::fromStdString(page.pdf),
                      QString::fromStdString(page.pdf)}},
        {"mutool", {"draw", "-q", "-r", "288", "-o", png, QString::fromStdString(page.pdf), "1"}}};
    for (const auto& [reader, args] : readers) {
        SCOPED_TRACE(reader);
        QFile::remove(png);
        Pdf_Tools::Run(reader, args);
        const QImage image(png);
        ASSERT_FALSE(image.isNull());
        // The middle of the ink of each dot, in a box around where it stands upright.
        std::vector<QPointF> middles;
        for (int i = 0; i < 3; ++i) {
            const double left = (origin.x() + xs[i]) * k - 20, right = (origin.x() + xs[i]) * k + 60;
            const double top = (origin.y() + ys[i] - 80) * k, bottom = (origin.y() + ys[i] + 40) * k;
            double sx = 0, sy = 0;
            int n = 0;
            for (int y = int(top); y <= int(bottom); ++y)
                for (int x = int(left); x <= int(right); ++x)
                    if (qGray(image.pixel(x, y)) < 128) sx += x, sy += y, ++n;
            ASSERT_GT(n, 4) << "no ink for dot " << i;
            middles.emplace_back(sx / n, sy / n);
        }
        for (int i = 1; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_NEAR(middles[0].y() - middles[size_t(i)].y(), -ys[i] * k, 1.5);
            EXPECT_NEAR(middles[size_t(i)].x() - middles[0].x() - xs[i] * k, 0.2 * -ys[i] * k, 1.5);
        }
    }
}

// Texts in a font that needs no shaping are measured from their characters' widths: the
// widths are the shaper's own, by the design metrics at the exact size, in every face and
// style (DejaVu, whose fonts join letters, goes through the shaper).
TEST_F(PdfDocument, TextsAreMeasuredAsTheShaperMeasuresThem)
{
    Printer_Object& p = Printer();
    struct Face {
        const char* name;
        double size;
        bool bold, italic;
    };
    const Face faces[] = {{"Arial", 10, false, false},      {"Arial", 9.5, true, false},
                          {"Courier New", 8, false, true},  {"Times New Roman", 12, true, true},
                          {"DejaVu Sans", 10, false, false}, {"Liberation Sans Narrow", 11, false, false}};
    for (const Face& f : faces) {
        p.FontName = f.name;
        p.FontSize = f.size;
        p.FontBold = f.bold;
        p.FontItalic = f.italic;
        // The shaper at a size large enough for whole pixels to be exact, without hinting.
        QFont font(f.name);
        font.setPixelSize(4000);
        font.setBold(f.bold);
        font.setItalic(f.italic);
        font.setKerning(false);
        font.setHintingPreference(QFont::PreferNoHinting);
        for (const std::string& line : Sample_Lines()) {
            SCOPED_TRACE(std::string(f.name) + ": " + line);
            QTextLayout layout(Files::Decode(line), font);
            QTextOption option;
            option.setUseDesignMetrics(true);
            option.setWrapMode(QTextOption::NoWrap);
            layout.setTextOption(option);
            layout.beginLayout();
            const QTextLine shaped = layout.createLine();
            layout.endLayout();
            const double twips = shaped.horizontalAdvance() * f.size * 20 / 4000;
            EXPECT_NEAR(p.TextWidth(line), twips, twips * 1e-4);
        }
    }
}

// One measure for every surface: a text is as wide on the picture (any zoom) as on the
// printer, in every face, size and style, and as tall; at 8, 10 and 11 points whole-pixel
// fonts on the picture were 2 to 3 percent off.
TEST_F(PdfDocument, PictureAndPrinterMeasureTextAlike)
{
    Printer_Object& p = Printer();
    Picture_Surface picture;
    const char* names[] = {"Arial", "Courier New", "Times New Roman", "DejaVu Sans"};
    const double sizes[] = {8, 8.25, 9, 9.75, 10, 11, 12, 13.5, 14};
    const std::string text = "Private Function Total_Of(ByVal Items As Collection) As Currency ' sum";
    for (const char* name : names)
        for (double size : sizes)
            for (int style = 0; style < 4; ++style) {
                SCOPED_TRACE(std::string(name) + " " + std::to_string(size) + " style " + std::to_string(style));
                for (Surface* s : {static_cast<Surface*>(&p), static_cast<Surface*>(&picture)}) {
                    s->FontName = name;
                    s->FontSize = size;
                    s->FontBold = style & 1;
                    s->FontItalic = style & 2;
                }
                const double onPaper = p.TextWidth(text);
                ASSERT_GT(onPaper, 0);
                EXPECT_NEAR(picture.TextWidth(text), onPaper, onPaper * 0.002);
                EXPECT_NEAR(picture.TextHeight(text), p.TextHeight(text), p.TextHeight(text) * 0.002);
                // The preview at 25 percent: a quarter of the width at 100.
                picture.FontSize = size * 0.25;
                EXPECT_NEAR(picture.TextWidth(text), onPaper * 0.25, onPaper * 0.25 * 0.002);
            }
}

// ---- The glyphs of a marked span, shown from one set of their face ----

// A run of glyphs of DejaVu Sans (200 pixels to the em) drawn on a page, each glyph showing
// the text given (its reading too).
struct Marked_Page : One_Page {
    QRawFont face;
    explicit Marked_Page(const char* name) : One_Page(name)
    {
        QFont font("DejaVu Sans");
        font.setPixelSize(200);
        face = QRawFont::fromFont(font);
    }
    quint32 Glyph(char32_t c) const { return face.glyphIndexesForString(QString::fromUcs4(&c, 1)).value(0); }
    double Advance(quint32 g) const { return face.advancesForGlyphIndexes(QList<quint32>{g}).value(0).x(); }
    void Draw(const QList<quint32>& glyphs, const QList<double>& xs, const std::vector<QString>& shown, double y)
    {
        QGlyphRun run;
        run.setRawFont(face);
        run.setGlyphIndexes(glyphs);
        QList<QPointF> at;
        for (double x : xs) at.push_back(QPointF(x, 0));
        run.setPositions(at);
        writer.Glyphs(
            run, QPointF(1200, y), 0,
            [shown] {
                Run_Glyph_Texts texts(shown);
                texts.reading = shown;
                return texts;
            },
            false, false);
    }
    // The page's content, up to the end of its text.
    std::string Content() const
    {
        const std::string streams = Pdf_Tools::Streams(pdf);
        return streams.substr(0, streams.find("ET\n") + 3);
    }
    // The content of the span marked with `text`: from the font in effect where it starts
    // (its selection included) to its end.
    std::string Span(const QString& text) const
    {
        std::string mark = "/ActualText <FEFF";
        for (QChar c : text) mark += QString::asprintf("%04X", c.unicode()).toStdString();
        const std::string content = Content();
        const size_t at = content.find(mark + ">");
        if (at == std::string::npos) return std::string();
        const size_t font = content.rfind("/F", content.rfind(" Tf\n", at));
        return content.substr(font, content.find("EMC", at) - font);
    }
    // The fonts selected in a piece of content.
    static std::set<std::string> Fonts(const std::string& content)
    {
        std::set<std::string> fonts;
        static const QRegularExpression select("(/F[0-9_]+) [0-9.]+ Tf");
        for (auto it = select.globalMatch(QString::fromLatin1(content)); it.hasNext();)
            fonts.insert(it.next().captured(1).toStdString());
        return fonts;
    }
    // The codes shown in a piece of content, in order (two bytes each).
    static std::vector<unsigned> Codes(const std::string& content)
    {
        std::vector<unsigned char> bytes;
        bool inString = false;
        for (size_t i = 0; i < content.size(); ++i) {
            char c = content[i];
            if (!inString || c == ')') {
                inString = c == '(';
                continue;
            }
            if (c == '\\' && i + 1 < content.size()) {
                c = content[++i];
                if (c == 'r') c = '\r';
            }
            bytes.push_back(static_cast<unsigned char>(c));
        }
        std::vector<unsigned> codes;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) codes.push_back(unsigned(bytes[i]) << 8 | bytes[i + 1]);
        return codes;
    }
    QString Read(const char* reader) const { return Pdf_Tools::Reader_Text(reader, pdf).simplified(); }
};

// A letter with a point drawn in one glyph of the face (Hebrew bet with dagesh, é), after a
// line that shows the letter alone: the letter's code stands in the face's second set, its
// point's code (on the blank) in the first. Read from left to right, the span of the two is
// shown from the letter's set, by a copy of the point's code made there; read from right to
// left (bet with dagesh before alef), it keeps its two pieces, and each reader copies the
// pointed letter in its order.
TEST(PdfWriter, AMarkedSpanIsShownFromOneSetLeftToRightAndInItsPiecesRightToLeft)
{
    const QString bet = QString(QChar(0x05D1)), dagesh = QString(QChar(0x05BC)), alef = QString(QChar(0x05D0));
    {
        SCOPED_TRACE("right to left");
        Marked_Page page("rtl.pdf");
        ASSERT_TRUE(page.Open());
        const quint32 pointed = page.Glyph(0xFB31), letter = page.Glyph(0x05D1), after = page.Glyph(0x05D0);
        ASSERT_TRUE(pointed && letter && after);
        page.Draw({letter}, {0}, {bet}, 1200);
        page.Draw({pointed, after}, {page.Advance(after), 0}, {bet + dagesh, alef}, 1600);
        ASSERT_TRUE(page.writer.Close());
        const std::string span = page.Span(bet + dagesh);
        ASSERT_FALSE(span.empty()) << page.Content();
        // The letter from the second set, the point from the first.
        EXPECT_EQ(Marked_Page::Fonts(span), (std::set<std::string>{"/F1", "/F1_1"})) << span;
        EXPECT_EQ(Marked_Page::Codes(span).size(), 2u) << span;
        for (const char* reader : {"MuPDF", "pdf.js"}) {
            SCOPED_TRACE(reader);
            EXPECT_EQ(page.Read(reader).toStdString(), (bet + " " + bet + dagesh + alef).toStdString());
        }
    }
    {
        SCOPED_TRACE("left to right");
        Marked_Page page("ltr.pdf");
        ASSERT_TRUE(page.Open());
        const quint32 accented = page.Glyph(0xE9), e = page.Glyph('e'), x = page.Glyph('x');
        ASSERT_TRUE(accented && e && x);
        const QString acute = QString(QChar(0x0301));
        page.Draw({e}, {0}, {"e"}, 1200);
        page.Draw({accented, x}, {0, page.Advance(accented)}, {"e" + acute, "x"}, 1600);
        ASSERT_TRUE(page.writer.Close());
        const std::string span = page.Span("e" + acute);
        ASSERT_FALSE(span.empty()) << page.Content();
        EXPECT_EQ(Marked_Page::Fonts(span), (std::set<std::string>{"/F1_1"})) << span;
        const std::vector<unsigned> codes = Marked_Page::Codes(span);
        ASSERT_EQ(codes.size(), 2u) << span;
        EXPECT_NE(codes[0], codes[1]);
        for (const char* reader : {"poppler", "MuPDF", "pdf.js"}) {
            SCOPED_TRACE(reader);
            EXPECT_EQ(page.Read(reader).normalized(QString::NormalizationForm_C).toStdString(),
                      QString::fromUtf8("e \u00E9x").toStdString());
        }
    }
}

// A span of a letter with one combining mark twice ("e" with two acutes, each on its own
// glyph at the letter's end), after a line where a bracket's glyph was drawn for "e": the
// letter's code stands in the face's second set, the mark's in the first. The span is shown
// from the second set, both marks by the one copy of the mark's code made there, and copies
// as written.
TEST(PdfWriter, ASpanWithOneMarkTwiceIsShownFromOneSetByOneCopy)
{
    Marked_Page page("twice.pdf");
    ASSERT_TRUE(page.Open());
    const quint32 close = page.Glyph(')'), e = page.Glyph('e'), mark = page.Glyph(0x0301);
    ASSERT_TRUE(close && e && mark);
    const QString acute = QString(QChar(0x0301)), marked = "e" + acute + acute;
    const double end = page.Advance(e);
    page.Draw({close}, {0}, {"e"}, 1200);
    page.Draw({e, mark, mark, e}, {0, end, end, end}, {marked, "", "", "e"}, 1600);
    ASSERT_TRUE(page.writer.Close());
    const std::string span = page.Span(marked);
    ASSERT_FALSE(span.empty()) << page.Content();
    EXPECT_EQ(Marked_Page::Fonts(span), (std::set<std::string>{"/F1_1"})) << span;
    const std::vector<unsigned> codes = Marked_Page::Codes(span);
    ASSERT_EQ(codes.size(), 3u) << span;
    EXPECT_EQ(codes[0], e);
    EXPECT_EQ(codes[1], codes[2]);
    EXPECT_NE(codes[1], mark); // (a copy: the mark's own code stands in the first set)
    // (MuPDF drops a glyph drawn again where it was drawn: it copies one acute.)
    for (const char* reader : {"poppler", "pdf.js"}) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(page.Read(reader).toStdString(), ("e " + marked + "e").toStdString());
    }
}

// A span of a letter with one combining mark at two advances (the first acute set off to the
// left of the second, so given an advance that reaches it): two codes of one character, which
// no set holds both of, the second not yet in any set. Each keeps its set, and the span is
// shown from the sets its codes stand in (the letter's and the second mark's, the first
// mark's), every glyph by a code that copies as it was drawn for.
TEST(PdfWriter, ASpanWithOneMarkAtTwoAdvancesKeepsACodeForEach)
{
    Marked_Page page("advances.pdf");
    ASSERT_TRUE(page.Open());
    const quint32 close = page.Glyph(')'), e = page.Glyph('e'), mark = page.Glyph(0x0301);
    ASSERT_TRUE(close && e && mark);
    const QString acute = QString(QChar(0x0301)), marked = "e" + acute + acute;
    const double end = page.Advance(e);
    page.Draw({close}, {0}, {"e"}, 1200);
    page.Draw({e, mark, mark, e}, {0, end - 20, end, end}, {marked, "", "", "e"}, 1600);
    ASSERT_TRUE(page.writer.Close());
    const std::string span = page.Span(marked);
    ASSERT_FALSE(span.empty()) << page.Content();
    EXPECT_EQ(Marked_Page::Fonts(span), (std::set<std::string>{"/F1", "/F1_1"})) << span;
    const std::vector<unsigned> codes = Marked_Page::Codes(span);
    ASSERT_EQ(codes.size(), 3u) << span;
    EXPECT_EQ(codes[0], e);
    EXPECT_NE(codes[1], codes[2]);
    EXPECT_EQ(codes[2], mark);
    for (const char* reader : {"poppler", "MuPDF", "pdf.js"}) {
        SCOPED_TRACE(reader);
        EXPECT_EQ(page.Read(reader).toStdString(), ("e " + marked + "e").toStdString());
    }
}
