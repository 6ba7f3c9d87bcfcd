#pragma once
// One drawing surface with the picture/printer model the program is written against:
// positions in twips (or in a custom scale set with Scale), a pen at CurrentX/CurrentY,
// the current font and colour, text that hangs from its top. Three implementations:
// Picture_Surface (an image shown in the preview), the printer (Printer.h) and
// Recording_Surface (records every call, for tests).
#include "platform/Glyph_Texts.h"
#include <string>
#include <utility>
#include <vector>
#include <QGlyphRun>
#include <QImage>
#include <QList>
#include <QString>

class QPainter;
class QRawFont;
class QPaintDevice;

// A text of one line shaped on a device: its glyph runs (one for each font the text needs)
// placed from an origin on the baseline, and in
// device pixels the font's ascent and line height, the text's advance, and where an
// underline and a strike-through line go (below and above the baseline) and how thick.
struct Shaped_Line {
    QList<QGlyphRun> runs;
    double ascent = 0, height = 0, advance = 0;
    double underline = 0, strike = 0, line_width = 0;
    // A font larger than the font system sets is shaped at a fraction of its size: the runs'
    // fonts are drawn this many times larger (their positions are already at full size).
    double font_scale = 1;
    // The characters each glyph of each run shows, once asked for (Surface::Glyph_Texts).
    std::vector<std::vector<QString>> texts, reading;
    std::vector<std::vector<int>> first_chars;
    bool texts_known = false;
};

// A text of one line in a font that needs no shaping: each character's glyph, placed from
// the text's start by the widths of the characters before it (device pixels).
struct Plain_Line {
    const QRawFont* raw = nullptr; // valid until the surface's font changes
    std::vector<quint32> glyphs;
    std::vector<double> x;
    double ascent = 0, height = 0, advance = 0;
    double font_scale = 1; // as for Shaped_Line
};

class Surface {
public:
    virtual ~Surface() = default;

    // Pen position, in scale units (twips unless Scale was called).
    double CurrentX = 0;
    double CurrentY = 0;
    // Current font. Text is bytes in the ANSI code page; it is decoded only to measure and draw.
    std::string FontName = "Arial";
    double FontSize = 10; // points
    bool FontBold = false;
    bool FontItalic = false;
    bool FontUnderline = false;
    bool FontStrikethru = false;
    long ForeColor = 0;   // 24-bit, red in the low byte
    int DrawWidth = 1;    // line width in device pixels
    // Persistent drawing: what is drawn stays on the surface until it is cleared (a picture
    // always keeps its image; the flag records that a caller asked for it).
    bool AutoRedraw = false;

    // Draws text at (CurrentX, CurrentY), the text hanging from its top; CurrentX moves to
    // the end of the text (like "Print text;"). A "\n" in the text moves to the start of
    // the next line: CurrentX to the scale's left, CurrentY down by the text height.
    virtual void Print(const std::string& text) = 0;
    // Like Print(text) followed by a line end ("Print text").
    void Print_Line(const std::string& text = std::string());
    // Moves the pen as Print(text) would, without drawing: a laid-out word whose page is
    // drawn later. `width` is the text's width in the current font, measured by the caller.
    virtual void Place(const std::string& text, double width);
    // A straight line from (x1,y1) to (x2,y2) in the colour given, DrawWidth wide.
    // The pen moves to (x2, y2).
    virtual void Line(double x1, double y1, double x2, double y2, long color) = 0;
    // A filled box with corners (x1,y1) and (x2,y2) in the colour given, no outline of
    // another colour. The pen moves to (x2, y2).
    virtual void Fill_Box(double x1, double y1, double x2, double y2, long color) = 0;
    // A mark of the texts drawn so far, and taking the texts drawn since a mark off the
    // surface again, as if they had never been drawn. A surface that cannot (a picture, or
    // a line or box was drawn since) says false: what was drawn stays.
    virtual size_t Texts_Drawn() const { return 0; }
    virtual bool Take_Back_Texts(size_t) { return false; }
    // A mark of the words placed so far (Place), and taking the places made since a mark
    // back: a line laid out again is placed anew. Only a surface that keeps its places (a
    // recording) has any to take back.
    virtual size_t Places_Made() const { return 0; }
    virtual void Take_Back_Places(size_t) {}
    // Width and height of a text in the current font, in scale units.
    virtual double TextWidth(const std::string& text) = 0;
    virtual double TextHeight(const std::string& text) = 0;
    // How far below the pen a text printed at the pen reaches with its ink, in scale units:
    // the lowest point of its glyphs as they are shaped, from every face they are drawn from
    // (marks under letters included, and the stroke that emboldens a face without bold), and
    // of its underline. At least the text's height when it ends above it.
    double Ink_Depth(const std::string& text) const;
    // Clears the surface and puts the pen at the scale's top left.
    virtual void Cls() = 0;
    // Size of the drawable area in scale units.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    // Device twips per pixel.
    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    // A custom scale: the top-left corner is (left, top), the width and height are given in
    // user units. Scale_Twips() goes back to twips.
    void Scale(double left, double top, double width, double height);
    void Scale_Twips();
    double ScaleLeft() const { return scaleLeft_; }
    double ScaleTop() const { return scaleTop_; }

    // One line of text drawn a word at a time whose words may read right to left (Arabic,
    // Hebrew): from Begin_Line_Order on, the texts printed are kept, the pen moving past each
    // as when it is drawn, and End_Line_Order draws them all. The Unicode bidirectional
    // algorithm (Bidi.h) resolves the level of each character of the kept texts, in a
    // left-to-right paragraph of the line alone or, for a line that is one piece of a longer
    // paragraph, of that paragraph: `before` and `after` are its text around the line (bytes
    // in the active code page; see Bidi::Piece_Levels). The texts are cut where the level
    // changes, and the pieces are ordered by the algorithm's reordering rule, each run it
    // reverses mirrored in the span it takes, a right-to-left piece drawn right to left. So
    // every character stands where the algorithm puts it, the line keeps its words' widths,
    // gaps and extent, and no two pieces overlap. A white box drawn meanwhile takes the kept
    // texts it covers off the line.
    void Begin_Line_Order(const std::string& before = std::string(), const std::string& after = std::string());
    void End_Line_Order();

protected:
    // The characters of each glyph of one shaped run, found when asked (see Glyph_Texts).
    struct Run_Texts {
        const Surface* surface;
        const std::string* line;
        size_t run;
        Run_Glyph_Texts operator()() const { return surface->Glyph_Texts(*line, run); }
    };
    // Print's first step while a line is being ordered: keeps the text and moves the pen
    // past it; false when the text is to be drawn now.
    bool Hold_Text(const std::string& text);
    // A white box takes the kept texts it covers off the line.
    void Drop_Held(double x1, double y1, double x2, double y2, long color);
    // The texts kept so far while a line is being ordered (0 when none is), and taking back
    // all but the first `count` of them; false when fewer are kept or no line is ordered.
    size_t Held_Count() const { return holding_ ? held_.size() : 0; }
    bool Take_Back_Held(size_t count);
    // Drawing in the current font and colour, for implementations: the text is drawn with
    // `painter` at the pixel size of `device`; the pen moves as Print and Line describe.
    void Draw_Text(QPainter& painter, QPaintDevice* device, const std::string& text);
    void Draw_Line(QPainter& painter, double penWidth, double x1, double y1, double x2, double y2, long color);
    void Draw_Box(QPainter& painter, double x1, double y1, double x2, double y2, long color);
    // A text of one line in the current font shaped on a device (see Shaped_Line), kept for
    // the texts met most; shaped as a right-to-left paragraph while rightToLeft_ is set.
    const Shaped_Line& Shape_On(QPaintDevice* device, const std::string& line) const;
    // The characters each glyph of the line's run `run` (as Shape_On gives the runs) shows,
    // in reading order: a ligature all of its letters, the second glyph of a letter drawn
    // with two none; nothing when they cannot be told.
    Run_Glyph_Texts Glyph_Texts(const std::string& line, size_t run) const;
    // The same for a text of one line that needs no shaping, without shaping it: false when
    // the text or the font needs the shaper (then Shape_On gives its glyphs).
    bool Plain_Shape_On(QPaintDevice* device, const std::string& line, Plain_Line& out) const;
    // Width and height of a text in scale units, by the font's design metrics at its exact
    // size: the same on every device.
    double Text_Width_Of(const std::string& text) const;
    double Text_Height_Of(const std::string& text) const;
    // Prints a text line by line, as Print describes: `draw(line)` draws one line (without
    // its line break) at the pen and gives back its advance and its height in device pixels;
    // the pen moves along the line, and to the start of the next one at a line break.
    template <class Draw>
    void Print_Lines(const std::string& text, Draw draw)
    {
        size_t start = 0;
        for (;;) {
            const size_t nl = text.find('\n', start);
            std::string line = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const std::pair<double, double> moved = draw(line);
            CurrentX += moved.first / Device_Per_Unit_X();
            if (nl == std::string::npos) return;
            CurrentX = ScaleLeft();
            CurrentY += moved.second / Device_Per_Unit_Y();
            start = nl + 1;
        }
    }
    // Prints a text as Print_Lines does, in the current font at the pixel size of `device`,
    // handing each line to `out` in device pixels: `out.Plain(plain, origin, line)` for a line
    // that needs no shaping (its glyphs in `plain`), else `out.Run(run, origin, font_scale,
    // texts)` for each glyph run that has glyphs, where `texts()` gives the characters of
    // each of its glyphs (Glyph_Texts), then `out.Runs_Done()`, and `out.Bar(box)` for its underline and
    // strike-through; `origin` is the line's start on its baseline.
    template <class Out>
    void Print_Glyphs(QPaintDevice* device, const std::string& text, Plain_Line& plain, Out& out)
    {
        Print_Lines(text, [&](const std::string& line) {
            if (!rightToLeft_ && Plain_Shape_On(device, line, plain)) {
                out.Plain(plain, QPointF(To_Device_X(CurrentX), To_Device_Y(CurrentY) + plain.ascent), line);
                return std::make_pair(plain.advance, plain.height);
            }
            const Shaped_Line& shaped = Shape_On(device, line);
            const QPointF origin(To_Device_X(CurrentX), To_Device_Y(CurrentY) + shaped.ascent);
            // A run without glyphs (a text of invisible characters) is not drawn.
            for (size_t i = 0; i < size_t(shaped.runs.size()); ++i)
                if (!shaped.runs[qsizetype(i)].glyphIndexes().isEmpty())
                    out.Run(shaped.runs[qsizetype(i)], origin, shaped.font_scale, Run_Texts{this, &line, i});
            out.Runs_Done();
            // Underline and strike-through across the whole text.
            if (!line.empty() && (FontUnderline || FontStrikethru)) {
                const double thick = std::max(1.0, shaped.line_width);
                if (FontUnderline)
                    out.Bar(QRectF(origin.x(), origin.y() + shaped.underline - thick / 2, shaped.advance, thick));
                if (FontStrikethru)
                    out.Bar(QRectF(origin.x(), origin.y() - shaped.strike - thick / 2, shaped.advance, thick));
            }
            return std::make_pair(shaped.advance, shaped.height);
        });
    }
    // Conversions between scale units and device pixels, for implementations.
    double To_Device_X(double x) const;
    double Twips_To_Units_X(double twips) const;
    double Twips_To_Units_Y(double twips) const;
    double To_Device_Y(double y) const;
    double Device_Per_Unit_X() const;
    double Device_Per_Unit_Y() const;
    virtual double Device_Width() const = 0;  // pixels
    virtual double Device_Height() const = 0; // pixels
    bool customScale_ = false;
    double scaleLeft_ = 0, scaleTop_ = 0, scaleW_ = 0, scaleH_ = 0;
    // A text of a right-to-left run is being drawn (End_Line_Order), and it stands at the
    // left end of its line's right-to-left text.
    bool rightToLeft_ = false;
    bool leftEndOfRightToLeft_ = false;

private:
    // A text kept while a line is being ordered, with the pen, font and colour it had.
    struct Held_Text {
        std::string text;
        double x, y, width, height;
        std::string font;
        double size;
        bool bold, italic, underline, strikethru;
        long color;
    };
    bool holding_ = false;
    std::vector<Held_Text> held_;
    std::string paragraphBefore_, paragraphAfter_;
};

// The preview picture: an image at 15 twips per pixel (96 dpi).
class Picture_Surface : public Surface {
public:
    Picture_Surface(double widthTwips = 12240, double heightTwips = 15840);
    // Resizes the picture (twips); the content is cleared to white.
    void Set_Size(double widthTwips, double heightTwips);
    const QImage& Image() const { return image_; }
    void Print(const std::string& text) override;
    void Line(double x1, double y1, double x2, double y2, long color) override;
    void Fill_Box(double x1, double y1, double x2, double y2, long color) override;
    double TextWidth(const std::string& text) override;
    double TextHeight(const std::string& text) override;
    // Clears the picture; a picture that nothing was drawn on since is not filled again.
    void Cls() override;
    double ScaleWidth() const override;
    double ScaleHeight() const override;
    double TwipsPerPixelX() const override { return 15; }
    double TwipsPerPixelY() const override { return 15; }
protected:
    double Device_Width() const override { return image_.width(); }
    double Device_Height() const override { return image_.height(); }
private:
    QImage image_;
    bool drawn_ = false;
};

// Records every call as a line of text ("print X,Y font size bold|text", "line ...",
// "cls", "newpage"), and measures text with the same metrics as Picture_Surface.
class Recording_Surface : public Picture_Surface {
public:
    using Picture_Surface::Picture_Surface;
    std::vector<std::string> Calls;
    void Print(const std::string& text) override;
    // Recorded as "place X,Y font size style colour|text".
    void Place(const std::string& text, double width) override;
    size_t Places_Made() const override { return Calls.size(); }
    // The "place" calls recorded since the mark are taken off the calls.
    void Take_Back_Places(size_t mark) override;
    void Line(double x1, double y1, double x2, double y2, long color) override;
    void Fill_Box(double x1, double y1, double x2, double y2, long color) override;
    void Cls() override;
};

namespace Fonts {
// True when the face resolves to an installed font of that name or to a metric-compatible
// substitute (fontconfig answers "Arial" with Liberation Sans).
bool Is_Available(const std::string& face);
}
