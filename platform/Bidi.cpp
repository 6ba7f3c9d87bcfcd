#include "platform/Bidi.h"
#include "platform/Code_Page.h"
#include "platform/Files.h"

namespace Bidi {

namespace {

using D = QChar::Direction;

bool Isolate(D d)
{
    return d == QChar::DirLRI || d == QChar::DirRLI || d == QChar::DirFSI || d == QChar::DirPDI;
}

// A bracket as pairs compare it: 〈 and 〉 of the technical block are the CJK ones.
char16_t Canonical(char16_t c)
{
    const QChar q(c);
    if (q.decompositionTag() == QChar::Canonical) {
        const QString d = q.decomposition();
        if (d.size() == 1)
            return d[0].unicode();
    }
    return c;
}

// The opening bracket a closing one pairs with, or 0; `opening` is set for an opening
// bracket (its pair is then the closing one). A paired bracket is an opening or closing
// punctuation mark that is mirrored.
char16_t Bracket(char16_t c, bool& opening)
{
    const QChar q(c);
    const QChar::Category k = q.category();
    if ((k != QChar::Punctuation_Open && k != QChar::Punctuation_Close) || !q.hasMirrored())
        return 0;
    const char16_t mirror = q.mirroredChar().unicode();
    if (mirror == c)
        return 0;
    opening = k == QChar::Punctuation_Open;
    return opening ? Canonical(c) : Canonical(mirror);
}

} // namespace

bool Has_Right_To_Left(const std::string& text)
{
    // Only the code pages of Hebrew and Arabic have such letters.
    const int page = Code_Page::Active();
    if (page != 1255 && page != 1256)
        return false;
    size_t high = 0;
    while (high < text.size() && static_cast<unsigned char>(text[high]) < 0x80)
        ++high;
    if (high == text.size())
        return false;
    for (QChar c : Files::Decode(text.substr(high))) {
        const D d = c.direction();
        if (d == QChar::DirR || d == QChar::DirAL)
            return true;
    }
    return false;
}

std::vector<int> Paragraph_Levels(const QString& line)
{
    const size_t n = size_t(line.size());
    std::vector<int> level(n, 0);
    // The characters the rules see (where each starts), their types, and their types before
    // the rules.
    std::vector<size_t> at;
    std::vector<D> type;
    for (size_t i = 0; i < n; ++i) {
        const QChar c = line[qsizetype(i)];
        D d = c.direction();
        const size_t here = i;
        if (c.isHighSurrogate() && i + 1 < n && line[qsizetype(i + 1)].isLowSurrogate())
            d = QChar::direction(QChar::surrogateToUcs4(c, line[qsizetype(++i)])); // (its second half is taken out)
        switch (d) {
        case QChar::DirBN:
        case QChar::DirLRE:
        case QChar::DirRLE:
        case QChar::DirLRO:
        case QChar::DirRLO:
        case QChar::DirPDF:
            continue;
        default:
            break;
        }
        at.push_back(here);
        type.push_back(Isolate(d) ? QChar::DirON : d);
    }
    const std::vector<D> original = type;
    const size_t m = type.size();
    auto strong = [](D d) { return d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL; };
    // W1: a mark takes the type of the character before it.
    for (size_t k = 0; k < m; ++k)
        if (type[k] == QChar::DirNSM)
            type[k] = k > 0 ? type[k - 1] : QChar::DirL;
    // W2, W3: a number after Arabic letters is an Arabic number; Arabic letters are right to
    // left.
    D last = QChar::DirL;
    for (size_t k = 0; k < m; ++k) {
        if (strong(type[k]))
            last = type[k];
        else if (type[k] == QChar::DirEN && last == QChar::DirAL)
            type[k] = QChar::DirAN;
    }
    for (D& d : type)
        if (d == QChar::DirAL)
            d = QChar::DirR;
    // W4: one separator between two numbers of a kind joins them.
    for (size_t k = 1; k + 1 < m; ++k) {
        const D before = type[k - 1], after = type[k + 1];
        if (type[k] == QChar::DirES && before == QChar::DirEN && after == QChar::DirEN)
            type[k] = QChar::DirEN;
        else if (type[k] == QChar::DirCS && before == after && (before == QChar::DirEN || before == QChar::DirAN))
            type[k] = before;
    }
    // W5: terminators (currency, percent) next to a number go with it.
    for (size_t k = 0; k < m;) {
        if (type[k] != QChar::DirET) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < m && type[end] == QChar::DirET)
            ++end;
        if ((k > 0 && type[k - 1] == QChar::DirEN) || (end < m && type[end] == QChar::DirEN))
            std::fill(type.begin() + long(k), type.begin() + long(end), QChar::DirEN);
        k = end;
    }
    // W6: the other separators and terminators are neutral.
    for (D& d : type)
        if (d == QChar::DirES || d == QChar::DirET || d == QChar::DirCS)
            d = QChar::DirON;
    // W7: a number after left-to-right letters (or at the start) is left to right.
    last = QChar::DirL;
    for (D& d : type) {
        if (d == QChar::DirL || d == QChar::DirR)
            last = d;
        else if (d == QChar::DirEN && last == QChar::DirL)
            d = QChar::DirL;
    }
    // N0: a pair of brackets takes the direction of the paragraph when it holds a
    // left-to-right character, else the right-to-left direction when it holds a right-to-left
    // one (numbers count as right to left) and a right-to-left one stands before it; the
    // marks right after a bracket that changes go with it. The pairs are taken in the order
    // of their opening brackets, each seeing what the ones before it decided.
    auto side = [](D d) { return d == QChar::DirL ? QChar::DirL : QChar::DirR; };
    std::vector<std::pair<size_t, size_t>> pairs;
    {
        std::vector<std::pair<char16_t, size_t>> open; // the opening bracket, where it stands
        for (size_t k = 0; k < m; ++k) {
            if (type[k] != QChar::DirON)
                continue;
            bool opening = false;
            const char16_t kind = Bracket(line[qsizetype(at[k])].unicode(), opening);
            if (!kind)
                continue;
            if (opening) {
                if (open.size() == 63)
                    break;
                open.emplace_back(kind, k);
                continue;
            }
            for (size_t j = open.size(); j-- > 0;)
                if (open[j].first == kind) {
                    pairs.emplace_back(open[j].second, k);
                    open.resize(j);
                    break;
                }
        }
        std::sort(pairs.begin(), pairs.end());
    }
    auto set_bracket = [&](size_t k, D d) {
        type[k] = d;
        for (size_t j = k + 1; j < m && original[j] == QChar::DirNSM; ++j)
            type[j] = d;
    };
    for (const auto& [first, close] : pairs) {
        bool left = false, right = false;
        for (size_t k = first + 1; k < close; ++k)
            if (type[k] == QChar::DirL)
                left = true;
            else if (type[k] == QChar::DirR || type[k] == QChar::DirEN || type[k] == QChar::DirAN)
                right = true;
        if (left) {
            set_bracket(first, QChar::DirL);
            set_bracket(close, QChar::DirL);
        } else if (right) {
            D before = QChar::DirL;
            for (size_t k = first; k-- > 0;)
                if (type[k] == QChar::DirL || type[k] == QChar::DirR || type[k] == QChar::DirEN ||
                    type[k] == QChar::DirAN) {
                    before = side(type[k]);
                    break;
                }
            set_bracket(first, before);
            set_bracket(close, before);
        }
    }
    // N1, N2: neutrals between two of one direction (numbers count as right to left) take
    // it, the others the paragraph's, left to right.
    auto neutral = [](D d) {
        return d == QChar::DirON || d == QChar::DirWS || d == QChar::DirS || d == QChar::DirB;
    };
    for (size_t k = 0; k < m;) {
        if (!neutral(type[k])) {
            ++k;
            continue;
        }
        size_t end = k;
        while (end < m && neutral(type[end]))
            ++end;
        const D before = k > 0 ? side(type[k - 1]) : QChar::DirL;
        const D after = end < m ? side(type[end]) : QChar::DirL;
        std::fill(type.begin() + long(k), type.begin() + long(end), before == after ? before : QChar::DirL);
        k = end;
    }
    // I1.
    for (size_t k = 0; k < m; ++k)
        level[at[k]] = type[k] == QChar::DirR ? 1 : (type[k] == QChar::DirEN || type[k] == QChar::DirAN) ? 2 : 0;
    for (size_t i = 0, k = 0; i < n; ++i) {
        if (k < m && at[k] == i)
            ++k;
        else
            level[i] = i > 0 ? level[i - 1] : (m > 0 ? level[at[0]] : 0);
    }
    return level;
}

void Line_Ends(const QString& paragraph, std::vector<int>& level, size_t from, size_t to)
{
    bool reset = true;
    for (size_t i = to; i-- > from;) {
        const D d = paragraph[qsizetype(i)].direction();
        if (d == QChar::DirS || d == QChar::DirB)
            reset = true;
        else if (d != QChar::DirWS && d != QChar::DirBN && !Isolate(d))
            reset = false;
        if (reset)
            level[i] = 0;
    }
}

std::vector<int> Line_Levels(const QString& line)
{
    std::vector<int> level = Paragraph_Levels(line);
    Line_Ends(line, level, 0, level.size());
    return level;
}

std::vector<int> Piece_Levels(const QString& before, const QString& line, const QString& after)
{
    if (before.isEmpty() && after.isEmpty())
        return Line_Levels(line);
    const size_t n = size_t(line.size());
    // The line's own text: without the blanks that open it, and without its continuation
    // mark and the blanks around it or the blanks that end it.
    size_t end = n;
    while (end > 0 && line[qsizetype(end - 1)] == u' ')
        --end;
    if (!after.isEmpty() && end > 0 && line[qsizetype(end - 1)] == u'_') {
        --end;
        while (end > 0 && line[qsizetype(end - 1)] == u' ')
            --end;
    }
    size_t start = 0;
    while (start < end && line[qsizetype(start)] == u' ')
        ++start;
    const qsizetype length = qsizetype(end - start);
    const std::vector<int> all = Paragraph_Levels(before + line.mid(qsizetype(start), length) + after);
    std::vector<int> level(n, 0);
    std::copy(all.begin() + before.size(), all.begin() + before.size() + length, level.begin() + long(start));
    Line_Ends(line, level, start, end);
    return level;
}

} // namespace Bidi
