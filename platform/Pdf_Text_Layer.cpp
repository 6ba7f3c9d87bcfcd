#include "platform/Pdf_Text_Layer.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"
#include "platform/TrueType_Subset.h"
#include <QPointF>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <iterator>

// ---- Faces ------------------------------------------------------------------------------

Face_Text::Face_Text(const QRawFont& raw) : design(raw)
{
    upem = raw.unitsPerEm() > 0 ? raw.unitsPerEm() : 1000;
    design.setPixelSize(upem);
    truetype = !raw.fontTable("glyf").isEmpty() && !raw.fontTable("loca").isEmpty() &&
               !raw.fontTable("head").isEmpty() && !raw.fontTable("maxp").isEmpty();
    glyphCount = Get16(raw.fontTable("maxp"), 4);
    hmtx = raw.fontTable("hmtx");
    hmetrics = Get16(raw.fontTable("hhea"), 34);
}

unsigned Face_Text::Code_For(quint32 g, const QString& text, double width, bool slanted, int raise)
{
    if (width < 0 || width == widths[g]) {
        width = widths[g];
        if (!slanted && raise == 0 && g < unicode.size() && unicode[g] == text) return g;
    }
    const auto key = std::make_tuple(g, text, std::llround(width * 1000), slanted, raise);
    auto found = extraCode.find(key);
    if (found != extraCode.end()) return found->second;
    const unsigned code = glyphCount + unsigned(extras.size());
    if (code >= 0xFFFF) return g; // (a face has at most 65535 glyphs)
    extras.push_back(Extra{g, text, width, slanted, raise});
    extraCode.emplace(key, code);
    return code;
}

int Face_Text::New_Set_Of(unsigned code)
{
    if (code >= codeSet.size()) codeSet.resize(size_t(code) + 1, -1);
    int& set = codeSet[code];
    const QString& text = Code_Text(code);
    set = 0;
    if (text.size() != 1) return set;
    for (;; ++set) {
        // (Past so many, the codes share the last.)
        if (set == 16) return set = 0;
        if (size_t(set) == setTexts.size()) setTexts.emplace_back();
        const auto claimed = setTexts[size_t(set)].emplace(text[0], code);
        if (claimed.second || claimed.first->second == code) return set;
    }
}

unsigned Face_Text::Code_In_Set(unsigned code, int set, bool make)
{
    if (Set_Of(code) == set) return code;
    if (set < 0 || set >= 16) return ~0u;
    auto copied = setCopies.find({code, set});
    if (copied != setCopies.end()) return copied->second;
    const Extra like = code < glyphCount ? Extra{code, unicode[code], widths[code]} : extras[code - glyphCount];
    auto alike = [&](unsigned other) {
        const Extra o = other < glyphCount ? Extra{other, unicode[other], widths[other]} : extras[other - glyphCount];
        return o.glyph == like.glyph && o.text == like.text && o.width == like.width && o.slanted == like.slanted &&
               o.raise == like.raise;
    };
    if (like.text.size() == 1 && size_t(set) < setTexts.size()) {
        auto found = setTexts[size_t(set)].find(like.text[0]);
        if (found != setTexts[size_t(set)].end()) return alike(found->second) ? found->second : ~0u;
    }
    const unsigned copy = glyphCount + unsigned(extras.size());
    if (copy >= 0xFFFF) return ~0u;
    if (!make) return 0xFFFF;
    extras.push_back(like);
    setCopies.emplace(std::make_pair(code, set), copy);
    if (copy >= codeSet.size()) codeSet.resize(size_t(copy) + 1, -1);
    codeSet[copy] = set;
    while (setTexts.size() <= size_t(set)) setTexts.emplace_back();
    if (like.text.size() == 1) setTexts[size_t(set)].emplace(like.text[0], copy);
    return copy;
}

double Face_Text::Code_Width(unsigned code) const
{
    return code < glyphCount ? widths[code] : extras[code - glyphCount].width;
}

const QString& Face_Text::Code_Text(unsigned code) const
{
    return code < glyphCount ? unicode[code] : extras[code - glyphCount].text;
}

std::vector<std::pair<unsigned, QString>> Face_Text::Unicode_Entries(const std::vector<unsigned>& codes) const
{
    std::vector<std::pair<unsigned, QString>> pairs;
    for (unsigned code : codes) {
        const QString& text = Code_Text(code);
        if (!text.isEmpty()) pairs.emplace_back(code, text);
    }
    return pairs;
}

double Face_Text::Width(unsigned g)
{
    if (g >= widths.size()) {
        widths.resize(size_t(g) + 1, -1);
        unicode.resize(size_t(g) + 1);
        decided.resize(size_t(g) + 1, 0);
    }
    double& w = widths[g];
    if (w < 0) {
        if (hmetrics > 0 && hmtx.size() >= int(hmetrics) * 4) {
            const unsigned i = std::min(g, hmetrics - 1);
            w = std::round(Get16(hmtx, int(i) * 4) * 1000000.0 / upem) / 1000;
        } else {
            // A face without metrics tables (a Type 1 file): the width the face gives.
            const quint32 glyph = g;
            QPointF advance;
            design.advancesForGlyphIndexes(&glyph, &advance, 1, QRawFont::UseDesignMetrics);
            w = std::round(advance.x() * 1000000.0 / upem) / 1000;
        }
    }
    return w;
}

char32_t Face_Text::Own(unsigned g)
{
    if (!ownRead) {
        ownRead = true;
        own = Characters_Of_Glyphs(design.fontTable("cmap"), Get16(design.fontTable("maxp"), 4));
    }
    return g < own.size() ? own[g] : 0;
}

// ---- Runs -------------------------------------------------------------------------------

void Text_Plan::Plan(Face_Text& face, const quint32* glyphs, const double* xs, const double* ys, size_t count,
                     double pixels, Glyph_Source source)
{
    if (Plan_Plain(face, glyphs, count, source)) return;
    for (size_t i = 0; i < count; ++i)
        face.Width(glyphs[i]);
    Mark_Texts(face, glyphs, count, source);
    Plan_Spans(face, glyphs, xs, ys, count, pixels);
    Plan_Advances(face, glyphs, xs, count, pixels);
    ownCodes = !face.truetype || (pieces.empty() && !widened);
    if (!ownCodes) {
        codes.assign(glyphs, glyphs + count);
        for (size_t i = 0; i < count; ++i) {
            const quint32 g = glyphs[i];
            const bool own = pieces.empty() || pieces[i].isEmpty();
            const double width = widened ? advances[i] : face.widths[g];
            if (!own || width != face.widths[g])
                codes[i] = face.Code_For(g, own ? face.unicode[g] : pieces[i], width);
        }
    }
}

// Gives the glyphs of a run their Unicode, from the text the run shows: glyphs that are a
// letter's own glyph take that letter, and a glyph made of several letters takes them all.
// (A text that is not one character a glyph, which is not checked glyph by glyph.)
void Text_Plan::Map_Unicode(Face_Text& face, const quint32* glyphs, size_t count, const std::string& bytes)
{
    if (bytes.empty()) return;
    const QString text = Code_Page::Shown(Files::Decode(bytes));
    const QList<quint32> nominal = face.design.glyphIndexesForString(text);
    const qsizetype chars = std::min(nominal.size(), text.size());
    qsizetype i = 0;
    auto give = [&](quint32 g, const QString& t) {
        if (face.decided[g] || g == 0) return;
        face.unicode[g] = t;
        face.decided[g] = 1;
    };
    for (size_t j = 0; j < count; ++j) {
        const quint32 g = glyphs[j];
        // Glyphs of letters before this one that the face lacks are passed over.
        qsizetype at = i;
        while (at < chars && nominal[at] != g) ++at;
        if (at < chars) {
            give(g, text.mid(at, 1));
            i = at + 1;
            continue;
        }
        // Not a letter's own glyph: it stands for the letters up to the next glyph's.
        qsizetype next = i;
        const quint32 following = j + 1 < count ? glyphs[j + 1] : 0xFFFFFFFFu;
        while (next < chars && nominal[next] != following) ++next;
        if (next > i) give(g, text.mid(i, next - i));
        i = next;
    }
}

// The text the document's map gives glyph g, decided when the glyph is first drawn: the
// character the face's own map gives it, else (a contextual form, whose own character is
// a presentation form or a private one, or a ligature) the text it is drawn for then. Glyph 0, the face's
// box for a character it lacks, has none.
const QString& Text_Plan::Decide_Text(Face_Text& face, quint32 g, const QString& text)
{
    if (!face.decided[g]) {
        face.decided[g] = 1;
        const char32_t own = g != 0 ? face.Own(g) : 0;
        const QChar::Decomposition form = own != 0 ? QChar::decompositionTag(own) : QChar::NoDecomposition;
        // (A face's private character for a form of a letter or mark is no text.)
        const bool ownText = own != 0 && QChar::category(own) != QChar::Other_PrivateUse;
        if (ownText && (form == QChar::NoDecomposition || form == QChar::Canonical))
            face.unicode[g] = QString::fromUcs4(&own, 1);
        else if (g != 0)
            face.unicode[g] = text;
    }
    return face.unicode[g];
}

// The glyphs of a run drawn for another text than the map gives them, with that text
// (`marks`), from the characters each glyph shows or the text of a glyph per byte.
// `showsNone`: the glyphs that show no character of their own (the rest of a letter
// drawn in several glyphs, marks whose letter's glyph shows them), when each glyph's
// characters are known.
// `reading`: each glyph's characters in reading order, when known.
void Text_Plan::Mark_Texts(Face_Text& face, const quint32* glyphs, size_t count, Glyph_Source source)
{
    marks.clear();
    showsNone.clear();
    reading.clear();
    if (source.texts && *source.texts) {
        Run_Glyph_Texts given = (*source.texts)();
        const std::vector<QString>& texts = given.shown;
        if (texts.size() != count) return;
        if (given.reading.size() == count) reading = std::move(given.reading);
        showsNone.resize(count, 0);
        for (size_t j = 0; j < count; ++j) {
            showsNone[j] = texts[j].isEmpty();
            if (Decide_Text(face, glyphs[j], texts[j]) != texts[j]) marks.emplace_back(j, texts[j]);
        }
        return;
    }
    if (!source.text) return;
    const std::string& bytes = *source.text;
    if (bytes.size() == count) {
        const int page = Code_Page::Active();
        if (face.bytePage != page) {
            face.byteGlyph.fill(~0u);
            face.bytePage = page;
        }
        size_t j = 0;
        for (; j < count; ++j) {
            const unsigned char b = static_cast<unsigned char>(bytes[j]);
            if (face.byteGlyph[b] == glyphs[j]) continue;
            const QString text = Code_Page::Shown(Files::Decode(std::string(1, char(b))));
            if (text.size() != 1 || Code_Page::Is_Lead_Byte(b)) break;
            if (Decide_Text(face, glyphs[j], text) == text) face.byteGlyph[b] = glyphs[j];
            else marks.emplace_back(j, text);
        }
        if (j == count) return;
        marks.clear();
    }
    Map_Unicode(face, glyphs, count, bytes);
}

void Text_Plan::Plan_Pieces(Face_Text& face, const quint32* glyphs, size_t from, size_t to, const QString& text)
{
    if (!face.truetype || text.isEmpty() || to <= from) return;
    if (pieces.empty()) {
        pieces.assign(outlined.size(), QString());
    }
    QStringList chars;
    for (qsizetype k = 0; k < text.size(); ++k) {
        const qsizetype len = text[k].isHighSurrogate() && k + 1 < text.size() ? 2 : 1;
        chars << text.mid(k, len);
        k += len - 1;
    }
    const size_t n = to - from;
    size_t spare = n > size_t(chars.size()) ? n - size_t(chars.size()) : 0;
    // The glyphs left without a character: marks between the ends first.
    for (int pass = 0; pass < 3 && spare > 0; ++pass)
        for (size_t p = to - 1; p > from && spare > 0; --p) {
            const size_t j = order[p];
            if (outlined[j]) continue;
            const bool mark = QChar::isMark(face.Own(glyphs[j]));
            if ((pass == 0 && (p == to - 1 || !mark)) || (pass == 1 && p == to - 1)) continue;
            outlined[j] = 1;
            --spare;
        }
    qsizetype next = 0;
    size_t lastShown = from;
    for (size_t p = from; p < to; ++p)
        if (!outlined[order[p]]) lastShown = p;
    for (size_t p = from; p < to; ++p) {
        const size_t j = order[p];
        if (outlined[j]) continue;
        pieces[j] = p == lastShown ? QStringList(chars.mid(next)).join(QString()) : chars.value(next);
        ++next;
    }
}

void Text_Plan::Plan_Spans(Face_Text& face, const quint32* glyphs, const double* xs, const double* ys, size_t count, double pixels)
{
    order.clear();
    spans.clear();
    pieces.clear();
    outlined.assign(count, 0);
    auto right = [&](size_t j) { return xs[j] + face.widths[glyphs[j]] * pixels / 1000; };
    // (A right-to-left run keeps its spans as readers that reorder it have them.)
    const bool leftToRight = count < 2 || xs[count - 1] >= xs[0];
    size_t m = 0;
    for (size_t i = 0; i < count;) {
        if (m == marks.size() || marks[m].first != i) {
            order.push_back(i++);
            continue;
        }
        const QString& text = marks[m].second;
        size_t end = i + 1;
        while (end < count && !showsNone.empty() && showsNone[end])
            ++end;
        while (m < marks.size() && marks[m].first < end)
            ++m;
        // (A mark's width in the face may be that of a letter, though it is drawn
        // without advancing: the cluster ends where its letters end.)
        // (A reader sets the span's text at the height of its first glyph: a mark set
        // above or below the baseline does not start it where a glyph on it can.)
        auto raised = [&](size_t j) { return ys && std::fabs(ys[j]) > 0.001; };
        size_t left = i, last = end;
        for (size_t j = i; j < end; ++j) {
            if (raised(left) != raised(j) ? raised(left) : xs[j] < xs[left]) left = j;
            if (!QChar::isMark(face.Own(glyphs[j])) && (last == end || right(j) > right(last))) last = j;
        }
        if (last == end)
            for (size_t j = last = i; j < end; ++j)
                if (right(j) > right(last)) last = j;
        const size_t first = order.size();
        if (end - i == 1 || text.isEmpty()) {
            for (size_t j = i; j < end; ++j)
                order.push_back(j);
            spans.push_back(Span{first, order.size(), text});
        } else if (left != last) {
            order.push_back(left);
            for (size_t j = i; j < end; ++j)
                if (j != left && j != last) order.push_back(j);
            order.push_back(last);
            spans.push_back(Span{first, order.size(), text});
        } else if (face.truetype && leftToRight) {
            order.push_back(left);
            for (size_t j = i; j < end; ++j)
                if (j != left) order.push_back(j);
            spans.push_back(Span{first, order.size(), text, right(left)});
        } else {
            order.push_back(left);
            spans.push_back(Span{first, first + 1, text});
            for (size_t j = i; j < end; ++j)
                if (j != left) order.push_back(j);
            spans.push_back(Span{first + 1, order.size(), QString()});
        }
        i = end;
    }
    // The codes of each cluster: a glyph that shows characters, and the glyphs after it
    // that show none of their own (written next to each other, whatever their order).
    if (reading.size() != count || showsNone.size() != count || !face.truetype) return;
    std::vector<size_t> position(count);
    for (size_t p = 0; p < order.size(); ++p)
        position[order[p]] = p;
    for (size_t i = 0; i < count;) {
        size_t end = i + 1;
        while (end < count && showsNone[end])
            ++end;
        size_t from = position[i], to = position[i];
        for (size_t j = i; j < end; ++j) {
            from = std::min(from, position[j]);
            to = std::max(to, position[j]);
        }
        const QString& copied = showsNone[i] ? QString() : reading[i];
        if (copied.isEmpty()) {
            // Glyphs that show no character and go with none that does (a joining
            // stroke between letters) would be read as characters of their own.
            for (size_t j = i; j < end; ++j)
                if (showsNone[j]) outlined[j] = 1;
        } else if (to - from + 1 == end - i && (end - i > 1 || copied != face.unicode[glyphs[i]])) {
            // Between the cluster's ends, the glyphs of its characters in the order of the
            // characters: each takes its own character where it can (a reader that keeps
            // one text a glyph keeps that one).
            auto rank = [&](size_t j) {
                const char32_t c = face.Own(glyphs[j]);
                const qsizetype k = c != 0 ? copied.indexOf(QString::fromUcs4(&c, 1)) : -1;
                return k < 0 ? copied.size() : k;
            };
            // (The last glyph ends a span of the whole cluster where it has one, unless
            // whichever glyph is last is given the advance that reaches the end.)
            const bool ends = std::any_of(spans.begin(), spans.end(), [&](const Span& s) {
                return s.first == from && s.end == to + 1 && std::isinf(s.reach);
            });
            const size_t sorted = ends ? to : to + 1;
            if (sorted > from + 1)
                std::stable_sort(order.begin() + std::ptrdiff_t(from + 1), order.begin() + std::ptrdiff_t(sorted),
                                 [&](size_t a, size_t b) { return rank(a) < rank(b); });
            Plan_Pieces(face, glyphs, from, to + 1, copied);
            // A reader that reads the marked text takes the characters of a glyph that is
            // not marked from the map: they are marked, so that it reads them as before.
            for (size_t p = from; p <= to; ++p) {
                const size_t j = order[p];
                if (outlined[j] || pieces[j].isEmpty() || pieces[j] == face.unicode[glyphs[j]]) continue;
                auto at = std::lower_bound(spans.begin(), spans.end(), p,
                                           [](const Span& s, size_t q) { return s.first < q; });
                const bool inSpan = (at != spans.end() && at->first == p) ||
                                    (at != spans.begin() && std::prev(at)->end > p);
                if (!inSpan) spans.insert(at, Span{p, p + 1, face.unicode[glyphs[j]]});
            }
        }
        i = end;
    }
}

void Text_Plan::Plan_Advances(Face_Text& face, const quint32* glyphs, const double* xs, size_t count, double pixels)
{
    widened = false;
    if (!face.truetype) return;
    const bool anyOutlined = std::find(outlined.begin(), outlined.end(), 1) != outlined.end();
    const bool clusters = showsNone.size() == count && std::find(showsNone.begin(), showsNone.end(), 1) != showsNone.end();
    if (!anyOutlined && !clusters) return;
    advances.resize(count);
    for (size_t i = 0; i < count; ++i)
        advances[i] = face.widths[glyphs[i]];
    // Each glyph's cluster: a glyph that shows characters and those after it that show none.
    std::vector<size_t> cluster(count);
    for (size_t j = 0; j < count; ++j)
        cluster[j] = j > 0 && clusters && showsNone[j] ? cluster[j - 1] : j;
    const double perUnit = pixels / 1000, slack = 50 * perUnit;
    auto right = [&](size_t j) { return xs[j] + advances[j] * perUnit; };
    std::vector<size_t> shown, hidden;
    for (size_t j = 0; j < count; ++j)
        (outlined[j] ? hidden : shown).push_back(j);
    auto byX = [&](size_t a, size_t b) { return xs[a] < xs[b]; };
    std::sort(shown.begin(), shown.end(), byX);
    std::sort(hidden.begin(), hidden.end(), byX);
    // (A right-to-left run reads on from the glyph to the left of such a gap.)
    const bool leftToRight = count < 2 || order.size() != count || xs[order[count - 1]] >= xs[order[0]];
    double reached = -HUGE_VAL; // the right end of the glyphs before along the line
    for (size_t k = 0; k < shown.size(); ++k) {
        const size_t a = shown[k];
        const double from = right(a), to = k + 1 < shown.size() ? xs[shown[k + 1]] : HUGE_VAL;
        const double before = reached;
        reached = std::max(reached, from);
        if (to <= from + 0.001 * perUnit) continue;
        // (Between two glyphs of one cluster, a mark set off to the side of its letter; or
        // a gap that a glyph before covers, a mark over the right end of its letter.)
        if (!std::isinf(to) &&
            (cluster[shown[k + 1]] == cluster[a] || (leftToRight && before >= to - 0.001 * perUnit))) {
            advances[a] = std::round((to - xs[a]) / perUnit * 1000) / 1000;
            widened = true;
            continue;
        }
        // The outlines that start in the gap: the run moves the next glyph on past them
        // (a mark may be placed so, whatever its width in the face).
        double reach = from;
        auto j = std::lower_bound(hidden.begin(), hidden.end(), from - slack,
                                  [&](size_t h, double x) { return xs[h] < x; });
        for (; j != hidden.end() && xs[*j] < to; ++j)
            reach = std::max(reach, std::isinf(to) ? xs[*j] + face.widths[glyphs[*j]] * perUnit : to);
        if (reach > from) {
            advances[a] = std::round((reach - xs[a]) / perUnit * 1000) / 1000;
            widened = true;
        }
    }
    // The last glyph shown of a span that is to end where its cluster ends (a mark whose
    // advance in the face reaches past it, too, lest the text stand over the next cluster).
    for (const Span& s : spans) {
        if (std::isinf(s.reach)) continue;
        size_t last = count;
        for (size_t p = s.first; p < s.end; ++p)
            if (!outlined[order[p]]) last = order[p];
        if (last == count || std::fabs(right(last) - s.reach) < 0.001 * perUnit) continue;
        advances[last] = std::max(0.0, std::round((s.reach - xs[last]) / perUnit * 1000) / 1000);
        widened = true;
    }
}

// A run of ASCII bytes whose every glyph is the one known to be drawn for its byte's character
// and mapped to it (`byteGlyph`, filled by the runs planned before): its glyphs' widths are
// known, nothing is marked, spanned, outlined or widened, and each glyph is its own code, as
// planning the run glyph by glyph finds. Plain Latin text is such a run, but for the first
// uses of its letters in a face. False, and nothing planned, for any other run.
bool Text_Plan::Plan_Plain(Face_Text& face, const quint32* glyphs, size_t count, Glyph_Source source)
{
    plain = false;
    if ((source.texts && *source.texts) || !source.text || source.text->size() != count ||
        face.bytePage != Code_Page::Active())
        return false;
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(source.text->data());
    for (size_t j = 0; j < count; ++j)
        if (bytes[j] >= 0x80 || face.byteGlyph[bytes[j]] != glyphs[j]) return false;
    plain = true;
    marks.clear();
    showsNone.clear();
    reading.clear();
    pieces.clear();
    spans.clear();
    order.resize(count);
    for (size_t j = 0; j < count; ++j)
        order[j] = j;
    outlined.assign(count, 0);
    widened = false;
    ownCodes = true;
    return true;
}
