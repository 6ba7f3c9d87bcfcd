#include "platform/Surface.h"
#include "platform/Bidi.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/VbStrings.h"
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>

namespace {
// Pictures are drawn at 96 dpi, 15 twips to a pixel.
constexpr int Dots_Per_Meter_96 = 3780;

QColor To_QColor(long c)
{
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

std::string Fmt(double v)
{
    return Vb::Number_Text(std::round(v * 100) / 100);
}

// Text is measured once for every device: shaped at a large pixel size without hinting, by
// the font's design metrics, and scaled to the exact point size of the surface's font. A
// device draws the glyphs at the places so found, in the face at its exact pixel size, so a
// text is as wide on the picture at any zoom as on the printer and in the layout.
constexpr double Reference_Pixels = 2048;

QFont Surface_Font(const Surface& s)
{
    QFont f(Files::Decode(s.FontName));
    f.setPixelSize(int(Reference_Pixels));
    f.setBold(s.FontBold);
    f.setItalic(s.FontItalic);
    f.setUnderline(s.FontUnderline);
    f.setStrikeOut(s.FontStrikethru);
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

// Reference pixels to device pixels for a font of `points` on a device of `dpi`.
double Device_Scale(double points, double dpi)
{
    return (points > 0 ? points : 1) * dpi / 72.0 / Reference_Pixels;
}

// The largest face, in device pixels to the em, that the font system is asked for: it has
// no glyphs for much larger ones. A larger font is drawn from its face at this size, scaled
// up (its glyphs stand where the measures at full size put them).
constexpr double Max_Font_Pixels = 16384;

// How many times smaller than its size a font of `pixels` to the em is set.
double Font_Reduction(double pixels)
{
    return pixels > Max_Font_Pixels ? pixels / Max_Font_Pixels : 1.0;
}

// The surface's font, its metrics and the widths of the texts measured in it, all in
// reference pixels. Measuring is the commonest call of a layout run and of a print job, and
// most texts are measured many times, so the last few fonts are kept with their widths.
struct Font_Entry {
    Font_Entry(std::string name_, int flags_, const QFont& font_)
        : name(std::move(name_)), flags(flags_), font(font_), metrics(font_), ascent(metrics.ascent()),
          height(metrics.height())
    {
    }
    std::string name;
    int flags;
    QFont font;
    QFontMetricsF metrics;
    double ascent, height; // the metrics asked most, kept (the metrics compute them each time)
    std::unordered_map<std::string, double> widths; // texts of one line
    // Texts of one line shaped to glyphs from the baseline, as left-to-right paragraphs and
    // as right-to-left ones.
    std::unordered_map<std::string, Shaped_Line> glyphs, glyphs_rtl;
    // How far below a text's top its glyphs reach (Line_Ink_Depth).
    std::unordered_map<std::string, double> ink;
    // Whether the font sets every character as its own glyph, one after the other by its
    // width (no ligatures, no contextual forms): then a text needs no shaping, only the
    // glyph and width of each character (-1: not known yet).
    int plain = -1;
    QRawFont raw;
    std::array<signed char, 256> byte_known{}; // 1 the character has a glyph, -1 it has none
    std::array<quint32, 256> byte_glyph{};
    std::array<double, 256> byte_advance{};
    std::array<double, 256> byte_ink{}; // how far under the baseline the character's glyph reaches
    std::array<bool, 256> byte_ink_known{};
    double floor = -1; // how far under the baseline the face's glyphs reach at most (-1: not known yet)
    // The faces of the font's texts that are not bold themselves: a bold text is emboldened
    // in them (Drawn_Emboldened).
    std::vector<std::pair<QRawFont, bool>> emboldened;
    QByteArray loca, glyf; // the face's glyph boxes, where it has them (a TrueType face)
    bool boxes_read = false, long_offsets = false;
    double box_scale = 0; // reference pixels to the face's unit
    // The faces at the pixel sizes drawn last, and a shaped text scaled to a device.
    std::vector<std::pair<double, QRawFont>> sized;
    std::vector<std::pair<QRawFont, QRawFont>> sized_runs; // (reference face, face) at sized_px
    double sized_runs_px = 0;
    Shaped_Line scaled;

    // The face at a device's pixel size.
    const QRawFont& Raw_At(double px)
    {
        for (auto& s : sized)
            if (s.first == px) return s.second;
        if (sized.size() >= 4) sized.erase(sized.begin());
        QRawFont r = raw;
        r.setPixelSize(px);
        sized.emplace_back(px, r);
        return sized.back().second;
    }
};

Font_Entry& Surface_Font_Entry(const Surface& s)
{
    static std::vector<std::unique_ptr<Font_Entry>> cache;
    // The texts are bytes in the code page: what they were measured as holds for it alone.
    static int codePage = 0;
    if (codePage != Code_Page::Active()) {
        cache.clear();
        codePage = Code_Page::Active();
    }
    int flags = (s.FontBold ? 1 : 0) | (s.FontItalic ? 2 : 0) | (s.FontUnderline ? 4 : 0) | (s.FontStrikethru ? 8 : 0);
    for (size_t i = 0; i < cache.size(); ++i) {
        Font_Entry& e = *cache[i];
        if (e.flags == flags && e.name == s.FontName) {
            if (i != 0) std::swap(cache[0], cache[i]);
            return *cache[0];
        }
    }
    if (cache.size() >= 8) cache.pop_back();
    const QFont font = Surface_Font(s);
    cache.insert(cache.begin(), std::make_unique<Font_Entry>(s.FontName, flags, font));
    return *cache[0];
}

// A text as it is shaped and measured: the soft hyphen is a character drawn like any other,
// with the font's hyphen (the shaper would hide it, and show it only where a line breaks),
// and a byte the code page leaves undefined is the replacement character (Code_Page::Shown).
QString Shaping_Text(QString text)
{
    text.replace(QChar(0x00AD), QChar(u'-'));
    return Code_Page::Shown(text);
}

QTextOption Design_Option(bool rightToLeft = false)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    return option;
}

// Whether a line draws a box: a glyph 0, a face's glyph for a character it lacks.
bool Has_Box(const QList<QGlyphRun>& runs)
{
    for (const QGlyphRun& run : runs)
        for (quint32 g : run.glyphIndexes())
            if (g == 0)
                return true;
    return false;
}

// Lays a text out as one line in the layout's font, for every device alike. The font system
// looks for a character the font lacks in faces of the font's style; where no face of that
// style has it (no italic face has Arabic letters) the character is set in the font's upright
// face, and where that has none either, in its regular one, each with the faces that
// stand in for it, rather than as a box. The page draws such a character slanted or
// emboldened as it does in a face that lacks the style.
QTextLine Lay_Out_Line(QTextLayout& layout, bool rightToLeft)
{
    layout.setTextOption(Design_Option(rightToLeft));
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const QFont font = layout.font();
    if (!line.isValid() || !(font.italic() || font.bold()) || !Has_Box(line.glyphRuns()))
        return line;
    QFont upright = font, regular = font;
    upright.setItalic(false);
    regular.setItalic(false);
    regular.setBold(false);
    const QString text = layout.text();
    // The face each character is set in: 0 the font's, 1 upright, 2 regular.
    std::vector<int> faceOf(size_t(text.size()), 0);
    for (int other = 1; other <= 2; ++other) {
        const QFont& face = other == 1 ? upright : regular;
        if (face == font)
            continue;
        bool changed = false;
        for (int c = 0; c < text.size();) {
            const int length = text[c].isHighSurrogate() && c + 1 < text.size() && text[c + 1].isLowSurrogate() ? 2 : 1;
            if (faceOf[size_t(c)] < other && Has_Box(line.glyphRuns(c, length))) {
                std::fill_n(faceOf.begin() + c, length, other);
                changed = true;
            }
            c += length;
        }
        if (!changed)
            continue;
        QList<QTextLayout::FormatRange> formats;
        for (int c = 0; c < text.size(); ++c) {
            if (faceOf[size_t(c)] == 0)
                continue;
            if (!formats.isEmpty() && formats.back().start + formats.back().length == c &&
                faceOf[size_t(formats.back().start)] == faceOf[size_t(c)]) {
                ++formats.back().length;
                continue;
            }
            QTextLayout::FormatRange r;
            r.start = c;
            r.length = 1;
            r.format.setFont(faceOf[size_t(c)] == 1 ? upright : regular, QTextCharFormat::FontPropertiesAll);
            formats.push_back(r);
        }
        layout.setFormats(formats);
        layout.beginLayout();
        line = layout.createLine();
        layout.endLayout();
        if (!line.isValid() || !Has_Box(line.glyphRuns()))
            break;
    }
    return line;
}

// A text of one line shaped in a font at the reference size: its glyph runs, one for each
// font the text needs (the font's own, and for characters it has no glyph for, an installed
// font that has one), placed from an origin on the baseline, and its advance.
QList<QGlyphRun> Glyph_Runs(const QString& text, const QFont& font, double* advance = nullptr,
                            bool rightToLeft = false)
{
    QTextLayout layout(text, font);
    QTextLine line = Lay_Out_Line(layout, rightToLeft);
    if (!line.isValid()) {
        if (advance) *advance = 0;
        return {};
    }
    if (advance) *advance = line.horizontalAdvance();
    QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}

// Whether the font sets texts without shaping: a probe of the pairs that fonts commonly
// join or change is shaped, and must come out as each character's own glyph placed by its
// width.
bool Is_Plain(Font_Entry& e)
{
    if (e.plain >= 0)
        return e.plain == 1;
    e.plain = 0;
    e.raw = QRawFont::fromFont(e.font);
    if (e.flags & 12) // underlined or struck through
        return false;
    const QString probe = QStringLiteral("fi fl ff ffi ffl ft Th st ct -> => == != <= >= :: // www <!-- 0x1f");
    const QList<QGlyphRun> runs = Glyph_Runs(probe, e.font);
    if (runs.size() != 1)
        return false;
    const QRawFont raw = runs[0].rawFont();
    const QList<quint32> shaped = runs[0].glyphIndexes();
    if (shaped != raw.glyphIndexesForString(probe))
        return false;
    const QList<QPointF> at = runs[0].positions();
    const QList<QPointF> advances = raw.advancesForGlyphIndexes(shaped, QRawFont::UseDesignMetrics);
    double x = at.isEmpty() ? 0 : at[0].x();
    for (qsizetype i = 0; i < shaped.size(); ++i) {
        if (std::fabs(at[i].x() - x) > 0.01)
            return false;
        x += advances[i].x();
    }
    e.raw = raw;
    e.plain = 1;
    return true;
}

// Whether the shaper has rules of its own for a character: letters that read right to left
// or join their neighbours, marks set over or under a letter, invisible format characters,
// and the scripts whose vowels are set around their consonants.
bool Needs_Shaper(QChar c)
{
    switch (c.direction()) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirAN:
    case QChar::DirNSM:
        return true;
    default:
        break;
    }
    if (c.isMark() || c.category() == QChar::Other_Format || c.joiningType() != QChar::Joining_None)
        return true;
    const QChar::Script script = c.script();
    return script == QChar::Script_Thai || script == QChar::Script_Lao;
}

// The glyph and width of one character in a font that needs no shaping (the soft hyphen's is
// the font's hyphen, as it is shaped); false when the font has no glyph for it or the shaper
// has its own rules for it (control characters, and those of Needs_Shaper).
bool Find_Byte_Glyph(Font_Entry& e, unsigned char b);

[[gnu::always_inline]] inline bool Byte_Glyph(Font_Entry& e, unsigned char b)
{
    const signed char known = e.byte_known[b];
    return known != 0 ? known > 0 : Find_Byte_Glyph(e, b);
}

// Byte_Glyph for a byte not looked up yet in the font.
bool Find_Byte_Glyph(Font_Entry& e, unsigned char b)
{
    signed char& known = e.byte_known[b];
    known = -1;
    const QString decoded = Shaping_Text(Files::Decode(std::string(1, char(b))));
    if (b >= 0x20 && b != 0x7F && !Code_Page::Is_Lead_Byte(b) && decoded.size() == 1 && !Needs_Shaper(decoded[0])) {
        const QList<quint32> glyph = e.raw.glyphIndexesForString(decoded);
        if (glyph.size() == 1 && glyph[0] != 0) {
            known = 1;
            e.byte_glyph[b] = glyph[0];
            e.byte_advance[b] = e.raw.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics)[0].x();
        }
    }
    return known > 0;
}

// A text of one line in a font that needs no shaping, from its characters' glyphs and
// widths: its advance in reference pixels and, when `out` is given, each glyph and where it
// stands, scaled by `scale`. False when a character needs the shaper (another font's, or of
// its own rules).
bool Plain_Text(Font_Entry& e, const std::string& line, double& advance, Plain_Line* out, double scale = 1)
{
    if (out) {
        out->glyphs.resize(line.size());
        out->x.resize(line.size());
    }
    double x = 0;
    for (size_t i = 0; i < line.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(line[i]);
        if (!Byte_Glyph(e, b))
            return false;
        if (out) {
            out->glyphs[i] = e.byte_glyph[b];
            out->x[i] = x * scale;
        }
        x += e.byte_advance[b];
    }
    advance = x;
    return true;
}

// The advance of a text without line breaks, in reference pixels: in a font that needs no
// shaping, the sum of its characters' widths (what the shaper gives).
double Advance(Font_Entry& e, const std::string& line)
{
    double plain = 0;
    if (Is_Plain(e) && Plain_Text(e, line, plain, nullptr))
        return plain;
    auto found = e.widths.find(line);
    if (found != e.widths.end())
        return found->second;
    // A very large listing keeps the memory bounded.
    if (e.widths.size() >= 200000)
        e.widths.clear();
    double w = 0;
    Glyph_Runs(Shaping_Text(Files::Decode(line)), e.font, &w);
    e.widths.emplace(line, w);
    return w;
}

// A text shaped at the reference size, as a left-to-right or a right-to-left paragraph.
Shaped_Line& Shaped(Font_Entry& e, const std::string& line, bool rightToLeft = false)
{
    auto& glyphs = rightToLeft ? e.glyphs_rtl : e.glyphs;
    auto found = glyphs.find(line);
    if (found != glyphs.end())
        return found->second;
    if (glyphs.size() >= 100000)
        glyphs.clear();
    Shaped_Line shaped;
    shaped.runs = Glyph_Runs(Shaping_Text(Files::Decode(line)), e.font, nullptr, rightToLeft);
    shaped.ascent = e.ascent;
    shaped.height = e.height;
    shaped.advance = Advance(e, line);
    shaped.underline = e.metrics.underlinePos();
    shaped.strike = e.metrics.strikeOutPos();
    shaped.line_width = e.metrics.lineWidth();
    return glyphs.emplace(line, std::move(shaped)).first->second;
}

// How far under the baseline a face's glyphs reach at most, in its pixels, by the box of all
// its glyphs that its header gives; a face without that header may reach anywhere.
double Face_Floor(const QRawFont& raw)
{
    const QByteArray head = raw.fontTable("head");
    if (head.size() < 54)
        return std::numeric_limits<double>::infinity();
    auto word = [&](int at) { return (uint8_t(head[at]) << 8) | uint8_t(head[at + 1]); };
    const int unitsPerEm = word(18);
    const int yMin = int16_t(word(38));
    if (unitsPerEm <= 0)
        return std::numeric_limits<double>::infinity();
    return -double(yMin) * raw.pixelSize() / unitsPerEm;
}

// How far under the baseline a glyph of the face of a text that needs no shaping reaches, in
// reference pixels: read from the box its outline's header gives, where the face keeps its
// outlines so (a TrueType face), else from its outline.
double Glyph_Floor(Font_Entry& e, quint32 glyph)
{
    if (!e.boxes_read) {
        e.boxes_read = true;
        const QByteArray head = e.raw.fontTable("head");
        if (head.size() >= 54) {
            const int unitsPerEm = (uint8_t(head[18]) << 8) | uint8_t(head[19]);
            e.long_offsets = head[51] != 0;
            if (unitsPerEm > 0) {
                e.box_scale = e.raw.pixelSize() / unitsPerEm;
                e.loca = e.raw.fontTable("loca");
                e.glyf = e.raw.fontTable("glyf");
            }
        }
    }
    if (!e.glyf.isEmpty()) {
        auto at = [&](const QByteArray& table, qsizetype i, int bytes) {
            quint32 v = 0;
            for (int k = 0; k < bytes; ++k) v = (v << 8) | uint8_t(table[i + k]);
            return v;
        };
        const qsizetype entry = e.long_offsets ? 4 : 2;
        if ((qsizetype(glyph) + 2) * entry <= e.loca.size()) {
            const quint32 from = at(e.loca, qsizetype(glyph) * entry, int(entry)) * (e.long_offsets ? 1 : 2);
            const quint32 to = at(e.loca, qsizetype(glyph + 1) * entry, int(entry)) * (e.long_offsets ? 1 : 2);
            if (to <= from)
                return -std::numeric_limits<double>::infinity(); // a glyph without an outline
            if (qsizetype(from) + 10 <= e.glyf.size())
                return -double(int16_t(at(e.glyf, qsizetype(from) + 4, 2))) * e.box_scale; // its yMin
        }
    }
    const QRectF box = e.raw.pathForGlyph(glyph).boundingRect();
    return box.isEmpty() ? -std::numeric_limits<double>::infinity() : box.bottom();
}

// Whether a face is bold itself, by its header's style or its weight class, as the PDF writer
// tells it: a bold text set in a face that is not (one the font system emboldens, the fonts
// it falls back on) is drawn with a stroke around its glyphs.
bool Face_Is_Bold(const QRawFont& raw)
{
    const QByteArray head = raw.fontTable("head");
    if (head.size() >= 46 && (uint8_t(head[45]) & 1))
        return true;
    const QByteArray os2 = raw.fontTable("OS/2");
    return os2.size() > 6 && ((uint8_t(os2[4]) << 8) | uint8_t(os2[5])) >= 600;
}

// Whether a bold text of the font is emboldened where a face draws it. (The face's weight
// tells nothing here: a face the font system emboldens has the weight asked for.)
bool Drawn_Emboldened(Font_Entry& e, const QRawFont& raw)
{
    for (const auto& f : e.emboldened)
        if (f.first == raw)
            return f.second;
    if (e.emboldened.size() >= 16)
        e.emboldened.erase(e.emboldened.begin());
    e.emboldened.emplace_back(raw, !Face_Is_Bold(raw));
    return e.emboldened.back().second;
}

// How far below the top of a text of one line its ink reaches, in reference pixels: the
// lowest point of each glyph as the text is shaped, in the face the glyph is drawn from,
// where the glyph stands (a mark set under a letter lower than the letter); in a face without
// bold that a bold text is drawn in, below that by the stroke that emboldens it on paper (a
// sixtieth of the size).
double Line_Ink_Depth(Font_Entry& e, const std::string& line)
{
    double below = -e.ascent; // under the baseline
    const bool bold = e.flags & 1;
    // A text that needs no shaping: its characters' own glyphs, each measured once.
    double plain = 0;
    if (Is_Plain(e) && Plain_Text(e, line, plain, nullptr)) {
        const double stroke = bold && Drawn_Emboldened(e, e.raw) ? Reference_Pixels / 60 : 0;
        // (A face whose glyphs all end above its line's bottom needs no look at each of them.)
        if (e.floor < 0)
            e.floor = Face_Floor(e.raw);
        if (e.floor + stroke <= e.height - e.ascent)
            return e.height;
        for (unsigned char b : line) {
            if (!e.byte_ink_known[b]) {
                e.byte_ink[b] = std::max(-e.ascent, Glyph_Floor(e, e.byte_glyph[b]) + stroke);
                e.byte_ink_known[b] = true;
            }
            below = std::max(below, e.byte_ink[b]);
        }
        return e.ascent + below;
    }
    auto found = e.ink.find(line);
    if (found != e.ink.end())
        return found->second;
    if (e.ink.size() >= 10000)
        e.ink.clear();
    const Shaped_Line& shaped = Shaped(e, line);
    for (const QGlyphRun& run : shaped.runs) {
        const QRawFont raw = run.rawFont();
        const double stroke = bold && Drawn_Emboldened(e, raw) ? Reference_Pixels / 60 : 0;
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype i = 0; i < glyphs.size(); ++i) {
            const QRectF box = raw.pathForGlyph(glyphs[i]).boundingRect();
            if (!box.isEmpty())
                below = std::max(below, at[i].y() + box.bottom() + stroke);
        }
    }
    const double depth = e.ascent + below;
    e.ink.emplace(line, depth);
    return depth;
}

// The characters each glyph of each run of a shaped text shows (see Surface::Glyph_Texts).
// The layout is asked for the glyphs of each character; the characters and glyphs that it
// ties together make a cluster (a ligature, a letter with its marks, a letter drawn with
// two glyphs). In a cluster a glyph that is a character's own takes that character, the
// other glyphs the other characters in reading order, the last of them all that remain;
// glyphs left over show none. A soft hyphen's glyph shows the soft hyphen. `reading`: the
// same, each glyph's characters in reading order.
std::vector<std::vector<QString>> Texts_Of_Glyphs(const QString& text, const QFont& font, bool rightToLeft,
                                                  std::vector<std::vector<QString>>& reading,
                                                  std::vector<std::vector<int>>& firstChars)
{
    reading.clear();
    firstChars.clear();
    const QString shaping = Shaping_Text(text);
    QTextLayout layout(shaping, font);
    QTextLine line = Lay_Out_Line(layout, rightToLeft);
    std::vector<std::vector<QString>> texts;
    if (!line.isValid())
        return texts;
    const QList<QGlyphRun> runs = line.glyphRuns();
    texts.resize(size_t(runs.size()));
    // Each glyph (run, index) by its glyph number and place.
    std::vector<std::map<std::pair<quint32, qint64>, qsizetype>> where(size_t(runs.size()));
    auto place = [](double x) { return qint64(std::llround(x * 8)); };
    for (qsizetype r = 0; r < runs.size(); ++r) {
        texts[size_t(r)].resize(size_t(runs[r].glyphIndexes().size()));
        const QList<quint32> g = runs[r].glyphIndexes();
        const QList<QPointF> at = runs[r].positions();
        for (qsizetype i = 0; i < g.size(); ++i)
            where[size_t(r)].emplace(std::make_pair(g[i], place(at[i].x())), i);
    }
    // The glyphs of each character (run, index), and the characters of each glyph.
    const qsizetype n = text.size();
    std::vector<std::vector<std::pair<qsizetype, qsizetype>>> glyphsOf(static_cast<size_t>(n));
    std::map<std::pair<qsizetype, qsizetype>, std::vector<qsizetype>> charsOf;
    for (qsizetype c = 0; c < n;) {
        const qsizetype len = text[c].isHighSurrogate() && c + 1 < n && text[c + 1].isLowSurrogate() ? 2 : 1;
        for (const QGlyphRun& sub : line.glyphRuns(int(c), int(len))) {
            const QList<quint32> g = sub.glyphIndexes();
            const QList<QPointF> at = sub.positions();
            for (qsizetype i = 0; i < g.size(); ++i) {
                // The glyph in the run of its face that has it at that place.
                for (qsizetype r = 0; r < runs.size(); ++r) {
                    if (!(runs[r].rawFont() == sub.rawFont())) continue;
                    auto found = where[size_t(r)].find(std::make_pair(g[i], place(at[i].x())));
                    if (found == where[size_t(r)].end()) continue;
                    glyphsOf[size_t(c)].emplace_back(r, found->second);
                    charsOf[std::make_pair(r, found->second)].push_back(c);
                    break;
                }
            }
        }
        c += len;
    }
    // A character the layout ties to no glyph at its place (it gives a right-to-left
    // cluster's glyphs to its characters unreliably: TATWEEL under SHADDA) goes with the
    // cluster of the character before it, or after it, so that it is shown by the glyphs
    // drawn for it.
    for (qsizetype c = 0; c < n; ++c) {
        if (!glyphsOf[size_t(c)].empty() || text[c].category() == QChar::Other_Format || text[c].isLowSurrogate())
            continue;
        for (qsizetype other : {c - 1, c + 1}) {
            if (other < 0 || other >= n || glyphsOf[size_t(other)].empty())
                continue;
            glyphsOf[size_t(c)] = glyphsOf[size_t(other)];
            for (const auto& g : glyphsOf[size_t(c)])
                charsOf[g].push_back(c);
            break;
        }
    }
    for (auto& chars : charsOf)
        std::sort(chars.second.begin(), chars.second.end());
    firstChars.resize(size_t(runs.size()));
    for (qsizetype r = 0; r < runs.size(); ++r) {
        std::vector<int>& first = firstChars[size_t(r)];
        first.assign(size_t(runs[r].glyphIndexes().size()), -1);
        for (size_t i = 0; i < first.size(); ++i) {
            auto found = charsOf.find(std::make_pair(r, qsizetype(i)));
            if (found != charsOf.end() && !found->second.empty()) first[i] = int(found->second.front());
            else if (i > 0) first[i] = first[i - 1];
        }
    }
    for (auto& glyphs : glyphsOf)
        std::sort(glyphs.begin(), glyphs.end());
    // The glyph each character has of its own in a face (asked once for each character).
    std::map<std::pair<qsizetype, uint>, quint32> ownGlyphs;
    auto ownGlyphOf = [&](qsizetype run, qsizetype c) {
        const uint code = text[c].isHighSurrogate() && c + 1 < n ? QChar::surrogateToUcs4(text[c], text[c + 1])
                                                                  : text[c].unicode();
        auto found = ownGlyphs.find(std::make_pair(run, code));
        if (found != ownGlyphs.end()) return found->second;
        const QList<quint32> own =
            runs[run].rawFont().glyphIndexesForString(shaping.mid(c, text[c].isHighSurrogate() ? 2 : 1));
        const quint32 g = own.size() == 1 ? own[0] : 0xFFFFFFFFu;
        ownGlyphs.emplace(std::make_pair(run, code), g);
        return g;
    };
    // The glyphs taken into the cluster being gathered.
    std::vector<std::vector<char>> inCluster(size_t(runs.size()));
    for (qsizetype r = 0; r < runs.size(); ++r)
        inCluster[size_t(r)].resize(size_t(runs[r].glyphIndexes().size()), 0);
    // The glyph that shows each character.
    std::vector<std::pair<qsizetype, qsizetype>> holder(size_t(n), std::make_pair(qsizetype(-1), qsizetype(-1)));
    // Clusters, in reading order.
    std::vector<char> done(size_t(n), 0);
    for (qsizetype first = 0; first < n; ++first) {
        if (done[size_t(first)] || glyphsOf[size_t(first)].empty()) continue;
        std::vector<qsizetype> chars{first};
        std::vector<std::pair<qsizetype, qsizetype>> glyphs;
        done[size_t(first)] = 1;
        for (size_t k = 0; k < chars.size(); ++k) {
            for (const auto& g : glyphsOf[size_t(chars[k])]) {
                char& taken = inCluster[size_t(g.first)][size_t(g.second)];
                if (taken) continue;
                taken = 1;
                glyphs.push_back(g);
                for (qsizetype other : charsOf[g])
                    if (!done[size_t(other)]) {
                        done[size_t(other)] = 1;
                        chars.push_back(other);
                    }
            }
        }
        std::sort(chars.begin(), chars.end());
        // Glyphs in reading order: by their first character, then along the run's direction.
        auto firstChar = [&](const std::pair<qsizetype, qsizetype>& g) { return charsOf[g].front(); };
        std::stable_sort(glyphs.begin(), glyphs.end(), [&](const auto& a, const auto& b) {
            if (firstChar(a) != firstChar(b)) return firstChar(a) < firstChar(b);
            if (a.first != b.first) return a.first < b.first;
            return runs[a.first].isRightToLeft() ? a.second > b.second : a.second < b.second;
        });
        for (const auto& g : glyphs)
            inCluster[size_t(g.first)][size_t(g.second)] = 0;
        std::vector<qsizetype> owner(chars.size(), -1); // the glyph each character goes to
        std::vector<char> taken(glyphs.size(), 0);
        std::vector<char> ownGlyph(chars.size(), 0); // the character's glyph is its own
        // The cluster's glyphs (in order) by run and glyph number: a character takes the first
        // not yet taken that is its own glyph in that run's face.
        std::map<std::pair<qsizetype, quint32>, std::vector<size_t>> byGlyph;
        std::vector<qsizetype> clusterRuns;
        for (size_t j = glyphs.size(); j-- > 0;) {
            byGlyph[std::make_pair(glyphs[j].first, runs[glyphs[j].first].glyphIndexes()[glyphs[j].second])].push_back(j);
            if (std::find(clusterRuns.begin(), clusterRuns.end(), glyphs[j].first) == clusterRuns.end())
                clusterRuns.push_back(glyphs[j].first);
        }
        for (size_t k = 0; k < chars.size(); ++k) {
            std::vector<size_t>* best = nullptr;
            for (qsizetype r : clusterRuns) {
                auto found = byGlyph.find(std::make_pair(r, ownGlyphOf(r, chars[k])));
                if (found == byGlyph.end() || found->second.empty()) continue;
                if (!best || found->second.back() < best->back()) best = &found->second;
            }
            if (!best) continue;
            owner[k] = qsizetype(best->back());
            taken[size_t(owner[k])] = 1;
            ownGlyph[k] = 1;
            best->pop_back();
        }
        // (A cluster of format characters alone that start the text is drawn for them: with no
        // character before them, they have no other glyph to go with.)
        const bool formatOnly =
            std::all_of(chars.begin(), chars.end(), [&](qsizetype c) { return text[c].category() == QChar::Other_Format; }) &&
            std::none_of(holder.begin(), holder.begin() + chars.front(), [](const auto& h) { return h.first >= 0; });
        size_t next = 0;
        for (size_t k = 0; k < chars.size(); ++k) {
            if (owner[k] >= 0) continue;
            // An invisible format character (a joiner, a direction mark) without a glyph of
            // its own shows nowhere: given to a letter's glyph, it would go with that glyph
            // wherever the face draws it.
            if (text[chars[k]].category() == QChar::Other_Format && !formatOnly) continue;
            while (next + 1 < glyphs.size() && taken[next]) ++next;
            owner[k] = qsizetype(next);
            taken[next] = 1;
            if (next + 1 < glyphs.size()) ++next;
        }
        // A character drawn in several glyphs, or with marks set on it, is read as a whole by
        // the first glyph along the line: a reader orders the glyphs of a cluster by where
        // they stand, which for marks over a letter is not where the text has them. A cluster
        // of letters that each have their own glyph, one after the other along the line (a
        // half-width kana with its voiced sound mark), keeps a character to each glyph.
        bool ownInOrder = true;
        for (size_t k = 0; k < chars.size() && ownInOrder; ++k) {
            const QChar c = text[chars[k]];
            if (c.category() == QChar::Other_Format) continue;
            if (c.isMark() || !ownGlyph[k]) ownInOrder = false;
        }
        if (ownInOrder) {
            std::pair<qsizetype, qsizetype> last{-1, -1};
            double lastX = 0;
            for (size_t k = 0; k < chars.size() && ownInOrder; ++k) {
                if (owner[k] < 0) continue;
                const auto& g = glyphs[size_t(owner[k])];
                const double x = runs[g.first].positions()[g.second].x();
                if (last.first >= 0) {
                    const bool back = runs[g.first].isRightToLeft();
                    if (g.first != last.first || (back ? x >= lastX : x <= lastX)) ownInOrder = false;
                }
                last = g;
                lastX = x;
            }
        }
        if (glyphs.size() > 1 && !ownInOrder) {
            std::fill(owner.begin(), owner.end(), -1);
            const auto leftmost = std::min_element(glyphs.begin(), glyphs.end(), [&](const auto& a, const auto& b) {
                if (a.first != b.first) return a.first < b.first;
                return a.second < b.second;
            });
            for (size_t k = 0; k < chars.size(); ++k)
                if (text[chars[k]].category() != QChar::Other_Format) owner[k] = qsizetype(leftmost - glyphs.begin());
        }
        for (size_t k = 0; k < chars.size(); ++k) {
            if (owner[k] < 0) continue;
            const auto& g = glyphs[size_t(owner[k])];
            texts[size_t(g.first)][size_t(g.second)] +=
                Code_Page::Shown(text.mid(chars[k], text[chars[k]].isHighSurrogate() ? 2 : 1));
            holder[size_t(chars[k])] = g;
        }
    }
    // A joiner or non-joiner that no glyph shows (it spells the word: a Persian word's
    // non-joiner) goes with the glyph of the character before it, so that the word copies as
    // it is written.
    for (qsizetype c = 0; c < n; ++c) {
        if ((text[c] != QChar(0x200C) && text[c] != QChar(0x200D)) || holder[size_t(c)].first >= 0) continue;
        qsizetype near = c - 1;
        while (near >= 0 && holder[size_t(near)].first < 0) --near;
        if (near < 0) continue;
        const auto g = holder[size_t(near)];
        texts[size_t(g.first)][size_t(g.second)] += text[c];
        holder[size_t(c)] = g;
    }
    reading = texts;
    // A reader takes a right-to-left run's characters in the order its glyphs stand and
    // turns them around: a glyph of such a run that shows several (LAM with ALEF, a letter
    // with its marks) gives them in the order they are drawn, right to left.
    for (qsizetype r = 0; r < runs.size(); ++r)
        if (runs[r].isRightToLeft())
            for (QString& t : texts[size_t(r)])
                if (t.size() > 1) {
                    QList<uint> points = t.toUcs4();
                    std::reverse(points.begin(), points.end());
                    t = QString::fromUcs4(reinterpret_cast<const char32_t*>(points.constData()), points.size());
                }
    return texts;
}

// A shaped text at a device's pixel size: each run in its face at that size, its glyphs
// placed by the reference positions scaled.
const Shaped_Line& Shaped_At(Font_Entry& e, const std::string& line, double scale, bool rightToLeft)
{
    const Shaped_Line& ref = Shaped(e, line, rightToLeft);
    Shaped_Line& out = e.scaled;
    const double px = Reference_Pixels * scale;
    if (e.sized_runs_px != px) {
        e.sized_runs.clear();
        e.sized_runs_px = px;
    }
    const double reduction = Font_Reduction(px);
    out.runs.clear();
    for (const QGlyphRun& run : ref.runs) {
        QGlyphRun r = run;
        const QRawFont face = run.rawFont();
        QRawFont* sized = nullptr;
        for (auto& s : e.sized_runs)
            if (s.first == face) sized = &s.second;
        if (!sized) {
            QRawFont f = face;
            f.setPixelSize(face.pixelSize() * scale / reduction);
            e.sized_runs.emplace_back(face, f);
            sized = &e.sized_runs.back().second;
        }
        r.setRawFont(*sized);
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at *= scale;
        r.setPositions(positions);
        out.runs.push_back(r);
    }
    out.font_scale = reduction;
    out.ascent = ref.ascent * scale;
    out.height = ref.height * scale;
    out.advance = ref.advance * scale;
    out.underline = ref.underline * scale;
    out.strike = ref.strike * scale;
    out.line_width = ref.line_width * scale;
    return out;
}

// Draws a run whose face is set `scale` times smaller than its size: the painter draws it
// that many times larger, its glyphs at their places. `italic`: the text is italic, and a
// run in an upright face (a character no italic face has) is slanted as the printed page
// slants it. A run without glyphs draws nothing.
void Draw_Run(QPainter& p, const QPointF& origin, const QGlyphRun& run, double scale, bool italic)
{
    if (run.glyphIndexes().isEmpty())
        return;
    const bool slant = italic && run.rawFont().style() == QFont::StyleNormal;
    if (scale == 1 && !slant) {
        p.drawGlyphRun(origin, run);
        return;
    }
    QGlyphRun smaller = run;
    QList<QPointF> at = run.positions();
    for (QPointF& point : at)
        point /= scale;
    smaller.setPositions(at);
    p.save();
    p.translate(origin);
    if (slant)
        p.shear(-0.2, 0);
    p.scale(scale, scale);
    p.drawGlyphRun(QPointF(0, 0), smaller);
    p.restore();
}

bool Has_Line_Break(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

} // namespace

// ---- Surface -------------------------------------------------------------------------

void Surface::Print_Line(const std::string& text)
{
    Print(text + "\n");
}

void Surface::Place(const std::string&, double width)
{
    CurrentX += width;
}

void Surface::Begin_Line_Order(const std::string& before, const std::string& after)
{
    holding_ = true;
    held_.clear();
    paragraphBefore_ = before;
    paragraphAfter_ = after;
}

bool Surface::Hold_Text(const std::string& text)
{
    if (!holding_ || Has_Line_Break(text))
        return false;
    const double width = Text_Width_Of(text);
    held_.push_back(Held_Text{text, CurrentX, CurrentY, width, Text_Height_Of(text), FontName, FontSize, FontBold,
                              FontItalic, FontUnderline, FontStrikethru, ForeColor});
    CurrentX += width;
    return true;
}

void Surface::Drop_Held(double x1, double y1, double x2, double y2, long color)
{
    if (!holding_ || (color & 0xFFFFFF) != 0xFFFFFF)
        return;
    const double slack = 0.5;
    const double left = std::min(x1, x2) - slack, right = std::max(x1, x2) + slack;
    const double top = std::min(y1, y2) - slack, bottom = std::max(y1, y2) + slack;
    std::erase_if(held_, [&](const Held_Text& t) {
        return t.x >= left && t.x < right && t.y >= top && t.y < bottom;
    });
}

bool Surface::Take_Back_Held(size_t count)
{
    if (!holding_ || count > held_.size())
        return false;
    held_.resize(count);
    return true;
}

void Surface::End_Line_Order()
{
    if (!holding_)
        return;
    holding_ = false;
    std::vector<Held_Text> kept = std::move(held_);
    held_.clear();
    if (kept.empty())
        return;
    const double penX = CurrentX, penY = CurrentY;
    const std::string name = FontName;
    const double size = FontSize;
    const bool bold = FontBold, italic = FontItalic, underline = FontUnderline, strike = FontStrikethru;
    const long color = ForeColor;
    auto use_font = [this](const Held_Text& t) {
        FontName = t.font;
        FontSize = t.size;
        FontBold = t.bold;
        FontItalic = t.italic;
        FontUnderline = t.underline;
        FontStrikethru = t.strikethru;
        ForeColor = t.color;
    };
    // The line's characters as the bidirectional algorithm lays them out, in a left-to-right
    // paragraph of the line alone or of the text around it: the level of each.
    QString line;
    for (const Held_Text& t : kept)
        line += Files::Decode(t.text);
    const std::vector<int> level =
        Bidi::Piece_Levels(Files::Decode(paragraphBefore_), line, Files::Decode(paragraphAfter_));
    // Each kept text is cut where the level changes, each piece at its place along the text
    // and as wide as its own text, the last one as wide as what the pieces before it leave
    // of the text's width, so that the pieces of a text fill its width. (Each piece is
    // measured once: a text of many short runs, such as direction marks in turn, costs no
    // more than its length.)
    struct Piece {
        size_t text;
        std::string bytes;
        double x, width;
        int level;
    };
    std::vector<Piece> pieces;
    size_t at = 0;
    for (size_t k = 0; k < kept.size(); ++k) {
        const Held_Text& t = kept[k];
        const size_t chars = size_t(Files::Decode(t.text).size());
        use_font(t);
        // Cut only where a character is one byte.
        if (chars != t.text.size()) {
            if (chars > 0)
                pieces.push_back(Piece{k, t.text, t.x, t.width, level[at]});
        } else {
            size_t from = 0;
            double fromX = 0;
            for (size_t i = 1; i <= chars; ++i) {
                if (i < chars && level[at + i] == level[at + from])
                    continue;
                const double toX = i == chars ? t.width : fromX + Text_Width_Of(t.text.substr(from, i - from));
                pieces.push_back(Piece{k, t.text.substr(from, i - from), t.x + fromX, toX - fromX, level[at + from]});
                from = i;
                fromX = toX;
            }
        }
        at += chars;
    }
    // The order: from the highest level down to the lowest right-to-left one, each run of
    // pieces at that level or higher is reversed, its pieces mirrored in the span they take.
    const size_t n = pieces.size();
    std::vector<double> x(n);
    std::vector<int> pieceLevel(n);
    for (size_t i = 0; i < n; ++i) {
        x[i] = pieces[i].x;
        pieceLevel[i] = pieces[i].level;
    }
    Bidi::Reorder(pieceLevel, [&](const std::vector<size_t>& shown, size_t a, size_t b) {
        double spanLeft = x[shown[a]], spanRight = x[shown[a]] + pieces[shown[a]].width;
        for (size_t k = a; k <= b; ++k) {
            spanLeft = std::min(spanLeft, x[shown[k]]);
            spanRight = std::max(spanRight, x[shown[k]] + pieces[shown[k]].width);
        }
        for (size_t k = a; k <= b; ++k)
            x[shown[k]] = spanLeft + spanRight - (x[shown[k]] + pieces[shown[k]].width);
    });
    // The piece that stands next left of each (of those at one place, the first in reading
    // order), or n: the pieces by their place, then in reading order.
    std::vector<size_t> byPlace(n);
    for (size_t i = 0; i < n; ++i)
        byPlace[i] = i;
    std::sort(byPlace.begin(), byPlace.end(), [&](size_t a, size_t b) { return x[a] < x[b] || (x[a] == x[b] && a < b); });
    std::vector<size_t> leftOf(n, n);
    for (size_t k = 0, previous = n; k < n;) {
        const size_t group = k;
        for (; k < n && x[byPlace[k]] == x[byPlace[group]]; ++k)
            leftOf[byPlace[k]] = previous;
        previous = byPlace[group];
    }
    for (size_t i = 0; i < n; ++i) {
        const Held_Text& t = kept[pieces[i].text];
        use_font(t);
        CurrentX = x[i];
        CurrentY = t.y;
        rightToLeft_ = pieces[i].level % 2 != 0;
        const size_t before = leftOf[i];
        leftEndOfRightToLeft_ = rightToLeft_ && (before == n || pieces[before].level % 2 == 0);
        Print(pieces[i].bytes);
        rightToLeft_ = false;
        leftEndOfRightToLeft_ = false;
    }
    CurrentX = penX;
    CurrentY = penY;
    FontName = name;
    FontSize = size;
    FontBold = bold;
    FontItalic = italic;
    FontUnderline = underline;
    FontStrikethru = strike;
    ForeColor = color;
}

void Surface::Scale(double left, double top, double width, double height)
{
    customScale_ = true;
    scaleLeft_ = left;
    scaleTop_ = top;
    scaleW_ = width;
    scaleH_ = height;
}

void Surface::Scale_Twips()
{
    customScale_ = false;
    scaleLeft_ = scaleTop_ = 0;
    scaleW_ = scaleH_ = 0;
}

double Surface::Device_Per_Unit_X() const
{
    if (customScale_ && scaleW_ != 0) return Device_Width() / scaleW_;
    return 1.0 / TwipsPerPixelX();
}

double Surface::Device_Per_Unit_Y() const
{
    if (customScale_ && scaleH_ != 0) return Device_Height() / scaleH_;
    return 1.0 / TwipsPerPixelY();
}

double Surface::To_Device_X(double x) const
{
    return (x - scaleLeft_) * Device_Per_Unit_X();
}

double Surface::To_Device_Y(double y) const
{
    return (y - scaleTop_) * Device_Per_Unit_Y();
}

void Surface::Draw_Text(QPainter& p, QPaintDevice* device, const std::string& text)
{
    struct Painter_Out {
        QPainter& p;
        QColor color;
        bool italic;
        void Plain(const Plain_Line& plain, const QPointF& origin, const std::string&)
        {
            QGlyphRun run;
            run.setRawFont(*plain.raw);
            run.setGlyphIndexes(QList<quint32>(plain.glyphs.begin(), plain.glyphs.end()));
            QList<QPointF> at;
            at.reserve(qsizetype(plain.x.size()));
            for (double x : plain.x)
                at.push_back(QPointF(x, 0));
            run.setPositions(at);
            Run(run, origin, plain.font_scale, Run_Texts{});
        }
        void Run(const QGlyphRun& run, const QPointF& origin, double scale, const Run_Texts&)
        {
            p.setPen(color);
            Draw_Run(p, origin, run, scale, italic);
        }
        void Runs_Done() {}
        void Bar(const QRectF& box) { p.fillRect(box, color); }
    } out{p, To_QColor(ForeColor), FontItalic};
    Plain_Line plain;
    Print_Glyphs(device, text, plain, out);
}

void Surface::Draw_Line(QPainter& p, double penWidth, double x1, double y1, double x2, double y2, long color)
{
    QPen pen(To_QColor(color));
    pen.setWidthF(penWidth);
    pen.setCapStyle(Qt::SquareCap);
    p.setPen(pen);
    p.drawLine(QPointF(To_Device_X(x1), To_Device_Y(y1)), QPointF(To_Device_X(x2), To_Device_Y(y2)));
    CurrentX = x2;
    CurrentY = y2;
}

void Surface::Draw_Box(QPainter& p, double x1, double y1, double x2, double y2, long color)
{
    const double left = To_Device_X(std::min(x1, x2)), right = To_Device_X(std::max(x1, x2));
    const double top = To_Device_Y(std::min(y1, y2)), bottom = To_Device_Y(std::max(y1, y2));
    p.fillRect(QRectF(QPointF(left, top), QPointF(right, bottom)), To_QColor(color));
    CurrentX = x2;
    CurrentY = y2;
}

const Shaped_Line& Surface::Shape_On(QPaintDevice* device, const std::string& line) const
{
    return Shaped_At(Surface_Font_Entry(*this), line, Device_Scale(FontSize, device->logicalDpiX()), rightToLeft_);
}

Run_Glyph_Texts Surface::Glyph_Texts(const std::string& line, size_t run) const
{
    Font_Entry& e = Surface_Font_Entry(*this);
    Shaped_Line& shaped = Shaped(e, line, rightToLeft_);
    if (!shaped.texts_known) {
        shaped.texts = Texts_Of_Glyphs(Files::Decode(line), e.font, rightToLeft_, shaped.reading, shaped.first_chars);
        shaped.texts_known = true;
    }
    if (run >= shaped.texts.size() || shaped.texts[run].size() != size_t(shaped.runs[qsizetype(run)].glyphIndexes().size()))
        return {};
    Run_Glyph_Texts out(shaped.texts[run]);
    out.reading = shaped.reading[run];
    if (run < shaped.first_chars.size()) out.first_char = shaped.first_chars[run];
    std::vector<QString>& texts = out.shown;
    // A reader takes the characters left of a line's right-to-left text as left-to-right
    // text: the marks that the glyph at the left end of right-to-left text gives first (the
    // last letter's, as it reads them) would be cut from their word. A right-to-left mark
    // before them keeps them in it.
    if (leftEndOfRightToLeft_ && shaped.runs[qsizetype(run)].isRightToLeft()) {
        const QList<QPointF> at = shaped.runs[qsizetype(run)].positions();
        size_t left = texts.size();
        for (size_t i = 0; i < texts.size(); ++i)
            if (!texts[i].isEmpty() && (left == texts.size() || at[qsizetype(i)].x() < at[qsizetype(left)].x()))
                left = i;
        if (left < texts.size() && texts[left].front().isMark())
            texts[left].prepend(QChar(0x200F));
    }
    return out;
}

bool Surface::Plain_Shape_On(QPaintDevice* device, const std::string& line, Plain_Line& out) const
{
    Font_Entry& e = Surface_Font_Entry(*this);
    const double scale = Device_Scale(FontSize, device->logicalDpiX());
    // The shaper would give the same positions, and the same width.
    if (line.empty() || !Is_Plain(e) || !Plain_Text(e, line, out.advance, &out, scale))
        return false;
    out.advance *= scale;
    const double px = Reference_Pixels * scale;
    out.font_scale = Font_Reduction(px);
    out.raw = &e.Raw_At(px / out.font_scale);
    out.ascent = e.ascent * scale;
    out.height = e.height * scale;
    return true;
}

double Surface::Twips_To_Units_X(double twips) const
{
    if (!customScale_ || scaleW_ == 0)
        return twips;
    return twips / TwipsPerPixelX() / Device_Per_Unit_X();
}

double Surface::Twips_To_Units_Y(double twips) const
{
    if (!customScale_ || scaleH_ == 0)
        return twips;
    return twips / TwipsPerPixelY() / Device_Per_Unit_Y();
}

double Surface::Text_Width_Of(const std::string& text) const
{
    Font_Entry& e = Surface_Font_Entry(*this);
    const double toTwips = Device_Scale(FontSize, 1440);
    if (!Has_Line_Break(text))
        return Twips_To_Units_X(Advance(e, text) * toTwips);
    // The widest line of a text with line breaks.
    double widest = 0;
    for (const std::string& line : Files::Split_Lines(text))
        widest = std::max(widest, Advance(e, line));
    return Twips_To_Units_X(widest * toTwips);
}

double Surface::Ink_Depth(const std::string& text) const
{
    Font_Entry& e = Surface_Font_Entry(*this);
    const double toTwips = Device_Scale(FontSize, 1440);
    // The underline under a text's baseline, drawn at least one device pixel thick.
    const double underline = e.ascent + e.metrics.underlinePos() +
                             std::max(e.metrics.lineWidth(), TwipsPerPixelY() / toTwips) / 2;
    double depth = 0, top = 0;
    for (const std::string& line : Has_Line_Break(text) ? Files::Split_Lines(text) : std::vector<std::string>{text}) {
        double below = std::max(e.height, Line_Ink_Depth(e, line));
        if ((e.flags & 4) && !line.empty())
            below = std::max(below, underline);
        depth = std::max(depth, top + below);
        top += e.height;
    }
    return Twips_To_Units_Y(depth * toTwips);
}

double Surface::Text_Height_Of(const std::string& text) const
{
    const double height = Surface_Font_Entry(*this).height * Device_Scale(FontSize, 1440);
    size_t lines = Has_Line_Break(text) ? std::max<size_t>(1, Files::Split_Lines(text).size()) : 1;
    return Twips_To_Units_Y(height * double(lines));
}

// ---- Picture_Surface -------------------------------------------------------------------

Picture_Surface::Picture_Surface(double widthTwips, double heightTwips)
{
    Set_Size(widthTwips, heightTwips);
}

void Picture_Surface::Set_Size(double widthTwips, double heightTwips)
{
    int w = std::max(1, int(std::lround(widthTwips / 15.0)));
    int h = std::max(1, int(std::lround(heightTwips / 15.0)));
    image_ = QImage(w, h, QImage::Format_RGB32);
    image_.setDotsPerMeterX(Dots_Per_Meter_96);
    image_.setDotsPerMeterY(Dots_Per_Meter_96);
    image_.fill(Qt::white);
    drawn_ = false;
}

void Picture_Surface::Print(const std::string& text)
{
    if (Hold_Text(text))
        return;
    drawn_ = true;
    QPainter p(&image_);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    Draw_Text(p, &image_, text);
}

void Picture_Surface::Line(double x1, double y1, double x2, double y2, long color)
{
    drawn_ = true;
    QPainter p(&image_);
    Draw_Line(p, std::max(1, DrawWidth), x1, y1, x2, y2, color);
}

void Picture_Surface::Fill_Box(double x1, double y1, double x2, double y2, long color)
{
    Drop_Held(x1, y1, x2, y2, color);
    drawn_ = true;
    QPainter p(&image_);
    Draw_Box(p, x1, y1, x2, y2, color);
}

double Picture_Surface::TextWidth(const std::string& text)
{
    return Text_Width_Of(text);
}

double Picture_Surface::TextHeight(const std::string& text)
{
    return Text_Height_Of(text);
}

void Picture_Surface::Cls()
{
    if (drawn_)
        image_.fill(Qt::white);
    drawn_ = false;
    CurrentX = ScaleLeft();
    CurrentY = ScaleTop();
}

double Picture_Surface::ScaleWidth() const
{
    if (customScale_) return scaleW_;
    return image_.width() * TwipsPerPixelX();
}

double Picture_Surface::ScaleHeight() const
{
    if (customScale_) return scaleH_;
    return image_.height() * TwipsPerPixelY();
}

// ---- Recording_Surface -----------------------------------------------------------------

namespace {
std::string Style_Of(const Surface& s)
{
    std::string style;
    auto add = [&style](const char* t) { style += style.empty() ? t : std::string("+") + t; };
    if (s.FontBold) add("bold");
    if (s.FontItalic) add("italic");
    if (s.FontUnderline) add("underline");
    if (s.FontStrikethru) add("strikethru");
    if (style.empty()) style = "regular";
    return style;
}
} // namespace

void Recording_Surface::Place(const std::string& text, double width)
{
    Calls.push_back("place " + Fmt(CurrentX) + "," + Fmt(CurrentY) + " " + FontName + " " + Fmt(FontSize) + " " +
                    Style_Of(*this) + " " + std::to_string(ForeColor) + "|" + text);
    Picture_Surface::Place(text, width);
}

void Recording_Surface::Take_Back_Places(size_t mark)
{
    if (mark >= Calls.size())
        return;
    size_t kept = mark;
    for (size_t i = mark; i < Calls.size(); ++i)
        if (Calls[i].rfind("place ", 0) != 0)
            Calls[kept++] = std::move(Calls[i]);
    Calls.resize(kept);
}

void Recording_Surface::Print(const std::string& text)
{
    std::string style;
    auto add = [&style](const char* s) { style += style.empty() ? s : std::string("+") + s; };
    if (FontBold) add("bold");
    if (FontItalic) add("italic");
    if (FontUnderline) add("underline");
    if (FontStrikethru) add("strikethru");
    if (style.empty()) style = "regular";
    // A text kept for its line's order is recorded when it is drawn.
    if (Hold_Text(text))
        return;
    Calls.push_back("print " + Fmt(CurrentX) + "," + Fmt(CurrentY) + " " + FontName + " " + Fmt(FontSize) +
                    " " + style + " " + std::to_string(ForeColor) + "|" + text);
    Picture_Surface::Print(text);
}

void Recording_Surface::Line(double x1, double y1, double x2, double y2, long color)
{
    Calls.push_back("line " + Fmt(x1) + "," + Fmt(y1) + "-" + Fmt(x2) + "," + Fmt(y2) + " " +
                    std::to_string(DrawWidth) + " " + std::to_string(color));
    Picture_Surface::Line(x1, y1, x2, y2, color);
}

void Recording_Surface::Fill_Box(double x1, double y1, double x2, double y2, long color)
{
    Calls.push_back("box " + Fmt(x1) + "," + Fmt(y1) + "-" + Fmt(x2) + "," + Fmt(y2) + " " + std::to_string(color));
    Picture_Surface::Fill_Box(x1, y1, x2, y2, color);
}

void Recording_Surface::Cls()
{
    Calls.push_back("cls");
    Picture_Surface::Cls();
}
