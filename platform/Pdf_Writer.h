#pragma once
// The printer's document: a PDF file written page by page as it is drawn. Text is set in the
// fonts it was shaped with, embedded as TrueType subsets with their Unicode so that the text
// can be searched and copied; faces without TrueType outlines are drawn as outlines. Lines
// and filled boxes are drawn as paths. Positions are device pixels at the resolution given,
// from the page's top left, as the printer's drawing surface counts them.
//
// Each page's content is compressed and written on a second thread while the next page is
// drawn, so a long listing costs little more than drawing it.
#include "platform/Glyph_Texts.h"
#include <QString>
#include <QtGlobal>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QGlyphRun;
class QPointF;
class QRectF;
class QLineF;
class QRawFont;

class Pdf_Writer {
public:
    Pdf_Writer();
    ~Pdf_Writer();
    Pdf_Writer(const Pdf_Writer&) = delete;
    Pdf_Writer& operator=(const Pdf_Writer&) = delete;

    // Creates the file; false when it cannot be written. `monochrome`: every colour but
    // white is drawn black (a monochrome printer).
    bool Open(const std::string& path, double dpi, bool monochrome, const std::string& title);
    // Starts a page of the size given (device pixels). The first drawing after Open needs one.
    void Begin_Page(double widthPx, double heightPx);
    // Glyphs of one face at the positions given from `origin` on the baseline (`y` may be
    // null: all on the baseline), filled in `color` (24-bit, red in the low byte). `text`
    // (bytes in the ANSI code page) is what they show: it gives the glyphs their Unicode.
    // Where it holds one character for each glyph, it is what each glyph copies as.
    //
    // Each glyph has one Unicode in the document, the character the face's own map gives it
    // (or the text it was first drawn for); a glyph drawn for another text (a glyph two
    // characters share, a mirrored bracket, a letter drawn in two glyphs, a box) is marked
    // in the page with the text it stands for, so that copying gives the text drawn.
    // `bold` and `italic` are the styles asked for: a face without them has them drawn (emboldened,
    // slanted). `scale`: the glyphs are drawn that many times the face's size (a face set
    // smaller than its size, which the font system could not give). A face the font system
    // did not give (not valid) draws nothing.
    void Glyphs(const QRawFont& face, const quint32* glyphs, const double* x, const double* y, size_t count,
                const QPointF& origin, long color, const std::string& text, bool bold, bool italic,
                double scale = 1);
    // The same for a shaped run.
    void Glyphs(const QGlyphRun& run, const QPointF& origin, long color, const std::string& text, bool bold,
                bool italic, double scale = 1);
    // The same for a shaped run whose glyphs need not follow its text: a right-to-left run in
    // visual order, contextual forms, ligatures, glyphs of another font than the text's.
    // `texts()` gives the characters each glyph shows ("" for one that shows none of its
    // own), or nothing when they are not known.
    using Glyph_Texts = std::function<Run_Glyph_Texts()>;
    void Glyphs(const QGlyphRun& run, const QPointF& origin, long color, const Glyph_Texts& texts, bool bold,
                bool italic, double scale = 1);
    // A straight line `width` pixels wide with square ends.
    void Line(const QLineF& line, double width, long color);
    // A filled box.
    void Box(const QRectF& box, long color);
    // A text's underline or strike-through: a filled box that goes with the text shown last,
    // taken off the page with it (Take_Back_Texts, a white box over the text).
    void Bar(const QRectF& box, long color);
    // The number of texts shown so far, a mark for Take_Back_Texts.
    size_t Texts_Shown() const;
    // Takes the texts shown since `mark` off the page, as if they had never been shown;
    // false when it cannot: a line or a box was drawn since, or the page ended.
    bool Take_Back_Texts(size_t mark);
    // True once a write to the file has failed (a full disk, say); Error tells why.
    bool Failed() const;
    std::string Error() const;
    // Ends the last page, writes the fonts and the file's tables, and closes the file.
    // False when the file could not be written in full.
    bool Close();
    // Stops writing and closes the file as it is; the caller removes it.
    void Abandon();

private:
    void Run_Glyphs(const QGlyphRun& run, const QPointF& origin, long color, const std::string* text,
                    const Glyph_Texts* texts, bool bold, bool italic, double scale);
    struct Impl;
    std::unique_ptr<Impl> d;
};
