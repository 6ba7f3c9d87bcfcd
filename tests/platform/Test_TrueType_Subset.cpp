// The TrueType files the printer's document embeds, made alone and loaded back: a subset keeps
// the glyphs asked for and the parts of its composite glyphs and leaves the others empty, each
// code past the face's glyphs becomes a glyph drawn as the glyph it shows with its own
// advance, and the character each glyph has comes from the face's own map.
#include <gtest/gtest.h>
#include "platform/TrueType_Subset.h"
#include <QFont>
#include <QPainterPath>
#include <QRawFont>
#include <cstdint>
#include <iterator>
#include <set>
#include <vector>

namespace {

// An installed face at one pixel per font unit.
QRawFont Face_Named(const char* family)
{
    QFont font(family);
    font.setPixelSize(100);
    QRawFont raw = QRawFont::fromFont(font);
    if (raw.isValid()) raw.setPixelSize(raw.unitsPerEm());
    return raw;
}

quint32 Glyph_Of(const QRawFont& face, const QString& c)
{
    const QList<quint32> glyphs = face.glyphIndexesForString(c);
    return glyphs.size() == 1 ? glyphs[0] : 0;
}

// Whether glyph g of the face's glyph table is made of other glyphs.
bool Is_Composite(const QRawFont& face, quint32 g)
{
    const QByteArray head = face.fontTable("head"), loca = face.fontTable("loca"), glyf = face.fontTable("glyf");
    const long start = Get16(head, 50) == 1 ? long(Get32(loca, int(g) * 4)) : long(Get16(loca, int(g) * 2)) * 2;
    return start + 2 <= glyf.size() && int16_t(Get16(glyf, int(start))) < 0;
}

// A glyph's outline as a list of points, to compare two files' glyphs.
std::vector<QPointF> Points_Of(const QRawFont& face, quint32 g)
{
    const QPainterPath path = face.pathForGlyph(g);
    std::vector<QPointF> points;
    for (int i = 0; i < path.elementCount(); ++i)
        points.emplace_back(path.elementAt(i).x, path.elementAt(i).y);
    return points;
}

} // namespace

TEST(TrueTypeSubset, KeepsTheGlyphsOfItsCodesAndTheirPartsAndLoadsBack)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 b = Glyph_Of(face, "B"), aacute = Glyph_Of(face, QString(QChar(0xC1))), a = Glyph_Of(face, "A"),
                  z = Glyph_Of(face, "z");
    ASSERT_TRUE(b && aacute && a && z);
    // (Á is drawn as A and an accent: its parts are kept with it.)
    ASSERT_TRUE(Is_Composite(face, aacute));
    const unsigned count = Get16(face.fontTable("maxp"), 4);

    const std::set<unsigned> codes{b, aacute};
    const QByteArray program = Subset_Of(face, [&](unsigned code) { return codes.count(code) > 0; }, {});
    QRawFont back(program, face.unitsPerEm());
    ASSERT_TRUE(back.isValid());
    EXPECT_EQ(Get16(back.fontTable("maxp"), 4), count); // glyph numbers stay as they are
    EXPECT_LT(program.size(), face.fontTable("glyf").size());
    for (quint32 g : {b, aacute, a}) {
        SCOPED_TRACE(g);
        EXPECT_FALSE(Points_Of(back, g).empty());
        EXPECT_EQ(Points_Of(back, g), Points_Of(face, g));
    }
    EXPECT_TRUE(Points_Of(back, z).empty());
}

TEST(TrueTypeSubset, ACodePastTheGlyphsIsItsGlyphWithItsOwnAdvance)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 f = Glyph_Of(face, "f"), x = Glyph_Of(face, "x");
    ASSERT_TRUE(f && x);
    const unsigned count = Get16(face.fontTable("maxp"), 4);
    // Two codes past the glyphs, the first in the set: glyph f, 750.5 thousandths of an em wide.
    const std::vector<Code_Glyph> extra{{f, 750.5}, {x, 300}};
    const QByteArray program = Subset_Of(face, [&](unsigned code) { return code == count; }, extra);
    QRawFont back(program, face.unitsPerEm());
    ASSERT_TRUE(back.isValid());
    ASSERT_EQ(Get16(back.fontTable("maxp"), 4), count + 2);
    EXPECT_EQ(Get16(back.fontTable("hhea"), 34), count + 2);
    // The code's glyph draws f; f itself is kept for it; the code outside the set is empty.
    EXPECT_FALSE(Points_Of(back, count).empty());
    EXPECT_EQ(Points_Of(back, count), Points_Of(face, f));
    EXPECT_EQ(Points_Of(back, f), Points_Of(face, f));
    EXPECT_TRUE(Points_Of(back, count + 1).empty());
    EXPECT_TRUE(Points_Of(back, x).empty());
    const quint32 glyphs[] = {count, f};
    QPointF advances[2];
    back.advancesForGlyphIndexes(glyphs, advances, 2, QRawFont::UseDesignMetrics);
    EXPECT_DOUBLE_EQ(advances[0].x(), std::lround(750.5 * face.unitsPerEm() / 1000));
    QPointF own;
    face.advancesForGlyphIndexes(&f, &own, 1, QRawFont::UseDesignMetrics);
    EXPECT_DOUBLE_EQ(advances[1].x(), own.x());
}

// A code's glyph may be slanted as italics are, a point moving a fifth of its height to the
// right, and raised above its place; its advance stays the glyph's own. A glyph that reaches
// under the baseline (p) moves left at its foot: its box and its left side bearing move with
// it, so that a program that places a glyph by its bearing draws it where its points are.
TEST(TrueTypeSubset, ACodesGlyphIsSlantedAndRaisedAsAsked)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 l = Glyph_Of(face, "l"), p = Glyph_Of(face, "p");
    ASSERT_TRUE(l && p);
    const unsigned count = Get16(face.fontTable("maxp"), 4);
    const struct {
        quint32 glyph;
        bool slanted;
        int raise;
    } codes[] = {{l, true, 0}, {l, false, 300}, {l, true, -200}, {p, true, 0}, {p, true, 300}, {p, false, -200}};
    std::vector<Code_Glyph> extra;
    for (const auto& c : codes) {
        QPointF own;
        face.advancesForGlyphIndexes(&c.glyph, &own, 1, QRawFont::UseDesignMetrics);
        extra.push_back(Code_Glyph{c.glyph, own.x() * 1000 / face.unitsPerEm(), c.slanted, c.raise});
    }
    const QByteArray program = Subset_Of(face, [&](unsigned code) { return code >= count; }, extra);
    QRawFont back(program, face.unitsPerEm());
    ASSERT_TRUE(back.isValid());
    for (size_t k = 0; k < std::size(codes); ++k) {
        const auto& c = codes[k];
        const quint32 code = count + unsigned(k);
        SCOPED_TRACE(code);
        const std::vector<QPointF> upright = Points_Of(face, c.glyph);
        ASSERT_FALSE(upright.empty());
        const std::vector<QPointF> points = Points_Of(back, code);
        ASSERT_EQ(points.size(), upright.size());
        for (size_t i = 0; i < points.size(); ++i) {
            // (y downwards, as Qt gives outlines)
            EXPECT_NEAR(points[i].x(), upright[i].x() - (c.slanted ? 0.2 * upright[i].y() : 0), 1.5);
            EXPECT_NEAR(points[i].y(), upright[i].y() - c.raise, 0.5);
        }
        QPointF own, advance;
        face.advancesForGlyphIndexes(&c.glyph, &own, 1, QRawFont::UseDesignMetrics);
        back.advancesForGlyphIndexes(&code, &advance, 1, QRawFont::UseDesignMetrics);
        EXPECT_NEAR(advance.x(), own.x(), 0.5);
    }
}

TEST(TrueTypeSubset, EachGlyphHasTheLowestCharacterTheFacesMapGivesIt)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const unsigned count = Get16(face.fontTable("maxp"), 4);
    const std::vector<char32_t> own = Characters_Of_Glyphs(face.fontTable("cmap"), count);
    ASSERT_EQ(own.size(), count);
    for (char32_t c : {U'A', U'z', U'\u00E9', U'\u20AC', U'\u0416'}) {
        SCOPED_TRACE(unsigned(c));
        const quint32 g = Glyph_Of(face, QString::fromUcs4(&c, 1));
        ASSERT_NE(g, 0u);
        EXPECT_EQ(own[g], c);
    }
    // A no-break blank drawn with the blank's glyph: the glyph is the blank's.
    const quint32 blank = Glyph_Of(face, " ");
    ASSERT_EQ(Glyph_Of(face, QString(QChar(0xA0))), blank);
    EXPECT_EQ(own[blank], U' ');
    EXPECT_EQ(own[0], 0u); // the box for a missing character has none
}
