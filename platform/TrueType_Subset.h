#pragma once
// TrueType font files as the printer's PDF document embeds them. It decides which glyphs an
// embedded font program keeps (the glyphs of the codes shown from it and the parts of its
// composite glyphs; the others are left empty, so that glyph numbers stay as they are), and
// how codes past a face's own glyphs become glyphs of the file: each a composite of the glyph
// it shows, at its place (or slanted, or raised), with an advance of its own. It also reads the numbers of a font's
// tables and the character a face's own map gives each glyph.
#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <vector>

class QRawFont;

// The big-endian number of 16 or 32 bits at `at` of a font table; 0 past its end.
unsigned Get16(const QByteArray& t, int at);
unsigned long Get32(const QByteArray& t, int at);

// The character a face's character map gives each of its `glyphCount` glyphs: the lowest
// of those that share a glyph (a hyphen before a soft hyphen, a blank before a no-break
// blank), 0 for a glyph that no character has. Read from the map of all characters
// (format 12) or of the basic plane (format 4).
std::vector<char32_t> Characters_Of_Glyphs(const QByteArray& cmap, unsigned glyphCount);

// A code past a face's own glyphs: glyph `glyph` drawn with the advance `width` (1/1000 em),
// slanted as italics are (its top a fifth of its height to the right) or upright, and
// `raise` font units above its place.
struct Code_Glyph {
    quint32 glyph;
    double width;
    bool slanted = false;
    int raise = 0;
};

// The TrueType file of `face` for the codes `inSet` holds: the face's glyph numbers, and
// past them one code for each of `codeGlyphs`. Only the glyphs of those codes are kept (the
// others empty, so glyph numbers stay as they are), and after the face's glyphs comes one
// glyph for each of `codeGlyphs`, drawn as the glyph it shows (empty where its code is not
// in the set): so that a program that takes the document's fonts apart again, and keeps one
// text for each glyph, keeps the text of each code.
QByteArray Subset_Of(const QRawFont& face, const std::function<bool(unsigned code)>& inSet,
                     const std::vector<Code_Glyph>& codeGlyphs);
