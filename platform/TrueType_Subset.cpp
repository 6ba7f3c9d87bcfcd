#include "platform/TrueType_Subset.h"
#include <QRawFont>
#include <algorithm>
#include <cmath>
#include <cstdint>

// ---- Numbers of the tables --------------------------------------------------------------

unsigned Get16(const QByteArray& t, int at)
{
    if (at < 0 || at + 2 > t.size()) return 0;
    return (unsigned(uchar(t[at])) << 8) | unsigned(uchar(t[at + 1]));
}

unsigned long Get32(const QByteArray& t, int at)
{
    return (static_cast<unsigned long>(Get16(t, at)) << 16) | Get16(t, at + 2);
}

namespace {

void Set16(QByteArray& t, int at, unsigned v)
{
    if (at < 0 || at + 2 > t.size()) return;
    t[at] = char((v >> 8) & 0xFF);
    t[at + 1] = char(v & 0xFF);
}

void Set32(QByteArray& t, int at, unsigned long v)
{
    Set16(t, at, unsigned(v >> 16));
    Set16(t, at + 2, unsigned(v & 0xFFFF));
}

unsigned long Table_Checksum(const QByteArray& t)
{
    unsigned long sum = 0;
    QByteArray padded = t;
    while (padded.size() % 4) padded.append('\0');
    for (int i = 0; i < padded.size(); i += 4) sum = (sum + Get32(padded, i)) & 0xFFFFFFFFul;
    return sum;
}

// A TrueType file of the tables given (tag, data), as a PDF reader needs it.
QByteArray Sfnt_Of(std::vector<std::pair<std::string, QByteArray>> tables)
{
    std::sort(tables.begin(), tables.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const int n = int(tables.size());
    int power = 1, log2 = 0;
    while (power * 2 <= n) {
        power *= 2;
        ++log2;
    }
    QByteArray out(12 + 16 * n, '\0');
    Set32(out, 0, 0x00010000ul);
    Set16(out, 4, unsigned(n));
    Set16(out, 6, unsigned(power * 16));
    Set16(out, 8, unsigned(log2));
    Set16(out, 10, unsigned(n * 16 - power * 16));
    for (int i = 0; i < n; ++i) {
        const auto& [tag, data] = tables[size_t(i)];
        const int entry = 12 + 16 * i;
        for (int k = 0; k < 4; ++k) out[entry + k] = k < int(tag.size()) ? tag[size_t(k)] : ' ';
        Set32(out, entry + 4, Table_Checksum(data));
        Set32(out, entry + 8, static_cast<unsigned long>(out.size()));
        Set32(out, entry + 12, static_cast<unsigned long>(data.size()));
        out.append(data);
        while (out.size() % 4) out.append('\0');
    }
    return out;
}

// The glyphs a glyph is made of, for a glyph table's composite glyphs.
void Add_Components(const QByteArray& glyf, long start, long end, std::vector<char>& keep, std::vector<unsigned>& todo)
{
    if (end - start < 10 || int16_t(Get16(glyf, int(start))) >= 0) return;
    long at = start + 10;
    while (at + 4 <= end) {
        const unsigned flags = Get16(glyf, int(at)), glyph = Get16(glyf, int(at + 2));
        if (glyph < keep.size() && !keep[glyph]) {
            keep[glyph] = 1;
            todo.push_back(glyph);
        }
        at += 4 + ((flags & 0x1) ? 4 : 2);
        if (flags & 0x8) at += 2;
        else if (flags & 0x40) at += 4;
        else if (flags & 0x80) at += 8;
        if (!(flags & 0x20)) break;
    }
}
} // namespace

// ---- Characters of glyphs ---------------------------------------------------------------

// The character a face's character map gives each of its `glyphCount` glyphs: the lowest
// of those that share a glyph (a hyphen before a soft hyphen, a blank before a no-break
// blank), 0 for a glyph that no character has. Read from the map of all characters
// (format 12) or of the basic plane (format 4).
std::vector<char32_t> Characters_Of_Glyphs(const QByteArray& cmap, unsigned glyphCount)
{
    std::vector<char32_t> own(glyphCount, 0);
    auto give = [&](char32_t c, unsigned long g) {
        if (g > 0 && g < own.size() && (own[g] == 0 || c < own[g])) own[g] = c;
    };
    int table = -1, rank = 0;
    for (unsigned i = 0, n = Get16(cmap, 2); i < n; ++i) {
        const int record = 4 + int(i) * 8;
        const unsigned platform = Get16(cmap, record), encoding = Get16(cmap, record + 2);
        const unsigned long offset = Get32(cmap, record + 4);
        if (offset >= unsigned(cmap.size())) continue;
        const unsigned format = Get16(cmap, int(offset));
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        const int r = !unicode ? 0 : format == 12 ? 2 : format == 4 ? 1 : 0;
        if (r > rank) {
            rank = r;
            table = int(offset);
        }
    }
    if (rank == 2) {
        const unsigned long groups = Get32(cmap, table + 12);
        for (unsigned long k = 0; k < groups; ++k) {
            const int at = table + 16 + int(k) * 12;
            if (at + 12 > cmap.size()) break;
            const unsigned long first = Get32(cmap, at), last = std::min(Get32(cmap, at + 4), 0x10FFFFul);
            const unsigned long glyph = Get32(cmap, at + 8);
            for (unsigned long c = first; c <= last; ++c) give(char32_t(c), glyph + (c - first));
        }
    } else if (rank == 1) {
        const int segments = int(Get16(cmap, table + 6) / 2);
        const int ends = table + 14, starts = ends + segments * 2 + 2, deltas = starts + segments * 2,
                  ranges = deltas + segments * 2;
        for (int k = 0; k < segments; ++k) {
            const unsigned last = Get16(cmap, ends + 2 * k), first = Get16(cmap, starts + 2 * k);
            const unsigned delta = Get16(cmap, deltas + 2 * k), range = Get16(cmap, ranges + 2 * k);
            for (unsigned c = first; c <= last && c < 0xFFFF; ++c) {
                unsigned g = range == 0 ? c + delta : Get16(cmap, ranges + 2 * k + int(range) + 2 * int(c - first));
                if (range != 0 && g != 0) g += delta;
                give(char32_t(c), g & 0xFFFF);
            }
        }
    }
    return own;
}

// ---- Subsets ----------------------------------------------------------------------------

QByteArray Subset_Of(const QRawFont& f, const std::function<bool(unsigned code)>& inSet,
                     const std::vector<Code_Glyph>& codeGlyphs)
{
    const double upem = f.unitsPerEm() > 0 ? f.unitsPerEm() : 1000;
    QByteArray head = f.fontTable("head"), maxp = f.fontTable("maxp"), loca = f.fontTable("loca"),
               glyf = f.fontTable("glyf"), hhea = f.fontTable("hhea"), hmtx = f.fontTable("hmtx");
    const unsigned count = Get16(maxp, 4);
    const bool longLoca = Get16(head, 50) == 1;
    auto offset = [&](unsigned g) -> long {
        if (longLoca) return long(Get32(loca, int(g) * 4));
        return long(Get16(loca, int(g) * 2)) * 2;
    };
    std::vector<char> keep(count, 0);
    std::vector<unsigned> todo;
    if (count > 0) keep[0] = 1;
    for (unsigned g = 0; g < count; ++g)
        if (inSet(g)) {
            keep[g] = 1;
            todo.push_back(g);
        }
    for (unsigned k = 0; k < codeGlyphs.size(); ++k) {
        const unsigned g = codeGlyphs[k].glyph;
        if (inSet(count + k) && g < count && !keep[g]) {
            keep[g] = 1;
            todo.push_back(g);
        }
    }
    while (!todo.empty()) {
        const unsigned g = todo.back();
        todo.pop_back();
        const long start = offset(g), end = offset(g + 1);
        if (start >= 0 && end <= glyf.size() && end > start) Add_Components(glyf, start, end, keep, todo);
    }
    const unsigned extras = unsigned(codeGlyphs.size());
    const unsigned total = count + extras;
    QByteArray newGlyf, newLoca(int(total + 1) * 4, '\0');
    for (unsigned g = 0; g < count; ++g) {
        Set32(newLoca, int(g) * 4, static_cast<unsigned long>(newGlyf.size()));
        const long start = offset(g), end = offset(g + 1);
        if (keep[g] && start >= 0 && end <= glyf.size() && end > start) {
            newGlyf.append(glyf.constData() + start, end - start);
            while (newGlyf.size() % 4) newGlyf.append('\0');
        }
    }
    // Each code's glyph: a composite of its glyph alone, at its place, with the code's advance;
    // a slanted one through a matrix that moves each point a fifth of its height to the
    // right, its box and left side bearing moved with it (`shifts`: how far its box's left
    // edge moves, in font units).
    std::vector<int> shifts(extras, 0);
    for (unsigned k = 0; k < extras; ++k) {
        Set32(newLoca, int(count + k) * 4, static_cast<unsigned long>(newGlyf.size()));
        const unsigned g = codeGlyphs[k].glyph;
        const long start = offset(g), end = offset(g + 1);
        if (!inSet(count + k) || g >= count || start < 0 || end > glyf.size() || end - start < 10) continue;
        const bool slanted = codeGlyphs[k].slanted;
        const int raise = codeGlyphs[k].raise;
        // (offsets as x and y, of a byte each or, raised, of two; a matrix when slanted)
        const int matrix = raise != 0 ? 18 : 16;
        QByteArray composite(matrix + (slanted ? 8 : 0), '\0');
        Set16(composite, 0, 0xFFFF); // a composite
        composite.replace(2, 8, glyf.mid(int(start) + 2, 8)); // the glyph's box
        Set16(composite, 10, (slanted ? 0x0080 : 0) | (raise != 0 ? 0x0003 : 0x0002));
        Set16(composite, 12, g);
        if (raise != 0) {
            Set16(composite, 16, unsigned(raise) & 0xFFFF);
            Set16(composite, 4, unsigned(int16_t(Get16(composite, 4)) + raise) & 0xFFFF);
            Set16(composite, 8, unsigned(int16_t(Get16(composite, 8)) + raise) & 0xFFFF);
        }
        if (slanted) {
            // (the matrix moves the glyph's own points; the raise comes after it)
            const int xMin = int16_t(Get16(composite, 2)), yMin = int16_t(Get16(composite, 4)) - raise;
            const int xMax = int16_t(Get16(composite, 6)), yMax = int16_t(Get16(composite, 8)) - raise;
            shifts[k] = int(std::floor(0.2 * yMin));
            Set16(composite, 2, unsigned(xMin + shifts[k]) & 0xFFFF);
            Set16(composite, 6, unsigned(xMax + int(std::ceil(0.2 * yMax))) & 0xFFFF);
            // x' = x + 0.2 y, y' = y (2.14 fixed point: x from x, x from y, y from x, y from y)
            Set16(composite, matrix, 0x4000);
            Set16(composite, matrix + 2, 0);
            Set16(composite, matrix + 4, 0x0CCD);
            Set16(composite, matrix + 6, 0x4000);
        }
        newGlyf.append(composite);
    }
    Set32(newLoca, int(total) * 4, static_cast<unsigned long>(newGlyf.size()));
    Set32(head, 8, 0);   // checksum adjustment
    Set16(head, 50, 1);  // long offsets
    if (extras > 0 && maxp.size() >= 32 && hhea.size() >= 36 && Get16(hhea, 34) > 0) {
        const unsigned hmetrics = Get16(hhea, 34);
        QByteArray metrics(int(total) * 4, '\0');
        for (unsigned g = 0; g < total; ++g) {
            const unsigned of = g < count ? g : codeGlyphs[g - count].glyph;
            const int at = int(std::min(of, hmetrics - 1)) * 4;
            const int side = of < hmetrics ? at + 2 : int(hmetrics * 4 + (of - hmetrics) * 2);
            unsigned advance = hmtx.size() >= at + 4 ? Get16(hmtx, at) : 0;
            if (g >= count) advance = unsigned(std::lround(codeGlyphs[g - count].width * upem / 1000));
            Set16(metrics, int(g) * 4, advance);
            const int bearing = hmtx.size() >= side + 2 ? int16_t(Get16(hmtx, side)) : 0;
            Set16(metrics, int(g) * 4 + 2, unsigned(bearing + (g >= count ? shifts[g - count] : 0)) & 0xFFFF);
        }
        hmtx = metrics;
        Set16(hhea, 34, total);
        Set16(maxp, 4, total);
        // A composite's points and contours, its components and how deep they nest.
        Set16(maxp, 10, std::max(Get16(maxp, 10), Get16(maxp, 6)));
        Set16(maxp, 12, std::max(Get16(maxp, 12), Get16(maxp, 8)));
        Set16(maxp, 28, std::max(Get16(maxp, 28), 1u));
        Set16(maxp, 30, Get16(maxp, 30) + 1);
    }
    std::vector<std::pair<std::string, QByteArray>> tables{
        {"head", head}, {"hhea", hhea}, {"maxp", maxp}, {"loca", newLoca},
        {"glyf", newGlyf}, {"hmtx", hmtx}};
    for (const char* optional : {"cvt ", "fpgm", "prep"}) {
        QByteArray t = f.fontTable(optional);
        if (!t.isEmpty()) tables.emplace_back(optional, t);
    }
    return Sfnt_Of(std::move(tables));
}
