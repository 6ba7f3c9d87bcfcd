#pragma once
// The text layer of the printer's PDF document: what a reader copies out of the glyphs drawn.
// It decides, for each face, the text the document's map gives each glyph (its ToUnicode
// entry), the codes past the face's glyphs that show a glyph as another text or with a wider
// advance, and the font of the face ("set") each code is shown from; and for each run of
// glyphs, the order its glyphs are written in, the spans of it marked with the text they
// stand for (/ActualText), the glyphs drawn as outlines rather than as text, the advance and
// the code each glyph is shown with. It writes nothing: the document writes what it decides.
#include "platform/Glyph_Texts.h"
#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cmath>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

// What the text layer keeps of a face embedded in the document.
struct Face_Text {
    explicit Face_Text(const QRawFont& raw);

    QRawFont design;           // at one pixel per font unit
    double upem = 1000;
    bool truetype = false;     // embedded; otherwise set as Type 3 fonts of the glyphs' outlines
    QByteArray hmtx;
    unsigned hmetrics = 0;
    std::vector<double> widths; // per glyph, in 1/1000 em to three decimals; -1 not yet looked up
    // The text the document's map gives each glyph, decided when the glyph is first drawn
    // (see Text_Plan::Decide_Text); where a glyph is drawn for another text, the content marks it.
    std::vector<QString> unicode;
    std::vector<char> decided;
    // Codes of an embedded face past its glyphs, each a glyph drawn for another text than the
    // map gives it, with that text: a reader that takes a glyph's text from the map alone
    // copies what it was drawn for. The glyph numbers are codes of their own glyphs; each
    // code past them is a glyph of its own in the embedded file (see Subset_Of).
    // Such a code may also give its glyph a wider advance than the glyph's own (see
    // Text_Plan::Plan_Advances), draw it slanted (a face shown in italics that has none), or
    // raised (`raise` font units above the baseline).
    struct Extra {
        quint32 glyph;
        QString text;
        double width; // in 1/1000 em, to three decimals
        bool slanted = false;
        int raise = 0;
    };
    unsigned glyphCount = 0;
    std::vector<Extra> extras;
    std::map<std::tuple<quint32, QString, long long, bool, int>, unsigned> extraCode;
    // The code that shows glyph g as `text` with the advance `width` (-1: its own), slanted
    // or not, raised or not: its own number when the map gives it that text, the width is its
    // own and it is neither slanted nor raised, or when no code is left.
    unsigned Code_For(quint32 g, const QString& text, double width = -1, bool slanted = false, int raise = 0);
    // The fonts an embedded face is shown as ("sets", /F<number> and /F<number>_<set>):
    // within each, no two codes have the same one character for their text. A program that
    // takes the document's fonts apart again and names each glyph by its character keeps
    // that character for one glyph of a font only (a letter's other contextual forms, a
    // mark's other heights), so the codes of another glyph with the same character are shown
    // from a font of their own. Per code: its set (-1: not shown yet); per set: the code of
    // each one-character text.
    std::vector<int> codeSet;
    std::vector<std::map<QChar, unsigned>> setTexts;
    int Set_Of(unsigned code)
    {
        if (code < codeSet.size() && codeSet[code] >= 0) return codeSet[code];
        return New_Set_Of(code);
    }
    int New_Set_Of(unsigned code);
    // The code that shows what `code` shows (its glyph, text, advance, slant and rise) from
    // set `set`: the code itself, the one that shows it so in that set, or a copy of it
    // placed there; ~0u when the set shows the code's one character by another glyph.
    // (`make` false: nothing is placed, and a copy to be made is told as 0xFFFF.)
    unsigned Code_In_Set(unsigned code, int set, bool make = true);
    std::map<std::pair<unsigned, int>, unsigned> setCopies;
    // The advance of a code, in 1/1000 em.
    double Code_Width(unsigned code) const;
    // The text of a code: the map's text of its glyph, or the text of a code past them.
    const QString& Code_Text(unsigned code) const;
    // The ToUnicode entries of the codes given: each code that has a text, with its text.
    std::vector<std::pair<unsigned, QString>> Unicode_Entries(const std::vector<unsigned>& codes) const;

    // The character the face's own map gives each glyph (0: none), read when first needed.
    std::vector<char32_t> own;
    bool ownRead = false;
    // Per byte of the code page `bytePage`: the glyph known to be drawn for its character and
    // mapped to it (~0u: not known), so that a text set from its bytes is checked at once.
    std::array<quint32, 256> byteGlyph{};
    int bytePage = 0;

    // The width of glyph g (1/1000 em), looked up when first needed.
    double Width(unsigned g);
    // The character the face's own map gives glyph g, 0 when it has none.
    char32_t Own(unsigned g);
};

// The plan of one run of glyphs of a face: how the document shows it as text.
class Text_Plan {
public:
    // The characters the glyphs show: the text they are set from (bytes in the ANSI code
    // page), or each glyph's own.
    struct Glyph_Source {
        const std::string* text = nullptr;
        const std::function<Run_Glyph_Texts()>* texts = nullptr;
    };

    // Plans a run of `count` glyphs of `face` placed at `xs` and `ys` (device pixels from the
    // run's origin; `ys` may be null: all on the baseline), the face set `pixels` device
    // pixels to the em: looks up their widths, decides the text of the glyphs drawn first and
    // fills the plan below, which holds until the next run is planned.
    void Plan(Face_Text& face, const quint32* glyphs, const double* xs, const double* ys, size_t count,
              double pixels, Glyph_Source source);

    // The order the glyphs of a run are written in (`order`), and the spans of it marked
    // with a text (positions in `order`). A marked glyph's span takes the glyphs after it
    // that show nothing of their own: its cluster (a letter with its marks, a letter drawn in
    // several glyphs). A reader puts a span's text from where its first glyph starts to
    // where its last glyph ends, the pen's advance by the widths the document gives: so the
    // glyph that starts leftmost is written first and the one that ends rightmost last, and
    // the text stands over the cluster's whole width. Where one glyph does both (a letter
    // with marks set over it), it is written first, and the last glyph of the span is given
    // an advance that reaches the cluster's end (`reach`, see Plan_Advances): a span that
    // marks no text would be read by some readers as no span at all, its glyphs read again.
    // (In a right-to-left run, and in a face drawn from outlines, which has no advances of
    // its own to give, the first glyph carries the text alone, and the others are marked as
    // showing none, so that no character is read twice nor the cluster cut in two.)
    struct Span {
        size_t first, end;
        QString text;
        double reach = -HUGE_VAL; // where the span's last glyph is to end, as the run's places count
    };
    std::vector<size_t> order;
    std::vector<Span> spans;
    // The glyphs drawn as outlines, after the text (by glyph; see `pieces`).
    std::vector<char> outlined;
    // The advance each glyph of a run is shown with (1/1000 em). A reader that finds a gap
    // between two glyphs of a word ends the word there, and may put a blank in it: a glyph
    // drawn as an outline leaves such a gap in the text (a joining stroke between two
    // letters, a mark that moves the next letter on), and so does a mark set off to the side
    // of its letter, or over the right end of a letter read from left to right. The shown
    // glyph before the gap along the line is given an advance that reaches the next shown
    // glyph (the last one, an advance that reaches over the outline).
    std::vector<double> advances;
    bool widened = false; // some glyph of the run has an advance of its own (else `advances` is not set)
    // The code of each glyph of an embedded face: its glyph number (`ownCodes`), else the
    // code in `codes`.
    bool ownCodes = true;
    std::vector<unsigned> codes;
    // The run is plain: bytes of ASCII characters, each drawn in the glyph known to be its
    // own (see Plan_Plain). Each glyph shows its one character, which is no mark.
    bool plain = false;

private:
    // The glyphs of a run drawn for another text than the map gives them, with that text
    // (`marks`), from the characters each glyph shows or the text of a glyph per byte.
    // `showsNone`: the glyphs that show no character of their own (the rest of a letter
    // drawn in several glyphs, marks whose letter's glyph shows them), when each glyph's
    // characters are known.
    // `reading`: each glyph's characters in reading order, when known.
    std::vector<std::pair<size_t, QString>> marks;
    std::vector<char> showsNone;
    std::vector<QString> reading;
    // For a reader that takes each glyph's text from the font's map alone (and reads the
    // glyphs in the order they are shown), the glyphs of a marked cluster of an embedded face
    // are shown with codes of their own (Face_Text::Code_For): the cluster's characters in
    // reading order go to its glyphs in the order they are written, a character to each and
    // what is left to the last (`pieces`, by glyph). A cluster of more glyphs than characters
    // (a letter drawn in two) has glyphs that show no character: they are drawn as outlines
    // (`outlined`), the glyphs that start and end the cluster shown as text.
    std::vector<QString> pieces;

    bool Plan_Plain(Face_Text& face, const quint32* glyphs, size_t count, Glyph_Source source);
    void Map_Unicode(Face_Text& face, const quint32* glyphs, size_t count, const std::string& bytes);
    const QString& Decide_Text(Face_Text& face, quint32 g, const QString& text);
    void Mark_Texts(Face_Text& face, const quint32* glyphs, size_t count, Glyph_Source source);
    void Plan_Pieces(Face_Text& face, const quint32* glyphs, size_t from, size_t to, const QString& text);
    void Plan_Spans(Face_Text& face, const quint32* glyphs, const double* xs, const double* ys, size_t count,
                    double pixels);
    void Plan_Advances(Face_Text& face, const quint32* glyphs, const double* xs, size_t count, double pixels);
};
