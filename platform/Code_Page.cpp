#include "platform/Code_Page.h"
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iconv.h>
#include <unicode/ucnv.h>
#include <vector>

namespace Code_Page {
namespace {
// Unicode code points of Windows-1252 bytes 0x80-0x9F; 0 marks the five unused bytes,
// which are kept as the C1 control of the same value so that they survive a round trip.
const char16_t Cp1252_High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

// Bytes that Windows reads otherwise than the C library's tables (which leave them
// undefined): 1255 0xCA is the Hebrew point holam haser for vav; every other byte here is one
// Windows leaves undefined and reads as a private-use character of its own, 936 0x80 the
// euro sign.
struct Windows_Byte {
    int code_page;
    unsigned char first, last;
    char16_t first_char;
};
const Windows_Byte Windows_Bytes[] = {
    {874, 0xDB, 0xDE, 0xF8C1}, {874, 0xFC, 0xFF, 0xF8C5},
    {1253, 0xAA, 0xAA, 0xF8F9}, {1253, 0xD2, 0xD2, 0xF8FA}, {1253, 0xFF, 0xFF, 0xF8FB},
    {1255, 0xCA, 0xCA, 0x05BA}, {1255, 0xD9, 0xDF, 0xF88D}, {1255, 0xFB, 0xFC, 0xF894},
    {1255, 0xFF, 0xFF, 0xF896},
    {1257, 0xA1, 0xA1, 0xF8FC}, {1257, 0xA5, 0xA5, 0xF8FD},
    {932, 0xA0, 0xA0, 0xF8F0}, {932, 0xFD, 0xFF, 0xF8F1},
    {936, 0x80, 0x80, 0x20AC}, {936, 0xFF, 0xFF, 0xF8F5},
    {949, 0xFF, 0xFF, 0xF8F7},
    {950, 0xFF, 0xFF, 0xF8F8},
};

// One code page's conversion tables.
struct Table {
    int code_page = 0;
    bool double_byte = false;
    std::array<bool, 256> lead{};
    std::array<char16_t, 256> single{};
    std::vector<char16_t> pairs;     // lead * 256 + trail; empty for a single-byte code page
    std::vector<uint16_t> encode;    // Unicode -> byte, or lead * 256 + trail; 0 for none
    // Unicode -> the byte or pair Windows writes for a character the code page has no place
    // of its own for (its best fit); 0 for none, 1 not looked up yet.
    mutable std::vector<uint16_t> best_fit;
};

Table Current;
bool Ready = false;

// The character that `bytes` are in the code page (through iconv), 0 when they are none,
// 1 when they are only the start of one.
char32_t Convert(iconv_t cd, const char* bytes, size_t n)
{
    char in[2];
    std::memcpy(in, bytes, n);
    char* inp = in;
    size_t inLeft = n;
    char32_t out[4] = {};
    char* outp = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    if (r == size_t(-1)) return errno == EINVAL ? 1 : 0;
    // 1255 and 1258 hold a letter back for a combining mark that may follow it.
    iconv(cd, nullptr, nullptr, &outp, &outLeft);
    if (inLeft != 0 || sizeof out - outLeft != sizeof(char32_t)) return 0;
    return out[0];
}

// A character with two pairs is written in the one Windows writes, which iconv's encoder
// gives too: cp932 has NEC's and IBM's copies of some symbols and kanji, and writes "≒"
// (U+2252) as 81 E0, the lowest, but "纊" (U+7E8A) as IBM's FA 5C, not NEC's ED 40. The
// lowest pair stays where iconv gives none of the character's pairs.
void Prefer_Windows_Forms(Table& t, const std::vector<char16_t>& twice)
{
    const std::string name = "CP" + std::to_string(t.code_page);
    iconv_t cd = iconv_open(name.c_str(), "UTF-32LE");
    if (cd == iconv_t(-1)) return;
    for (char16_t c : twice) {
        char32_t in = c;
        char* inp = reinterpret_cast<char*>(&in);
        size_t inLeft = sizeof in;
        unsigned char out[8] = {};
        char* outp = reinterpret_cast<char*>(out);
        size_t outLeft = sizeof out;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == size_t(-1) || sizeof out - outLeft != 2) continue;
        const int code = out[0] * 256 + out[1];
        if (t.lead[out[0]] && out[1] >= 0x40 && t.pairs[code] == c) t.encode[c] = uint16_t(code);
    }
    iconv_close(cd);
}

// True for the lead bytes of the double-byte code pages as Windows takes them: 932's
// 0x81-0x9F and 0xE0-0xFC, every byte of 0x81-0xFE in the others (the user-defined
// characters' lead bytes among them).
bool Windows_Lead(int codePage, int b)
{
    if (codePage == 932) return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    return b >= 0x81 && b <= 0xFE;
}

// The character of a pair in Windows' own table of the code page (ICU's windows-NNN
// converter), 0 for none: the user-defined characters (EUDC) are private-use characters.
char16_t Windows_Pair(UConverter* cnv, int lead, int trail)
{
    if (cnv == nullptr) return 0;
    const char pair[2] = {char(lead), char(trail)};
    UChar out[4];
    UErrorCode e = U_ZERO_ERROR;
    ucnv_resetToUnicode(cnv);
    const int32_t n = ucnv_toUChars(cnv, out, 4, pair, 2, &e);
    if (U_FAILURE(e) || n != 1 || out[0] == 0xFFFD || out[0] < 0x80 || (out[0] >= 0xD800 && out[0] <= 0xDFFF))
        return 0;
    return out[0];
}

bool Build(int codePage, Table& t)
{
    t = Table();
    t.code_page = codePage;
    for (int b = 0; b < 0x80; ++b) t.single[b] = char16_t(b);
    if (codePage == 1252) {
        for (int b = 0x80; b < 0x100; ++b) {
            const char16_t high = b <= 0x9F ? Cp1252_High[b - 0x80] : 0;
            t.single[b] = high != 0 ? high : char16_t(b);
        }
    } else {
        const std::string name = "CP" + std::to_string(codePage);
        iconv_t cd = iconv_open("UTF-32LE", name.c_str());
        if (cd == iconv_t(-1)) return false;
        t.double_byte = codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
        for (int b = 0x80; b < 0x100; ++b) {
            const char byte = char(b);
            const char32_t c = Convert(cd, &byte, 1);
            if (t.double_byte && Windows_Lead(codePage, b)) {
                t.lead[b] = true;
                t.single[b] = 0xFFFD;
            } else if (c > 1 && c < 0x10000) {
                t.single[b] = char16_t(c);
            } else {
                // Undefined: a private-use character of its own from 0xA0 up, so that it
                // never reads as a letter; the C1 control of the same value below.
                t.single[b] = b >= 0xA0 ? char16_t(0xF700 + b) : char16_t(b);
                for (const Windows_Byte& w : Windows_Bytes)
                    if (w.code_page == codePage && b >= w.first && b <= w.last)
                        t.single[b] = char16_t(w.first_char + (b - w.first));
            }
        }
        if (t.double_byte) {
            const std::string windowsName = "windows-" + std::to_string(codePage);
            UErrorCode e = U_ZERO_ERROR;
            UConverter* windows = ucnv_open(windowsName.c_str(), &e);
            if (U_FAILURE(e)) windows = nullptr;
            t.pairs.assign(0x10000, 0xFFFD);
            for (int l = 0x81; l < 0x100; ++l) {
                if (!t.lead[l]) continue;
                for (int tr = 0x40; tr < 0x100; ++tr) {
                    const char pair[2] = {char(l), char(tr)};
                    const char32_t c = Convert(cd, pair, 2);
                    if (c > 1 && c < 0x10000 && !(c >= 0xD800 && c <= 0xDFFF)) t.pairs[l * 256 + tr] = char16_t(c);
                    else if (const char16_t w = Windows_Pair(windows, l, tr)) t.pairs[l * 256 + tr] = w;
                }
            }
            if (windows != nullptr) ucnv_close(windows);
        }
        iconv_close(cd);
    }
    t.encode.assign(0x10000, 0);
    for (int b = 0xFF; b >= 0x80; --b)
        if (!t.lead[b]) t.encode[t.single[b]] = uint16_t(b);
    if (t.double_byte) {
        std::vector<char16_t> twice;   // characters with more than one pair
        for (int code = 0xFFFF; code >= 0x8140; --code) {
            if (!t.lead[code >> 8] || (code & 0xFF) < 0x40 || t.pairs[code] == 0xFFFD) continue;
            uint16_t& place = t.encode[t.pairs[code]];
            if (place > 0xFF) twice.push_back(t.pairs[code]);
            place = uint16_t(code);
        }
        if (!twice.empty()) Prefer_Windows_Forms(t, twice);
    }
    for (int b = 0; b < 0x80; ++b) t.encode[b] = uint16_t(b);
    t.best_fit.assign(0x10000, 1);
    return true;
}

const Table& Tables()
{
    if (!Ready) Set_Active(For_Locale(Locale_Name()));
    return Current;
}

bool Starts_With(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}
}

int For_Locale(const std::string& name)
{
    // language[_territory][.codeset][@modifier]
    const size_t langEnd = name.find_first_of("_.@");
    const std::string lang = name.substr(0, langEnd);
    std::string territory;
    if (langEnd != std::string::npos && name[langEnd] == '_') {
        const size_t end = name.find_first_of(".@", langEnd + 1);
        territory = name.substr(langEnd + 1, end == std::string::npos ? std::string::npos : end - langEnd - 1);
    }
    const size_t at = name.find('@');
    const std::string modifier = at == std::string::npos ? std::string() : name.substr(at + 1);
    const bool latin = Starts_With(modifier, "latin");
    const bool cyrillic = Starts_With(modifier, "cyrillic");

    const auto one_of = [&lang](std::initializer_list<const char*> langs) {
        for (const char* l : langs)
            if (lang == l) return true;
        return false;
    };

    if (lang == "ja") return 932;
    if (lang == "zh") return (territory == "TW" || territory == "HK" || territory == "MO") ? 950 : 936;
    if (lang == "ko") return 949;
    // Serbian and Bosnian are written in both alphabets; glibc's sr_RS is Cyrillic, its
    // sr_ME and bs_BA Latin.
    if (lang == "sr") return latin || (territory == "ME" && !cyrillic) ? 1250 : 1251;
    if (lang == "bs") return cyrillic ? 1251 : 1250;
    if (one_of({"cs", "hu", "pl", "ro", "hr", "sk", "sl", "sq", "tk"})) return 1250;
    if (one_of({"ru", "uk", "be", "bg", "mk", "kk", "ky", "tt", "mn", "tg", "ba", "sah"})) return 1251;
    if (lang == "el") return 1253;
    if (lang == "tr") return 1254;
    if (lang == "az" || lang == "uz") return cyrillic ? 1251 : 1254;
    if (one_of({"he", "iw", "yi", "ji"})) return 1255;
    if (one_of({"ar", "fa", "ur", "ps", "ug", "ckb"})) return 1256;
    if (lang == "sd") return Starts_With(modifier, "devanagari") ? 1252 : 1256;
    if (one_of({"et", "lv", "lt"})) return 1257;
    if (lang == "vi") return 1258;
    if (lang == "th") return 874;
    return 1252;
}

std::string Locale_Name()
{
    for (const char* var : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* v = std::getenv(var);
        if (v != nullptr && *v != '\0') return v;
    }
    return "C";
}

int Active()
{
    return Tables().code_page;
}

void Set_Active(int codePage)
{
    if (Ready && Current.code_page == codePage) return;
    if (!Build(codePage, Current)) Build(1252, Current);
    Ready = true;
}

bool Is_Double_Byte()
{
    return Tables().double_byte;
}

bool Is_Lead_Byte(unsigned char b)
{
    return b >= 0x81 && Tables().lead[b];
}

bool Is_Char_Start(const std::string& s, size_t i)
{
    if (i == 0 || i >= s.size() || !Tables().double_byte) return true;
    // A byte below 0x40 is never the second byte of a character.
    if (static_cast<unsigned char>(s[i]) < 0x40) return true;
    // A byte that is no lead byte always ends a character; the lead bytes after it pair up.
    size_t run = 0;
    size_t j = i;
    while (j > 0 && Current.lead[static_cast<unsigned char>(s[j - 1])]) {
        ++run;
        --j;
    }
    return run % 2 == 0;
}

size_t Char_Start(const std::string& s, size_t i)
{
    if (i > s.size()) i = s.size();
    return Is_Char_Start(s, i) ? i : i - 1;
}

size_t Find_Last_Of(const std::string& s, const char* chars)
{
    size_t at = s.find_last_of(chars);
    while (at != std::string::npos && !Is_Char_Start(s, at))
        at = at == 0 ? std::string::npos : s.find_last_of(chars, at - 1);
    return at;
}

std::string Lower_Ascii(std::string s)
{
    const bool pairs = Tables().double_byte;
    for (size_t i = 0; i < s.size(); i += pairs ? Char_Size(s, i) : 1) {
        char& c = s[i];
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    }
    return s;
}

size_t Char_Count(const std::string& s)
{
    if (!Tables().double_byte) return s.size();
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += Char_Size(s, i)) ++n;
    return n;
}

size_t Bytes_Of_Chars(const std::string& s, size_t chars)
{
    if (!Tables().double_byte) return std::min(chars, s.size());
    size_t i = 0;
    for (size_t n = 0; n < chars && i < s.size(); ++n) i += Char_Size(s, i);
    return std::min(i, s.size());
}

QString Decode(const std::string& bytes)
{
    const Table& t = Tables();
    QString out;
    out.resize(qsizetype(bytes.size()));
    QChar* o = out.data();
    qsizetype n = 0;
    const size_t size = bytes.size();
    for (size_t i = 0; i < size; ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b < 0x80) {
            o[n++] = QChar(char16_t(b));
        } else if (t.lead[b] && i + 1 < size && static_cast<unsigned char>(bytes[i + 1]) >= 0x40) {
            o[n++] = QChar(t.pairs[b * 256 + static_cast<unsigned char>(bytes[i + 1])]);
            ++i;
        } else {
            o[n++] = QChar(t.single[b]);
        }
    }
    out.truncate(n);
    return out;
}

QString Shown(QString text)
{
    for (QChar& c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x80 && u <= 0x9F) || (u >= 0xE000 && u <= 0xF8FF)) c = QChar(0xFFFD);
    }
    return text;
}

namespace {
// The bytes of one character, "" when the code page has no place for it.
std::string Bytes_Of(const Table& t, char16_t c)
{
    if (c < 0x80) return std::string(1, char(c));
    const uint16_t code = t.encode[c];
    if (code == 0) return std::string();
    if (code > 0xFF) return std::string{char(code >> 8), char(code & 0xFF)};
    return std::string(1, char(code));
}

// A character the code page has no place for, written as its letter and marks where the code
// page has places for them: Windows-1258 writes "ệ" as "ê" and a combining dot below, "ẽ"
// as "e" and a combining tilde. "" when it cannot be written so.
std::string Decomposed(const Table& t, QChar c)
{
    if (c.isSurrogate()) return std::string();
    const QString parts = QString(c).normalized(QString::NormalizationForm_D);
    if (parts.size() < 2) return std::string();
    // The letter composed with one of its marks, the other marks after it; else each alone.
    for (qsizetype with = 1; with <= parts.size(); ++with) {
        const QString first = with < parts.size()
                                  ? (QString(parts[0]) + parts[with]).normalized(QString::NormalizationForm_C)
                                  : QString(parts[0]);
        if (first.size() != 1) continue;
        std::string out = Bytes_Of(t, first[0].unicode());
        for (qsizetype k = 1; k < parts.size() && !out.empty(); ++k) {
            if (k == with) continue;
            const std::string mark = Bytes_Of(t, parts[k].unicode());
            out = mark.empty() ? std::string() : out + mark;
        }
        if (!out.empty()) return out;
    }
    return std::string();
}

// True when the byte or pair `code` reads as a character of the code page's own: no byte
// it leaves undefined, no user-defined character.
bool Real_Character(const Table& t, uint16_t code)
{
    char16_t c;
    if (code > 0xFF) {
        if (!t.lead[code >> 8] || (code & 0xFF) < 0x40) return false;
        c = t.pairs[code];
    } else {
        if (t.lead[code]) return false;
        c = t.single[code];
    }
    return c != 0xFFFD && !(c >= 0x80 && c <= 0x9F) && !(c >= 0xE000 && c <= 0xF8FF);
}

// The byte or pair the converter of Windows' code page (ICU's windows-NNNN with its fallback
// mappings) writes for c, 0 for none: 1256 writes the Persian yeh U+06CC as the Arabic yeh
// 0xED and the Arabic-Indic and Persian digits as 0-9; every code page writes the fullwidth
// forms as their ASCII letters.
uint16_t Fallback_Of(const Table& t, char16_t c)
{
    const std::string name = "windows-" + std::to_string(t.code_page);
    UErrorCode e = U_ZERO_ERROR;
    UConverter* cnv = ucnv_open(name.c_str(), &e);
    if (U_FAILURE(e)) return 0;
    ucnv_setFallback(cnv, true);
    ucnv_setFromUCallBack(cnv, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &e);
    const UChar in[1] = {c};
    unsigned char out[4] = {};
    const int32_t n = ucnv_fromUChars(cnv, reinterpret_cast<char*>(out), 4, in, 1, &e);
    ucnv_close(cnv);
    if (U_FAILURE(e) || n < 1 || n > 2) return 0;
    const uint16_t code = n == 2 ? uint16_t(out[0] * 256 + out[1]) : out[0];
    if (code == 0 || code == 0x1A || code == '?' || !Real_Character(t, code)) return 0;
    return code;
}

// The byte or pair Windows writes for a character the code page has no place for (its best
// fit), 0 when none fits: the converter's fallback, else the one letter of the character's
// compatibility decomposition without its marks ("ă" as "a" in 1252, the superscript "²" as
// "2" in 1251).
uint16_t Best_Fit(const Table& t, char16_t c)
{
    if (c < 0x80 || QChar::isSurrogate(c) || c == 0xFFFD) return 0;
    uint16_t& fit = t.best_fit[c];
    if (fit != 1) return fit;
    fit = Fallback_Of(t, c);
    if (fit == 0) {
        QString letters = QString(QChar(c)).normalized(QString::NormalizationForm_KD);
        letters.removeIf([](QChar k) { return k.isMark(); });
        if (letters.size() == 1 && letters[0] != QChar(c)) {
            const char16_t l = letters[0].unicode();
            const uint16_t code = l < 0x80 ? l : t.encode[l];
            fit = code != 0 && Real_Character(t, code) ? code : Fallback_Of(t, l);
        }
    }
    return fit;
}

// Encode for a text that holds a character the code page has no place for: the text in
// composed form, each character the code page lacks written decomposed where it can be, else
// as Windows' best fit, else as '?' (and `fits` false).
std::string Encode_Composed(const Table& t, const QString& text, bool& fits)
{
    std::string out;
    out.reserve(size_t(text.size()));
    fits = true;
    for (QChar c : text.normalized(QString::NormalizationForm_C)) {
        std::string bytes = Bytes_Of(t, c.unicode());
        if (bytes.empty()) bytes = Decomposed(t, c);
        if (bytes.empty()) {
            if (const uint16_t code = Best_Fit(t, c.unicode())) {
                bytes = code > 0xFF ? std::string{char(code >> 8), char(code & 0xFF)} : std::string(1, char(code));
            }
        }
        if (bytes.empty()) fits = false;
        out += bytes.empty() ? std::string("?") : bytes;
    }
    return out;
}

// Encode, telling in `fits` whether every character had bytes.
std::string Encode_Checked(const QString& text, bool& fits)
{
    const Table& t = Tables();
    fits = true;
    std::string out;
    out.reserve(size_t(text.size()));
    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c < 0x80) {
            out += char(c);
            continue;
        }
        const uint16_t code = t.encode[c];
        if (code == 0) {
            return Encode_Composed(t, text, fits);
        } else if (code > 0xFF) {
            out += char(code >> 8);
            out += char(code & 0xFF);
        } else {
            out += char(code);
        }
    }
    return out;
}
}

std::string Encode(const QString& text)
{
    bool fits;
    return Encode_Checked(text, fits);
}

bool Fits(const QString& text)
{
    bool fits;
    Encode_Checked(text, fits);
    return fits;
}

QString As_Stored(const QString& text)
{
    return Decode(Encode(text));
}
}
