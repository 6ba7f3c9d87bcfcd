// The text layer of the printer's document, planned alone for runs of real faces: what a
// reader copies out of each run, whether it takes each glyph's text from the fonts' maps
// (ToUnicode) alone or the marked spans' text (/ActualText) where there is one.
#include <gtest/gtest.h>
#include "platform/Code_Page.h"
#include "platform/Pdf_Text_Layer.h"
#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <cmath>
#include <string>
#include <vector>

namespace {

QRawFont Face_Named(const char* family)
{
    QFont font(family);
    font.setPixelSize(100);
    return QRawFont::fromFont(font);
}

quint32 Glyph_Of(const QRawFont& face, const QString& c)
{
    const QList<quint32> glyphs = face.glyphIndexesForString(c);
    return glyphs.size() == 1 ? glyphs[0] : 0;
}

// A run of glyphs, each at its own place on the baseline.
struct Glyph_Run {
    std::vector<quint32> glyphs;
    std::vector<double> xs;
};

// The run a text is shaped into in a face (one run of glyphs).
Glyph_Run Shaped(const QRawFont& face, const QString& text)
{
    QFont font(face.familyName());
    font.setPixelSize(int(face.pixelSize()));
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Glyph_Run run;
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1) return run;
    for (quint32 g : runs[0].glyphIndexes())
        run.glyphs.push_back(g);
    for (const QPointF& at : runs[0].positions())
        run.xs.push_back(at.x());
    return run;
}

// The plan of a run whose glyphs show the texts given.
struct Planned {
    Face_Text face;
    Text_Plan plan;
    Planned(const QRawFont& raw, const Glyph_Run& run, std::vector<QString> shown, std::vector<QString> reading)
        : face(raw)
    {
        Run_Glyph_Texts texts(std::move(shown));
        texts.reading = std::move(reading);
        const std::function<Run_Glyph_Texts()> given = [&] { return texts; };
        plan.Plan(face, run.glyphs.data(), run.xs.data(), nullptr, run.glyphs.size(), raw.pixelSize(),
                  Text_Plan::Glyph_Source{nullptr, &given});
    }
    Planned(const QRawFont& raw, const Glyph_Run& run, const std::string& bytes) : face(raw)
    {
        plan.Plan(face, run.glyphs.data(), run.xs.data(), nullptr, run.glyphs.size(), raw.pixelSize(),
                  Text_Plan::Glyph_Source{&bytes, nullptr});
    }
    unsigned Code(const Glyph_Run& run, size_t i) const { return plan.ownCodes ? run.glyphs[i] : plan.codes[i]; }
    // What a reader that takes each glyph's text from the font's map copies: the ToUnicode
    // entries of the codes shown as text, in the order they are written.
    QString Copied_By_Map(const Glyph_Run& run) const
    {
        QString out;
        for (size_t i : plan.order)
            if (!plan.outlined[i]) out += face.Code_Text(Code(run, i));
        return out;
    }
    // What a reader that takes a marked span's text for its glyphs copies.
    QString Copied_By_Spans(const Glyph_Run& run) const
    {
        QString out;
        size_t span = 0;
        for (size_t p = 0; p < plan.order.size(); ++p) {
            while (span < plan.spans.size() && plan.spans[span].end <= p) ++span;
            if (span < plan.spans.size() && plan.spans[span].first <= p) {
                if (plan.spans[span].first == p) out += plan.spans[span].text;
                continue;
            }
            if (!plan.outlined[plan.order[p]]) out += face.Code_Text(Code(run, plan.order[p]));
        }
        return out;
    }
};

} // namespace

// Letters set from the bytes of the text, each in its own glyph: each glyph is its own code,
// its ToUnicode entry the character the face's map gives it, and nothing is marked.
TEST(PdfTextLayer, LettersOfTheirOwnGlyphsAreTheirOwnCodes)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const Glyph_Run run{{Glyph_Of(face, "A"), Glyph_Of(face, "b"), Glyph_Of(face, "A")}, {0, 67, 123}};
    Planned planned(face, run, std::string("AbA"));
    EXPECT_TRUE(planned.plan.ownCodes);
    EXPECT_TRUE(planned.plan.spans.empty());
    EXPECT_EQ(planned.plan.order, (std::vector<size_t>{0, 1, 2}));
    const std::vector<std::pair<unsigned, QString>> entries{{run.glyphs[0], "A"}, {run.glyphs[1], "b"}};
    EXPECT_EQ(planned.face.Unicode_Entries({run.glyphs[0], run.glyphs[1]}), entries);
    EXPECT_EQ(planned.Copied_By_Map(run), "AbA");
}

// A ligature's glyph, whose own character is a presentation form (DejaVu's) or a private one
// (Liberation's), takes the letters it was first drawn for as its entry.
TEST(PdfTextLayer, ALigatureGlyphCopiesAsItsLetters)
{
    for (const auto& [family, own] : {std::pair<const char*, char32_t>{"DejaVu Sans", 0xFB01}, {"Liberation Sans", 0xF001}}) {
        SCOPED_TRACE(family);
        const QRawFont face = Face_Named(family);
        ASSERT_EQ(face.familyName(), family);
        const quint32 fi = Glyph_Of(face, QString(QChar(0xFB01)));
        ASSERT_NE(fi, 0u);
        const Glyph_Run run{{fi, Glyph_Of(face, "x")}, {0, 55}};
        Planned planned(face, run, {"fi", "x"}, {"fi", "x"});
        ASSERT_EQ(planned.face.Own(fi), own);
        EXPECT_EQ(planned.face.Code_Text(fi), "fi");
        EXPECT_TRUE(planned.plan.spans.empty());
        EXPECT_EQ(planned.Copied_By_Map(run), "fix");
    }
}

// A glyph drawn for another text than its own character (a mirrored bracket) is marked with
// that text and shown with a code of its own whose entry is that text: both readers copy it.
TEST(PdfTextLayer, AGlyphDrawnForAnotherTextHasACodeAndASpanOfThatText)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 close = Glyph_Of(face, ")");
    const Glyph_Run run{{Glyph_Of(face, "a"), close}, {0, 56}};
    Planned planned(face, run, {"a", "("}, {"a", "("});
    EXPECT_EQ(planned.face.Code_Text(close), ")");
    ASSERT_FALSE(planned.plan.ownCodes);
    const unsigned code = planned.plan.codes[1];
    EXPECT_GE(code, planned.face.glyphCount);
    EXPECT_EQ(planned.face.Code_Text(code), "(");
    EXPECT_EQ(planned.face.Code_Width(code), planned.face.widths[close]);
    ASSERT_EQ(planned.plan.spans.size(), 1u);
    EXPECT_EQ(planned.plan.spans[0].text, "(");
    EXPECT_EQ(planned.Copied_By_Map(run), "a(");
    EXPECT_EQ(planned.Copied_By_Spans(run), "a(");
}

// A Thai cluster shaped into more glyphs than it has characters (SARA AM drawn as NIKHAHIT
// and SARA AA): its codes' entries, in the order they are written, give the cluster's
// characters in reading order, each once, and so do its marked spans.
TEST(PdfTextLayer, AThaiClusterCopiesAsWrittenByItsCodesAndItsSpans)
{
    const QRawFont face = Face_Named("Garuda");
    ASSERT_EQ(face.familyName(), "Garuda");
    const QString cluster = QString::fromUtf8("น้ำ");
    const Glyph_Run run = Shaped(face, cluster);
    ASSERT_EQ(run.glyphs.size(), 4u);
    // NO NU, NIKHAHIT, MAI THO, SARA AA; the letter's glyph shows the cluster, as the
    // printer's surface gives it, the others none of their own.
    Face_Text map(face);
    ASSERT_EQ(map.Own(run.glyphs[0]), U'\u0E19');
    ASSERT_EQ(map.Own(run.glyphs[1]), U'\u0E4D');
    ASSERT_EQ(map.Own(run.glyphs[2]), U'\u0E49');
    ASSERT_EQ(map.Own(run.glyphs[3]), U'\u0E32');
    std::vector<QString> shown{cluster, QString(), QString(), QString()};
    Planned planned(face, run, shown, shown);
    EXPECT_EQ(planned.Copied_By_Map(run), cluster);
    EXPECT_EQ(planned.Copied_By_Spans(run), cluster);
    // The codes shown as text, in the order they are written: the letter's own glyph, and
    // codes of their own for the others, each with one character of the cluster.
    std::vector<unsigned> codes;
    for (size_t i : planned.plan.order)
        if (!planned.plan.outlined[i]) codes.push_back(planned.Code(run, i));
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(codes[0], run.glyphs[0]);
    std::vector<QString> entries;
    for (const auto& [code, text] : planned.face.Unicode_Entries(codes))
        entries.push_back(text);
    EXPECT_EQ(entries, (std::vector<QString>{cluster.mid(0, 1), cluster.mid(1, 1), cluster.mid(2, 1)}));
}

// Each way a glyph is shown past its own (another text, another advance, slanted, raised by
// some amount) is a code of its own, and asking again for one gives the same code: a glyph
// raised by two amounts, or slanted and upright, is drawn at each height and lean.
TEST(PdfTextLayer, EachWayOfShowingAGlyphHasACodeOfItsOwn)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 a = Glyph_Of(face, "a");
    const Glyph_Run run{{a}, {0}};
    Planned planned(face, run, std::string("a"));
    Face_Text& f = planned.face;
    ASSERT_EQ(f.Code_Text(a), "a");
    const double own = f.widths[a];
    const struct {
        const char* text;
        double width;
        bool slanted;
        int raise;
    } ways[] = {{"a", -1, false, 0},      {"b", -1, false, 0},    {"a", own + 100, false, 0},
                {"a", -1, true, 0},       {"a", -1, false, 300},  {"a", -1, false, 500},
                {"a", -1, false, -300},   {"a", -1, true, 300},   {"a", -1, true, 500},
                {"a", own + 100, true, 500}};
    std::vector<unsigned> codes;
    for (const auto& w : ways)
        codes.push_back(f.Code_For(a, w.text, w.width, w.slanted, w.raise));
    EXPECT_EQ(codes[0], a); // the glyph's own way: its own number
    for (size_t i = 0; i < codes.size(); ++i) {
        SCOPED_TRACE(i);
        for (size_t j = 0; j < i; ++j)
            EXPECT_NE(codes[i], codes[j]) << "the same code as way " << j;
        const auto& w = ways[i];
        EXPECT_EQ(f.Code_For(a, w.text, w.width, w.slanted, w.raise), codes[i]);
        EXPECT_EQ(f.Code_Text(codes[i]), w.text);
        EXPECT_EQ(f.Code_Width(codes[i]), w.width < 0 ? own : w.width);
        if (codes[i] < f.glyphCount) continue;
        const Face_Text::Extra& extra = f.extras[codes[i] - f.glyphCount];
        EXPECT_EQ(extra.glyph, a);
        EXPECT_EQ(extra.slanted, w.slanted);
        EXPECT_EQ(extra.raise, w.raise);
    }
}

// A letter with a mark set over it, whose glyph starts and ends the cluster: read from left
// to right, the span of the cluster's text takes both glyphs, the letter's advance reaching
// the cluster's end; read from right to left, the letter's glyph carries the text alone and
// the mark is marked as showing none (a reader that reorders the run keeps no span that
// runs on past its first glyph).
TEST(PdfTextLayer, AClusterOfALetterWithAMarkIsSpannedByItsDirection)
{
    const QRawFont face = Face_Named("DejaVu Sans");
    ASSERT_EQ(face.familyName(), "DejaVu Sans");
    const quint32 bet = Glyph_Of(face, QString(QChar(0x05D1))), dagesh = Glyph_Of(face, QString(QChar(0x05BC))),
                  alef = Glyph_Of(face, QString(QChar(0x05D0)));
    ASSERT_TRUE(bet && dagesh && alef);
    const QString cluster = QString(QChar(0x05D1)) + QChar(0x05BC);
    // (The mark inside the letter: the letter's glyph is the leftmost and ends rightmost.)
    const struct {
        const char* direction;
        std::vector<double> xs;
        bool leftToRight;
    } runs[] = {{"left to right", {100, 130, 200}, true}, {"right to left", {100, 130, 20}, false}};
    for (const auto& r : runs) {
        SCOPED_TRACE(r.direction);
        const Glyph_Run run{{bet, dagesh, alef}, r.xs};
        const std::vector<QString> shown{cluster, QString(), QString(QChar(0x05D0))};
        Planned planned(face, run, shown, shown);
        const std::vector<Text_Plan::Span>& spans = planned.plan.spans;
        EXPECT_EQ(planned.plan.order, (std::vector<size_t>{0, 1, 2}));
        if (r.leftToRight) {
            ASSERT_EQ(spans.size(), 1u);
            EXPECT_EQ(spans[0].first, 0u);
            EXPECT_EQ(spans[0].end, 2u);
            EXPECT_EQ(spans[0].text, cluster);
            EXPECT_DOUBLE_EQ(spans[0].reach, 100 + planned.face.widths[bet] * face.pixelSize() / 1000);
        } else {
            ASSERT_EQ(spans.size(), 2u);
            EXPECT_EQ(spans[0].first, 0u);
            EXPECT_EQ(spans[0].end, 1u);
            EXPECT_EQ(spans[0].text, cluster);
            EXPECT_TRUE(std::isinf(spans[0].reach));
            EXPECT_EQ(spans[1].first, 1u);
            EXPECT_EQ(spans[1].end, 2u);
            EXPECT_TRUE(spans[1].text.isEmpty());
        }
        EXPECT_EQ(planned.Copied_By_Spans(run), cluster + QChar(0x05D0));
    }
}

// A run of ASCII bytes whose glyphs are the ones runs before found for its characters is
// planned at once: as the planning glyph by glyph plans it. A run with a glyph drawn for
// another character, or with a byte past ASCII (a combining mark of Windows-1258), is
// planned glyph by glyph, and its glyph drawn for another text is marked.
TEST(PdfTextLayer, OnlyARunOfAsciiBytesInTheirKnownGlyphsIsPlannedAtOnce)
{
    const QRawFont raw = Face_Named("Liberation Sans");
    ASSERT_EQ(raw.familyName(), "Liberation Sans");
    const int page = Code_Page::Active();
    Code_Page::Set_Active(1252);
    Face_Text face(raw);
    Text_Plan plan;
    auto plan_bytes = [&](const Glyph_Run& run, const std::string& bytes) {
        plan.Plan(face, run.glyphs.data(), run.xs.data(), nullptr, run.glyphs.size(), raw.pixelSize(),
                  Text_Plan::Glyph_Source{&bytes, nullptr});
    };
    const quint32 a = Glyph_Of(raw, "A"), b = Glyph_Of(raw, "b"), blank = Glyph_Of(raw, " "), close = Glyph_Of(raw, ")");
    const Glyph_Run words{{a, b, blank, a}, {0, 67, 123, 151}};
    plan_bytes(words, "Ab A");
    EXPECT_FALSE(plan.plain); // (its glyphs are not known yet)
    const std::vector<size_t> order = plan.order;
    const std::vector<char> outlined = plan.outlined;
    EXPECT_TRUE(plan.spans.empty());
    EXPECT_TRUE(plan.ownCodes);
    EXPECT_FALSE(plan.widened);
    plan_bytes(words, "Ab A");
    EXPECT_TRUE(plan.plain);
    EXPECT_EQ(plan.order, order);
    EXPECT_EQ(plan.outlined, outlined);
    EXPECT_TRUE(plan.spans.empty());
    EXPECT_TRUE(plan.ownCodes);
    EXPECT_FALSE(plan.widened);

    // The closing bracket's glyph drawn for "b".
    const Glyph_Run other{{a, close}, {0, 67}};
    plan_bytes(other, "Ab");
    EXPECT_FALSE(plan.plain);
    ASSERT_EQ(plan.spans.size(), 1u);
    EXPECT_EQ(plan.spans[0].first, 1u);
    EXPECT_EQ(plan.spans[0].text, "b");
    plan_bytes(words, "Ab A");
    EXPECT_TRUE(plan.plain);

    // A letter and a combining grave accent, each in its own glyph, in Windows-1258.
    Code_Page::Set_Active(1258);
    const QRawFont dejavu = Face_Named("DejaVu Sans");
    ASSERT_EQ(dejavu.familyName(), "DejaVu Sans");
    Face_Text marks(dejavu);
    const quint32 e = Glyph_Of(dejavu, "e"), grave = Glyph_Of(dejavu, QString(QChar(0x0300)));
    ASSERT_TRUE(e && grave);
    const Glyph_Run marked{{e, grave}, {0, 62}};
    const std::string bytes = "e\xCC";
    for (int time = 0; time < 2; ++time)
        plan.Plan(marks, marked.glyphs.data(), marked.xs.data(), nullptr, 2, dejavu.pixelSize(),
                  Text_Plan::Glyph_Source{&bytes, nullptr});
    EXPECT_EQ(marks.Code_Text(grave), QString(QChar(0x0300)));
    EXPECT_FALSE(plan.plain);
    Code_Page::Set_Active(page);
}

// A code shown from another set of its face (the glyphs of a marked span in one font) is a
// copy of it placed in that set, made once and alike in glyph, text and advance; a set that
// shows the code's character by another glyph cannot show it, and a look that makes nothing
// adds no code.
TEST(PdfTextLayer, ACodeIsShownFromAnotherSetByACopyOfIt)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 a = Glyph_Of(face, "a"), open = Glyph_Of(face, "("), close = Glyph_Of(face, ")");
    // ")" drawn for "(" first, then "(" for itself: the two "(" codes stand in two sets.
    const Glyph_Run mirrored{{a, close}, {0, 56}};
    Planned planned(face, mirrored, {"a", "("}, {"a", "("});
    Face_Text& f = planned.face;
    const unsigned drawnFor = planned.plan.codes[1];
    ASSERT_GE(drawnFor, f.glyphCount);
    ASSERT_EQ(f.Set_Of(a), 0);
    ASSERT_EQ(f.Set_Of(drawnFor), 0);
    f.Width(open);
    f.unicode[open] = "(";
    f.decided[open] = 1;
    ASSERT_EQ(f.Set_Of(open), 1);

    EXPECT_EQ(f.Code_In_Set(a, 0), a);
    const size_t extras = f.extras.size();
    EXPECT_EQ(f.Code_In_Set(a, 1, false), 0xFFFFu);
    EXPECT_EQ(f.extras.size(), extras);
    const unsigned copy = f.Code_In_Set(a, 1);
    ASSERT_NE(copy, ~0u);
    EXPECT_GE(copy, f.glyphCount);
    EXPECT_EQ(f.Set_Of(copy), 1);
    EXPECT_EQ(f.extras.at(copy - f.glyphCount).glyph, a);
    EXPECT_EQ(f.Code_Text(copy), "a");
    EXPECT_EQ(f.Code_Width(copy), f.widths[a]);
    EXPECT_EQ(f.Code_In_Set(a, 1), copy);
    EXPECT_EQ(f.Code_In_Set(copy, 1), copy);
    // Set 1 shows "(" by the glyph of "(", set 0 by that of ")".
    EXPECT_EQ(f.Code_In_Set(drawnFor, 1), ~0u);
    EXPECT_EQ(f.Code_In_Set(open, 0), ~0u);
    EXPECT_EQ(f.Code_In_Set(open, 1), open);
    // A code of several characters, which any set may show, is copied once too.
    const quint32 fi = Glyph_Of(face, QString(QChar(0xFB01)));
    ASSERT_NE(fi, 0u);
    f.Width(fi);
    f.unicode[fi] = "fi";
    f.decided[fi] = 1;
    ASSERT_EQ(f.Set_Of(fi), 0);
    const unsigned fiCopy = f.Code_In_Set(fi, 2);
    ASSERT_NE(fiCopy, ~0u);
    EXPECT_EQ(f.Set_Of(fiCopy), 2);
    EXPECT_EQ(f.Code_In_Set(fi, 2), fiCopy);
}

// A run of ASCII bytes in glyphs known for them is planned at once only while nothing else
// tells its text: a run that carries its own texts (here its last glyph drawn for "Å") is
// planned glyph by glyph and marked, and so is the run after the active code page changes,
// until that page's glyphs are known.
TEST(PdfTextLayer, ARunWithItsOwnTextsOrInAnotherCodePageIsNotPlannedAtOnce)
{
    const QRawFont raw = Face_Named("Liberation Sans");
    ASSERT_EQ(raw.familyName(), "Liberation Sans");
    const int page = Code_Page::Active();
    const quint32 a = Glyph_Of(raw, "A"), b = Glyph_Of(raw, "b"), blank = Glyph_Of(raw, " ");
    const Glyph_Run words{{a, b, blank, a}, {0, 67, 123, 151}};
    const std::string bytes = "Ab A";
    const std::vector<QString> own{"A", "b", " ", "A"}, ring{"A", "b", " ", QString(QChar(0x00C5))};
    const struct {
        const char* name;
        std::vector<QString> texts; // empty: none given
        int page;                   // the code page active for the second run
        size_t spans;
    } cases[] = {{"its own texts", ring, 1252, 1}, {"the same texts given", own, 1252, 0},
                 {"another code page", {}, 1251, 0}, {"no change", {}, 1252, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Code_Page::Set_Active(1252);
        Face_Text face(raw);
        Text_Plan plan;
        plan.Plan(face, words.glyphs.data(), words.xs.data(), nullptr, 4, raw.pixelSize(),
                  Text_Plan::Glyph_Source{&bytes, nullptr});
        ASSERT_FALSE(plan.plain);
        Code_Page::Set_Active(c.page);
        const std::function<Run_Glyph_Texts()> given = [&] { return Run_Glyph_Texts(c.texts); };
        plan.Plan(face, words.glyphs.data(), words.xs.data(), nullptr, 4, raw.pixelSize(),
                  Text_Plan::Glyph_Source{&bytes, c.texts.empty() ? nullptr : &given});
        const bool atOnce = c.texts.empty() && c.page == 1252;
        EXPECT_EQ(plan.plain, atOnce);
        ASSERT_EQ(plan.spans.size(), c.spans);
        if (c.spans) {
            EXPECT_EQ(plan.spans[0].first, 3u);
            EXPECT_EQ(plan.spans[0].text, c.texts[3]);
        }
        EXPECT_EQ(face.bytePage, c.texts.empty() ? c.page : 1252);
    }
    Code_Page::Set_Active(page);
}

// A copy of a code in another set shows the code's advance: a set whose copy of the same
// character has another advance does not show it (the next set does, by a copy of its own),
// and a copy, once made, is what its set shows its character by when another code alike
// (a copy in a third set) asks for it, with that character in the document's map.
TEST(PdfTextLayer, ACopyInASetIsFoundByItsCharacterAndAdvance)
{
    const QRawFont face = Face_Named("Liberation Sans");
    ASSERT_EQ(face.familyName(), "Liberation Sans");
    const quint32 a = Glyph_Of(face, "a");
    const Glyph_Run run{{a}, {0}};
    Planned planned(face, run, std::string("a"));
    Face_Text& f = planned.face;
    ASSERT_EQ(f.Set_Of(a), 0);
    const double own = f.widths[a];
    const unsigned wide = f.Code_For(a, "a", own + 100);
    ASSERT_GE(wide, f.glyphCount);
    // (Set 3 takes the wide copy first, then the own-width code asks.)
    const struct {
        unsigned code;
        int set;
        double width;
    } asks[] = {{wide, 3, own + 100}, {a, 3, -1}, {a, 4, own}, {wide, 4, -1}, {wide, 5, own + 100}};
    std::vector<unsigned> copies;
    for (const auto& ask : asks) {
        SCOPED_TRACE(std::to_string(ask.code) + " in set " + std::to_string(ask.set));
        const unsigned code = f.Code_In_Set(ask.code, ask.set);
        if (ask.width < 0) {
            EXPECT_EQ(code, ~0u) << "a copy of another advance shown for it";
            continue;
        }
        ASSERT_NE(code, ~0u);
        EXPECT_GE(code, f.glyphCount);
        EXPECT_EQ(f.Set_Of(code), ask.set);
        EXPECT_EQ(f.Code_Width(code), ask.width);
        for (unsigned before : copies)
            EXPECT_NE(code, before);
        copies.push_back(code);
    }
    ASSERT_EQ(copies.size(), 3u);
    // A later look-up of the character in sets 3 and 4, by codes alike, finds the copies made.
    const size_t extras = f.extras.size();
    EXPECT_EQ(f.Code_In_Set(copies[2], 3), copies[0]);
    EXPECT_EQ(f.Code_In_Set(copies[0], 5), copies[2]);
    const unsigned ownIn5 = f.Code_In_Set(copies[1], 6);
    EXPECT_EQ(f.Code_In_Set(ownIn5, 4), copies[1]);
    EXPECT_EQ(f.Code_In_Set(a, 6), ownIn5);
    EXPECT_EQ(f.extras.size(), extras + 1);
    const std::vector<std::pair<unsigned, QString>> entries{{copies[0], "a"}, {copies[1], "a"}, {ownIn5, "a"}};
    EXPECT_EQ(f.Unicode_Entries({copies[0], copies[1], ownIn5}), entries);
}
