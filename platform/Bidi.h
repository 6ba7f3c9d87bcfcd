#pragma once
// The Unicode bidirectional algorithm for the text the program prints: a paragraph is
// left to right (a listing's lines are code) and holds no explicit embeddings or isolates
// (the code pages hold direction marks but none of those). The levels are resolved once
// over a whole paragraph; each line of it is then reordered on its own.
#include <QString>
#include <algorithm>
#include <string>
#include <vector>

namespace Bidi {

// True when the text (bytes in the active code page) holds a right-to-left letter.
bool Has_Right_To_Left(const std::string& text);

// The embedding level the algorithm resolves for each UTF-16 unit of a left-to-right
// paragraph (rules W1 to I2, bracket pairs included): 0 left to right, 1 right to left, 2 a
// number or left-to-right text inside right-to-left text. Characters the algorithm takes
// out (the soft hyphen, joiners, the second half of a surrogate pair) stand at the level of
// the character before them. The line rules are not applied: see Line_Ends.
std::vector<int> Paragraph_Levels(const QString& paragraph);

// Rule L1 for one line of a paragraph, the units [from, to) of `paragraph`: tabs, and the
// blanks (and marks taken out) before a tab or at the line's end, go to the paragraph's
// level, 0.
void Line_Ends(const QString& paragraph, std::vector<int>& level, size_t from, size_t to);

// The levels of a paragraph that is one line: Paragraph_Levels, then Line_Ends.
std::vector<int> Line_Levels(const QString& line);

// The levels of a line that is one piece of a longer paragraph, `before` and `after` it the
// paragraph's text around the line's own (either may be empty): resolved over the whole
// paragraph, then Line_Ends for the line. The line's own text is its text without the
// blanks that open and end it: a line with text after it may end with the mark that says it
// goes on, a blank and "_" (blanks may follow), which is no part of the paragraph either.
// Those blanks and the mark stand at the paragraph's level, where they are on the line.
std::vector<int> Piece_Levels(const QString& before, const QString& line, const QString& after);

// Rule L2 over the items of one line at the levels given (in reading order): from the
// highest level down to 1, every run of items at that level or higher, as they then stand,
// is reversed. `reversing(order, a, b)` is told of each run before it is reversed: the items
// order[a] to order[b] (positions from the left). Returns the items from left to right.
template <class Reversing>
std::vector<size_t> Reorder(const std::vector<int>& level, Reversing reversing)
{
    const size_t n = level.size();
    std::vector<size_t> order(n);
    int highest = 0;
    for (size_t i = 0; i < n; ++i) {
        order[i] = i;
        highest = std::max(highest, level[i]);
    }
    for (int from = highest; from >= 1; --from) {
        for (size_t a = 0; a < n;) {
            if (level[order[a]] < from) {
                ++a;
                continue;
            }
            size_t b = a;
            while (b + 1 < n && level[order[b + 1]] >= from)
                ++b;
            reversing(static_cast<const std::vector<size_t>&>(order), a, b);
            std::reverse(order.begin() + long(a), order.begin() + long(b) + 1);
            a = b + 1;
        }
    }
    return order;
}

inline std::vector<size_t> Visual_Order(const std::vector<int>& level)
{
    return Reorder(level, [](const std::vector<size_t>&, size_t, size_t) {});
}

} // namespace Bidi
