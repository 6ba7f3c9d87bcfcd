#include "platform/Text_Breaks.h"
#include "platform/Code_Page.h"
#include <QChar>
#include <unicode/brkiter.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>
#include <memory>

namespace Text_Breaks {
namespace {

bool Is_Thai(char16_t c) { return c >= 0x0E01 && c <= 0x0E5B; }

// A Thai vowel written before the consonant it is read after: it begins its cluster.
bool Leads(char16_t c) { return c >= 0x0E40 && c <= 0x0E44; }

// Thai vowels and marks that follow their syllable without being combining marks (those
// join it anyway): SARA A, SARA AA, SARA AM, LAKKHANGYAO, MAI YAMOK and PAIYANNOI.
bool Follows(char16_t c)
{
    return c == 0x0E30 || c == 0x0E32 || c == 0x0E33 || c == 0x0E45 || c == 0x0E46 || c == 0x0E2F;
}

// The text decoded, one UTF-16 unit per character of the code page, with the byte offset at
// which each character starts (and the text's size after the last).
struct Decoded {
    icu::UnicodeString text;
    std::vector<size_t> at;
};

Decoded Decode(const std::string& bytes)
{
    Decoded d;
    const bool twoBytes = Code_Page::Is_Double_Byte();
    for (size_t i = 0; i < bytes.size(); i += twoBytes ? Code_Page::Char_Size(bytes, i) : 1)
        d.at.push_back(i);
    d.at.push_back(bytes.size());
    const QString text = Code_Page::Decode(bytes);
    d.text = icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
    return d;
}

bool All_Ascii(const std::string& bytes)
{
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The iterators are made once for each thread that breaks text: their rules and, for lines,
// the Thai dictionary take a while to load.
icu::BreakIterator* Iterator(bool lines)
{
    thread_local std::unique_ptr<icu::BreakIterator> clusters, words;
    std::unique_ptr<icu::BreakIterator>& it = lines ? words : clusters;
    if (!it) {
        UErrorCode status = U_ZERO_ERROR;
        it.reset(lines ? icu::BreakIterator::createLineInstance(icu::Locale("th"), status)
                       : icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
        if (U_FAILURE(status))
            it.reset();
    }
    return it.get();
}

// For each character offset, 0 to the text's length: a cluster ends there.
std::vector<bool> Clusters(const icu::UnicodeString& text)
{
    const int32_t n = text.length();
    std::vector<bool> ends(size_t(n) + 1, false);
    if (icu::BreakIterator* it = Iterator(false)) {
        it->setText(text);
        for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next())
            ends[size_t(p)] = true;
    } else {
        ends.assign(size_t(n) + 1, true);
    }
    for (int32_t k = 1; k < n; ++k)
        if (Leads(text[k - 1]) || Follows(text[k]))
            ends[size_t(k)] = false;
    ends[0] = ends[size_t(n)] = true;
    return ends;
}

// A character that may join the one before or after it in a cluster: a combining or
// spacing mark, a format character (joiners), a modifier letter (the half-width voiced sound
// marks), Thai, a Hangul jamo or half of a surrogate pair. Text without any such character
// is one cluster per character, and needs no iterator.
bool May_Join(const icu::UnicodeString& text)
{
    for (int32_t k = 0; k < text.length(); ++k) {
        const char16_t c = text[k];
        if (c < 0x0300)
            continue;
        if (Is_Thai(c) || (c >= 0x1100 && c <= 0x11FF) || (c >= 0xA960 && c <= 0xA97F) ||
            (c >= 0xD7B0 && c <= 0xDFFF))
            return true;
        switch (QChar::category(c)) {
        case QChar::Mark_NonSpacing:
        case QChar::Mark_SpacingCombining:
        case QChar::Mark_Enclosing:
        case QChar::Other_Format:
        case QChar::Letter_Modifier:
            return true;
        default:
            break;
        }
    }
    return false;
}

} // namespace

std::vector<bool> Cluster_Ends(const std::string& bytes)
{
    if (All_Ascii(bytes))
        return {};
    const Decoded d = Decode(bytes);
    if (!May_Join(d.text)) {
        // Each character a cluster: the places where characters start, where they take more
        // than one byte.
        if (!Code_Page::Is_Double_Byte())
            return {};
        std::vector<bool> out(bytes.size() + 1, false);
        for (size_t at : d.at)
            out[at] = true;
        return out;
    }
    const std::vector<bool> ends = Clusters(d.text);
    bool joined = Code_Page::Is_Double_Byte();
    for (size_t k = 1; !joined && k + 1 < ends.size(); ++k)
        joined = !ends[k];
    if (!joined)
        return {};
    std::vector<bool> out(bytes.size() + 1, false);
    for (size_t k = 0; k < ends.size() && k < d.at.size(); ++k)
        out[d.at[k]] = ends[k];
    return out;
}

std::vector<bool> Word_Ends(const std::string& bytes)
{
    if (All_Ascii(bytes))
        return {};
    const Decoded d = Decode(bytes);
    const int32_t n = d.text.length();
    bool thai = false;
    for (int32_t k = 0; k < n && !thai; ++k)
        thai = Is_Thai(d.text[k]);
    icu::BreakIterator* it = thai ? Iterator(true) : nullptr;
    if (!it)
        return {};
    const std::vector<bool> clusters = Clusters(d.text);
    std::vector<bool> out;
    it->setText(d.text);
    for (int32_t p = it->first(); p != icu::BreakIterator::DONE; p = it->next()) {
        if (p <= 0 || p >= n || size_t(p) >= d.at.size() || !clusters[size_t(p)])
            continue;
        const char16_t before = d.text[p - 1], after = d.text[p];
        if (before == ' ' || !(Is_Thai(before) || Is_Thai(after)))
            continue;
        if (out.empty())
            out.assign(bytes.size() + 1, false);
        out[d.at[size_t(p)]] = true;
    }
    return out;
}

} // namespace Text_Breaks
