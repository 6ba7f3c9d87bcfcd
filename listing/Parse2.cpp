// The word splitter: a line becomes words, each led by the blanks that stood before it.
// A code line's own indentation is dropped; a comment line, and the continuation of a
// wrapped comment, keeps its indentation; from the
// first comment word on, runs of blanks are widened for the listing.
#include "listing/Printing.h"
#include "listing/Listing_State.h"
#include "platform/ErrorReport.h"
#include "platform/VbError.h"

namespace Printing {

static size_t First_Non_Blank(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ')
        ++i;
    return i;
}

bool Is_Comment_Line(const std::string& line)
{
    size_t i = First_Non_Blank(line);
    while (i < line.size() && line[i] == '\t') { // a line read before its tabs were expanded
        ++i;
        while (i < line.size() && line[i] == ' ')
            ++i;
    }
    if (i >= line.size())
        return false;
    if (line[i] == '\'')
        return true;
    // Rem only as a whole word: Remark = 1 and RemoveItem x are code.
    if (line.compare(i, 3, "Rem") == 0) {
        size_t after = i + 3;
        return after >= line.size() || line[after] == ' ' || line[after] == '\t';
    }
    return false;
}

void Parse2(const std::string& line, std::vector<std::string>& words)
{
    Trap_Errors("Printing.Parse2", [&] {
        size_t begin = 0, end = line.size();
        bool commentLine = false;
        if (!line.empty() && line[0] == '\'') {
            // a comment in the first column: taken as it stands
        } else if (Is_Comment_Line(line) || Listing().Wrapped_Comment) {
            // A comment line, or the continuation of a wrapped comment on a replayed page,
            // keeps its indentation: the comment's column.
            commentLine = true;
        } else {
            begin = First_Non_Blank(line);
        }
        while (end > begin && line[end - 1] == ' ')
            --end;

        bool widening = false;
        bool inString = false; // an apostrophe inside a string literal begins no comment
        size_t pos = begin;
        bool first = true;
        while (pos < end) {
            size_t blanks = 0;
            while (pos < end && line[pos] == ' ') {
                ++pos;
                ++blanks;
            }
            if (pos >= end)
                break;
            size_t start = pos;
            while (pos < end && line[pos] != ' ')
                ++pos;
            if (first && !commentLine)
                blanks = 0;
            first = false;
            // A stored line was widened when it was laid out: a replay draws it as stored.
            if (!widening && !inString && line[start] == '\'' && !Listing().Replay_Mode)
                widening = true;
            for (size_t c = start; c < pos; ++c)
                if (line[c] == '"')
                    inString = !inString;
            if (widening) {
                if (blanks >= 2 && blanks <= 4)
                    blanks += 1;
                else if (blanks >= 6)
                    blanks += 2;
            }
            // The word led by its blanks, made in place.
            std::string& word = words.emplace_back(blanks + (pos - start), ' ');
            line.copy(word.data() + blanks, pos - start, start);
        }
    });
}

} // namespace Printing
