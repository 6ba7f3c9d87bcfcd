#pragma once
// Where a printed line may end inside a word of the active code page, a text without blanks.
//
// Never inside a character cluster: a letter keeps its combining marks (Vietnamese tone
// marks written after their letter in 1258, Hebrew points, Arabic vowel marks), a Thai
// consonant its vowels and tone marks, the vowel written before it (เ แ โ ใ ไ) included,
// and the following vowels ะ า ำ ๅ and the marks ๆ ฯ stay at the end of what comes before
// them. Thai is written without blanks between its words: a run of Thai may also end
// between two of its words, as ICU's line breaking finds them with its dictionary. Text in
// other scripts has no such places: it is broken by the word placement's own rules.
#include <string>
#include <vector>

namespace Text_Breaks {
// For each byte offset of `bytes`, 0 to its size: a line may end there without cutting a
// character or a cluster. Empty when it may end after any byte (text of ASCII characters
// only, or of single-byte characters none of which joins the one before it).
std::vector<bool> Cluster_Ends(const std::string& bytes);
// For each byte offset of `bytes`, 0 to its size: a word of a run of Thai ends there and
// another begins (never at either end of the text, nor after a blank). Empty when there is
// no such place.
std::vector<bool> Word_Ends(const std::string& bytes);
}
