#include "platform/Surface.h"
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
#include <QPen>
#include <array>
#include <cmath>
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
    // Texts of one line shaped to glyphs from the baseline.
    std::unordered_map<std::string, Shaped_Line> glyphs;
    // Whether the font sets every character as its own glyph, one after the other by its
    // width (no ligatures, no contextual forms): then a text needs no shaping, only the
    // glyph and width of each character (-1: not known yet).
    int plain = -1;
    QRawFont raw;
    std::array<signed char, 256> byte_known{}; // 1 the character has a glyph, -1 it has none
    std::array<quint32, 256> byte_glyph{};
    std::array<double, 256> byte_advance{};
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

QTextOption Design_Option()
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setUseDesignMetrics(true);
    return option;
}

// A text of one line shaped in a font at the reference size: its glyph runs, one for each
// font the text needs, placed from an origin on the baseline, and its advance.
QList<QGlyphRun> Glyph_Runs(const QString& text, const QFont& font, double* advance = nullptr)
{
    QTextLayout layout(text, font);
    layout.setTextOption(Design_Option());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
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

// The glyph and width of one character in a font that needs no shaping; false when the font
// has no glyph for it or the shaper has its own rules for it (control characters, the soft
// hyphen).
bool Byte_Glyph(Font_Entry& e, unsigned char b)
{
    signed char& known = e.byte_known[b];
    if (known == 0) {
        known = -1;
        if (b >= 0x20 && b != 0x7F && b != 0xAD && !Code_Page::Is_Lead_Byte(b)) {
            const QList<quint32> glyph = e.raw.glyphIndexesForString(Files::Decode(std::string(1, char(b))));
            if (glyph.size() == 1 && glyph[0] != 0) {
                known = 1;
                e.byte_glyph[b] = glyph[0];
                e.byte_advance[b] = e.raw.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics)[0].x();
            }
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
    Glyph_Runs(Files::Decode(line), e.font, &w);
    e.widths.emplace(line, w);
    return w;
}

// A text shaped at the reference size.
const Shaped_Line& Shaped(Font_Entry& e, const std::string& line)
{
    auto found = e.glyphs.find(line);
    if (found != e.glyphs.end())
        return found->second;
    if (e.glyphs.size() >= 100000)
        e.glyphs.clear();
    Shaped_Line shaped;
    shaped.runs = Glyph_Runs(Files::Decode(line), e.font);
    shaped.ascent = e.ascent;
    shaped.height = e.height;
    shaped.advance = Advance(e, line);
    shaped.underline = e.metrics.underlinePos();
    shaped.strike = e.metrics.strikeOutPos();
    shaped.line_width = e.metrics.lineWidth();
    return e.glyphs.emplace(line, std::move(shaped)).first->second;
}

// A shaped text at a device's pixel size: each run in its face at that size, its glyphs
// placed by the reference positions scaled.
const Shaped_Line& Shaped_At(Font_Entry& e, const std::string& line, double scale)
{
    const Shaped_Line& ref = Shaped(e, line);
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
// that many times larger, its glyphs at their places.
void Draw_Run(QPainter& p, const QPointF& origin, const QGlyphRun& run, double scale)
{
    if (scale == 1) {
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
            Run(run, origin, plain.font_scale, std::string());
        }
        void Run(const QGlyphRun& run, const QPointF& origin, double scale, const std::string&)
        {
            p.setPen(color);
            Draw_Run(p, origin, run, scale);
        }
        void Bar(const QRectF& box) { p.fillRect(box, color); }
    } out{p, To_QColor(ForeColor)};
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
    return Shaped_At(Surface_Font_Entry(*this), line, Device_Scale(FontSize, device->logicalDpiX()));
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

void Recording_Surface::Print(const std::string& text)
{
    std::string style;
    auto add = [&style](const char* s) { style += style.empty() ? s : std::string("+") + s; };
    if (FontBold) add("bold");
    if (FontItalic) add("italic");
    if (FontUnderline) add("underline");
    if (FontStrikethru) add("strikethru");
    if (style.empty()) style = "regular";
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

// ---- Fonts -----------------------------------------------------------------------------

namespace Fonts {
bool Is_Available(const std::string& face)
{
    std::string name = Vb::Trim(face);
    if (name.empty()) return false;
    QString q = Files::Decode(name);
    for (const QString& family : QFontDatabase::families())
        if (family.compare(q, Qt::CaseInsensitive) == 0) return true;
    // fontconfig answers some faces with a metric-compatible substitute ("Arial" with
    // "Liberation Sans"); a face it does not know falls back to the default family.
    QString resolved = QFontInfo(QFont(q)).family();
    static const QString fallback = QFontInfo(QFont("Tamberlox-No-Such-Face-7f3a")).family();
    return !resolved.isEmpty() && resolved != fallback;
}
}
