// The bidirectional algorithm against Unicode's own conformance cases (BidiCharacterTest.txt
// and BidiTest.txt of Debian's unicode-data): every left-to-right paragraph without explicit
// embeddings or isolates, each character's resolved level and the line's visual order; and
// the same paragraphs broken into two lines at a blank, each line's levels those of the
// paragraph.
#include "platform/Bidi.h"
#include <gtest/gtest.h>
#include <QFile>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

namespace {

struct Case {
    int line = 0;
    QString text;
    std::vector<size_t> unit;  // where each code point starts in `text`
    std::vector<int> level;    // -1 where the algorithm takes the character out
    std::vector<size_t> order; // the code points kept, from left to right
};

bool Filtered_Out(uint c)
{
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::vector<Case> Left_To_Right_Cases()
{
    std::vector<Case> cases;
    QFile file("/usr/share/unicode/BidiCharacterTest.txt");
    if (!file.open(QIODevice::ReadOnly))
        return cases;
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        const QStringList f = line.split(';');
        if (f.size() < 5 || !(f[1] == "0" || (f[1] == "2" && f[2] == "0")))
            continue;
        Case c;
        c.line = number;
        bool embedding = false;
        for (const QString& hex : f[0].split(' ', Qt::SkipEmptyParts)) {
            const uint code = hex.toUInt(nullptr, 16);
            embedding = embedding || Filtered_Out(code);
            c.unit.push_back(size_t(c.text.size()));
            const char32_t point = char32_t(code);
            c.text += QString::fromUcs4(&point, 1);
        }
        if (embedding)
            continue;
        for (const QString& l : f[3].split(' ', Qt::SkipEmptyParts))
            c.level.push_back(l == "x" ? -1 : l.toInt());
        for (const QString& o : f[4].split(' ', Qt::SkipEmptyParts))
            c.order.push_back(o.toUInt());
        cases.push_back(std::move(c));
    }
    return cases;
}

// The levels of a case's code points from the levels of its UTF-16 units.
std::vector<int> Of_Points(const Case& c, const std::vector<int>& units)
{
    std::vector<int> level;
    for (size_t u : c.unit)
        level.push_back(units[u]);
    return level;
}

// Whether the levels found agree with the levels given (-1: any) and the visual order of the
// characters that have a given level with `order`.
bool Agrees(const std::vector<int>& level, const std::vector<int>& given, const std::vector<size_t>& order)
{
    if (level.size() != given.size()) return false;
    std::vector<int> kept;
    std::vector<size_t> index;
    for (size_t i = 0; i < level.size(); ++i) {
        if (given[i] < 0)
            continue;
        if (level[i] != given[i]) return false;
        kept.push_back(level[i]);
        index.push_back(i);
    }
    std::vector<size_t> shown;
    for (size_t k : Bidi::Visual_Order(kept))
        shown.push_back(index[k]);
    return shown == order;
}

std::string Describe(const Case& c)
{
    std::string s = "line " + std::to_string(c.line) + ":";
    for (uint code : c.text.toUcs4())
        s += " " + QString::number(code, 16).toUpper().rightJustified(4, '0').toStdString();
    return s;
}

} // namespace

TEST(Bidi, AgreesWithUnicodesConformanceCasesForLeftToRightParagraphs)
{
    const std::vector<Case> cases = Left_To_Right_Cases();
    // (45,807 given as left to right, 4 found so)
    ASSERT_EQ(cases.size(), 45811u) << "BidiCharacterTest.txt of unicode-data";
    size_t wrong = 0;
    std::string first;
    for (const Case& c : cases) {
        if (!Agrees(Of_Points(c, Bidi::Line_Levels(c.text)), c.level, c.order)) {
            ++wrong;
            if (first.empty())
                first = Describe(c);
        }
    }
    EXPECT_EQ(wrong, 0u) << "first: " << first;
}

// BidiTest.txt gives each case as a sequence of bidirectional types, with the paragraph
// directions it holds for; a character of each type stands for it here. The cases for a
// left-to-right paragraph without explicit embeddings, isolates or paragraph separators.
TEST(Bidi, AgreesWithUnicodesTypeSequencesForLeftToRightParagraphs)
{
    const std::map<QString, char16_t> of_type = {
        {"L", u'a'},     {"R", 0x05D0},   {"AL", 0x0627}, {"EN", u'1'},   {"ES", u'+'},
        {"ET", u'$'},    {"AN", 0x0660},  {"CS", u','},   {"NSM", 0x0300}, {"BN", 0x00AD},
        {"S", u'\t'},    {"WS", u' '},    {"ON", u'!'}};
    QFile file("/usr/share/unicode/BidiTest.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "BidiTest.txt of unicode-data";
    std::vector<int> levels;
    std::vector<size_t> order;
    size_t cases = 0, wrong = 0;
    std::string first;
    int number = 0;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        ++number;
        if (line.isEmpty() || line.startsWith('#'))
            continue;
        if (line.startsWith("@Levels:")) {
            levels.clear();
            for (const QString& l : line.mid(8).simplified().split(' ', Qt::SkipEmptyParts))
                levels.push_back(l == "x" ? -1 : l.toInt());
            continue;
        }
        if (line.startsWith("@Reorder:")) {
            order.clear();
            for (const QString& o : line.mid(9).simplified().split(' ', Qt::SkipEmptyParts))
                order.push_back(o.toUInt());
            continue;
        }
        const QStringList f = line.split(';');
        if (f.size() < 2 || !(f[1].trimmed().toInt() & 2))
            continue;
        QString text;
        bool usable = true;
        for (const QString& type : f[0].split(' ', Qt::SkipEmptyParts)) {
            const auto c = of_type.find(type);
            usable = usable && c != of_type.end();
            if (usable)
                text += QChar(c->second);
        }
        if (!usable)
            continue;
        ++cases;
        if (!Agrees(Bidi::Line_Levels(text), levels, order)) {
            ++wrong;
            if (first.empty())
                first = "line " + std::to_string(number) + ": " + f[0].toStdString();
        }
    }
    EXPECT_EQ(cases, 30966u);
    EXPECT_EQ(wrong, 0u) << "first: " << first;
}

// A line of a paragraph as the program stores it: its text, with the mark " _" when the
// paragraph goes on after it, and the paragraph's text before and after the line's own
// (the line's text without the blanks that open and end it).
struct Piece {
    QString before, line, after;
    size_t from; // where the line's text stands in the paragraph
};

Piece Piece_Of(const QString& text, size_t from, size_t to)
{
    size_t start = from, end = to;
    while (start < end && text[qsizetype(start)] == u' ')
        ++start;
    while (end > start && text[qsizetype(end - 1)] == u' ')
        --end;
    Piece p;
    p.before = text.left(qsizetype(start));
    p.after = text.mid(qsizetype(end));
    p.line = text.mid(qsizetype(from), qsizetype(to - from)) + (to < size_t(text.size()) ? " _" : "");
    p.from = from;
    return p;
}

// Each paragraph broken into two lines at every place between its characters, and into
// three at a third and two thirds of it: every character of a line but blanks and tabs
// (which the line rules move) and those taken out has the level it has in the whole
// paragraph, and the blanks that open or end a line and the mark " _" stand at the
// paragraph's level.
TEST(Bidi, EachLineOfABrokenParagraphHasTheParagraphsLevels)
{
    const std::vector<Case> cases = Left_To_Right_Cases();
    ASSERT_FALSE(cases.empty());
    size_t broken = 0, wrong = 0;
    std::string first;
    for (const Case& c : cases) {
        const size_t n = c.unit.size();
        std::vector<std::vector<size_t>> breaks;
        for (size_t p = 1; p < n; ++p)
            breaks.push_back({p});
        if (n >= 3 && n / 3 < 2 * n / 3)
            breaks.push_back({n / 3, 2 * n / 3});
        for (const std::vector<size_t>& at : breaks) {
            ++broken;
            std::vector<size_t> bounds = {0};
            for (size_t p : at)
                bounds.push_back(c.unit[p]);
            bounds.push_back(size_t(c.text.size()));
            std::vector<int> level(size_t(c.text.size()), -9);
            bool same = true;
            for (size_t k = 0; k + 1 < bounds.size(); ++k) {
                const Piece p = Piece_Of(c.text, bounds[k], bounds[k + 1]);
                const std::vector<int> got = Bidi::Piece_Levels(p.before, p.line, p.after);
                const size_t length = bounds[k + 1] - bounds[k];
                for (size_t u = length; u < got.size(); ++u)
                    same = same && got[u] == 0;
                for (size_t u = 0; u < length; ++u)
                    level[p.from + u] = got[u];
                for (size_t u = 0; u < length && c.text[qsizetype(p.from + u)] == u' '; ++u)
                    same = same && got[u] == 0;
                for (size_t u = length; u-- > 0 && c.text[qsizetype(p.from + u)] == u' ';)
                    same = same && got[u] == 0;
            }
            for (size_t i = 0; same && i < n; ++i) {
                const QChar::Direction d = c.text[qsizetype(c.unit[i])].direction();
                if (c.level[i] >= 0 && d != QChar::DirWS && d != QChar::DirS && d != QChar::DirB)
                    same = level[c.unit[i]] == c.level[i];
            }
            if (!same) {
                ++wrong;
                if (first.empty())
                    first = Describe(c) + " broken at " + std::to_string(at[0]);
            }
        }
    }
    EXPECT_GT(broken, 200000u);
    EXPECT_EQ(wrong, 0u) << "first: " << first;
}
