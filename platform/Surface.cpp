#include "platform/Surface.h"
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

// The largest font, in device pixels to the em, that the font system is asked for: it has
// no glyphs for much larger ones. A larger font is shaped and measured at a fraction of its
// size, and its measures and glyphs are scaled up.
constexpr double Max_Font_Pixels = 16384;

// How many times smaller than asked a font of a size (points) is set on a device.
double Font_Reduction(double points, int dpi)
{
    const double pixels = (points > 0 ? points : 1) * std::max(dpi, 1) / 72.0;
    return pixels > Max_Font_Pixels ? pixels / Max_Font_Pixels : 1.0;
}

QFont Surface_Font(const Surface& s, double reduction)
{
    QFont f(QString::fromStdString(s.FontName));
    f.setPointSizeF((s.FontSize > 0 ? s.FontSize : 1) / reduction);
    f.setBold(s.FontBold);
    f.setItalic(s.FontItalic);
    f.setUnderline(s.FontUnderline);
    f.setStrikeOut(s.FontStrikethru);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferDefault);
    return f;
}

// The surface's font on a device, its metrics and the widths of the texts measured in it.
// Measuring is the commonest call of a layout run and of a print job, and most texts are
// measured many times, so the last few fonts are kept with their widths; metrics depend on
// the device's resolution only.
struct Font_Entry {
    Font_Entry(std::string name_, double size_, int flags_, int dpiX_, int dpiY_, const QFont& font_,
               QPaintDevice* device, double reduction_)
        : name(std::move(name_)), size(size_), flags(flags_), dpiX(dpiX_), dpiY(dpiY_), font(font_),
          metrics(font_, device), reduction(reduction_), ascent(metrics.ascent() * reduction),
          height(metrics.height() * reduction)
    {
    }
    std::string name;
    double size;
    int flags;
    int dpiX, dpiY;
    QFont font;
    QFontMetricsF metrics;  // of the font as set (see reduction)
    double reduction;       // the font is set this many times smaller than its size
    double ascent, height;  // at full size // the metrics asked most, kept (the metrics compute them each time)
    std::unordered_map<std::string, double> widths; // device pixels, texts of one line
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
};

Font_Entry& Surface_Font_Entry(const Surface& s, QPaintDevice* device)
{
    static std::vector<std::unique_ptr<Font_Entry>> cache;
    int flags = (s.FontBold ? 1 : 0) | (s.FontItalic ? 2 : 0) | (s.FontUnderline ? 4 : 0) | (s.FontStrikethru ? 8 : 0);
    int dpiX = device->logicalDpiX(), dpiY = device->logicalDpiY();
    for (size_t i = 0; i < cache.size(); ++i) {
        Font_Entry& e = *cache[i];
        if (e.size == s.FontSize && e.flags == flags && e.dpiX == dpiX && e.dpiY == dpiY && e.name == s.FontName) {
            if (i != 0) std::swap(cache[0], cache[i]);
            return *cache[0];
        }
    }
    if (cache.size() >= 8) cache.pop_back();
    const double reduction = Font_Reduction(s.FontSize, std::max(dpiX, dpiY));
    const QFont font = Surface_Font(s, reduction);
    cache.insert(cache.begin(),
                 std::make_unique<Font_Entry>(s.FontName, s.FontSize, flags, dpiX, dpiY, font, device, reduction));
    return *cache[0];
}

// A text of one line shaped in a font on a device: its glyph runs, one for each font the
// text needs, placed from an origin on the baseline.
QList<QGlyphRun> Glyph_Runs(const QString& text, const QFont& font, QPaintDevice* device)
{
    QTextLayout layout(text, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    if (!line.isValid())
        return {};
    QList<QGlyphRun> runs = line.glyphRuns();
    for (QGlyphRun& run : runs) {
        QList<QPointF> positions = run.positions();
        for (QPointF& at : positions)
            at.ry() -= line.ascent();
        run.setPositions(positions);
    }
    return runs;
}

// Whether the font on the device sets texts without shaping: a probe of the pairs that
// fonts commonly join or change is shaped, and must come out as each character's own glyph
// placed by its width.
bool Is_Plain(Font_Entry& e, QPaintDevice* device)
{
    if (e.plain >= 0)
        return e.plain == 1;
    e.plain = 0;
    if (e.flags & 12) // underlined or struck through
        return false;
    const QString probe = QStringLiteral("fi fl ff ffi ffl ft Th st ct -> => == != <= >= :: // www <!-- 0x1f");
    const QList<QGlyphRun> runs = Glyph_Runs(probe, e.font, device);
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
        if (std::fabs(at[i].x() - x) > 0.001)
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
        if (b >= 0x20 && b != 0x7F && b != 0xAD) {
            const QList<quint32> glyph = e.raw.glyphIndexesForString(Files::Decode(std::string(1, char(b))));
            if (glyph.size() == 1 && glyph[0] != 0) {
                known = 1;
                e.byte_glyph[b] = glyph[0];
                e.byte_advance[b] =
                    e.raw.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics)[0].x() * e.reduction;
            }
        }
    }
    return known > 0;
}

// A text of one line in a font that needs no shaping, from its characters' glyphs and
// widths: its advance in device pixels and, when `out` is given, each glyph and where it
// stands. False when a character needs the shaper (another font's, or of its own rules).
bool Plain_Text(Font_Entry& e, const std::string& line, double& advance, Plain_Line* out)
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
            out->x[i] = x;
        }
        x += e.byte_advance[b];
    }
    advance = x;
    return true;
}

// The advance of a text without line breaks, in device pixels: in a font that needs no
// shaping, the sum of its characters' widths (what the shaper gives, to the last bit).
double Advance(Font_Entry& e, QPaintDevice* device, const std::string& line)
{
    double plain = 0;
    if (Is_Plain(e, device) && Plain_Text(e, line, plain, nullptr))
        return plain;
    auto found = e.widths.find(line);
    if (found != e.widths.end())
        return found->second;
    // A very large listing keeps the memory bounded.
    if (e.widths.size() >= 200000)
        e.widths.clear();
    const double w = e.metrics.horizontalAdvance(Files::Decode(line)) * e.reduction;
    e.widths.emplace(line, w);
    return w;
}

const Shaped_Line& Shaped(Font_Entry& e, QPaintDevice* device, const std::string& line)
{
    auto found = e.glyphs.find(line);
    if (found != e.glyphs.end())
        return found->second;
    if (e.glyphs.size() >= 100000)
        e.glyphs.clear();
    Shaped_Line shaped;
    shaped.runs = Glyph_Runs(Files::Decode(line), e.font, device);
    if (e.reduction != 1) {
        for (QGlyphRun& run : shaped.runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF& at : positions) at *= e.reduction;
            run.setPositions(positions);
        }
    }
    shaped.font_scale = e.reduction;
    shaped.ascent = e.ascent;
    shaped.height = e.height;
    shaped.advance = Advance(e, device, line);
    shaped.underline = e.metrics.underlinePos() * e.reduction;
    shaped.strike = e.metrics.strikeOutPos() * e.reduction;
    shaped.line_width = e.metrics.lineWidth() * e.reduction;
    return e.glyphs.emplace(line, std::move(shaped)).first->second;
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
    Font_Entry& e = Surface_Font_Entry(*this, device);
    p.setFont(e.font);
    p.setPen(To_QColor(ForeColor));
    Print_Lines(text, [&](const std::string& line) {
        if (!line.empty()) {
            const QPointF at(To_Device_X(CurrentX), To_Device_Y(CurrentY) + e.ascent);
            if (e.reduction == 1) {
                p.drawText(at, Files::Decode(line));
            } else {
                // Set smaller and drawn larger.
                p.save();
                p.translate(at);
                p.scale(e.reduction, e.reduction);
                p.drawText(QPointF(0, 0), Files::Decode(line));
                p.restore();
            }
        }
        return std::make_pair(Advance(e, device, line), e.height);
    });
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
    return Shaped(Surface_Font_Entry(*this, device), device, line);
}

bool Surface::Plain_Shape_On(QPaintDevice* device, const std::string& line, Plain_Line& out) const
{
    Font_Entry& e = Surface_Font_Entry(*this, device);
    // The shaper would give the same positions, and the same width as the metrics.
    if (line.empty() || !Is_Plain(e, device) || !Plain_Text(e, line, out.advance, &out))
        return false;
    out.raw = &e.raw;
    out.font_scale = e.reduction;
    out.ascent = e.ascent;
    out.height = e.height;
    return true;
}

double Surface::Text_Width_On(QPaintDevice* device, const std::string& text) const
{
    Font_Entry& e = Surface_Font_Entry(*this, device);
    if (!Has_Line_Break(text))
        return Advance(e, device, text) / Device_Per_Unit_X();
    // The widest line of a text with line breaks.
    double widest = 0;
    for (const std::string& line : Files::Split_Lines(text))
        widest = std::max(widest, Advance(e, device, line));
    return widest / Device_Per_Unit_X();
}

double Surface::Text_Height_On(QPaintDevice* device, const std::string& text) const
{
    const double height = Surface_Font_Entry(*this, device).height;
    size_t lines = Has_Line_Break(text) ? std::max<size_t>(1, Files::Split_Lines(text).size()) : 1;
    return height * double(lines) / Device_Per_Unit_Y();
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
    return Text_Width_On(&image_, text);
}

double Picture_Surface::TextHeight(const std::string& text)
{
    return Text_Height_On(&image_, text);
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
    QString q = QString::fromStdString(name);
    for (const QString& family : QFontDatabase::families())
        if (family.compare(q, Qt::CaseInsensitive) == 0) return true;
    // fontconfig answers some faces with a metric-compatible substitute ("Arial" with
    // "Liberation Sans"); a face it does not know falls back to the default family.
    QString resolved = QFontInfo(QFont(q)).family();
    static const QString fallback = QFontInfo(QFont("Tamberlox-No-Such-Face-7f3a")).family();
    return !resolved.isEmpty() && resolved != fallback;
}
}
