#include "platform/VbStrings.h"
#include "platform/VbError.h"
#include "platform/Code_Page.h"
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>

namespace Vb {
namespace {
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }
bool Is_Blank(char c) { return c == ' ' || c == '\t'; }
bool Is_Digit(char c) { return c >= '0' && c <= '9'; }
bool Is_Hex_Digit(char c) { return Is_Digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// A decimal number read with "." as its point, whatever the locale the program runs under
// (the C library's strtod reads the locale's decimal comma once the application has set
// the user's locale): strtod in the C library's "C" locale.
double Decimal_Of(const std::string& text)
{
    static const locale_t c_numbers = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return strtod_l(text.c_str(), nullptr, c_numbers);
}

// In a double-byte code page positions and lengths count characters, as the original's
// string functions count them there, and a trail byte is never taken for a letter nor
// matched on its own. In a single-byte code page a character is a byte.
bool Double_Byte() { return Code_Page::Is_Double_Byte(); }

// The byte offset of character `chars` (0-based) of s, s.size() past its end.
size_t Offset_Of(const std::string& s, size_t chars) { return Code_Page::Bytes_Of_Chars(s, chars); }

// The first match of find in s at a character start, from byte `from` (a character start).
size_t Find_Whole(const std::string& s, const std::string& find, size_t from)
{
    for (size_t i = from; i + find.size() <= s.size(); i += Code_Page::Char_Size(s, i))
        if (s.compare(i, find.size(), find) == 0) return i;
    return std::string::npos;
}

// A letter's case changed, trail bytes left as they are.
template <class Change>
std::string Change_Case(const std::string& s, Change change)
{
    std::string r = s;
    if (!Double_Byte()) {
        for (char& c : r) c = change(c);
        return r;
    }
    for (size_t i = 0; i < r.size(); i += Code_Page::Char_Size(r, i)) r[i] = change(r[i]);
    return r;
}

// Parses a whole string as a number the way the conversions accept it: blanks around,
// optional sign, digits with an optional "." part and exponent, or &H / &O prefixes.
bool Parse_Number(const std::string& s, double& out)
{
    size_t i = 0, n = s.size();
    while (i < n && Is_Blank(s[i])) ++i;
    size_t end = n;
    while (end > i && Is_Blank(s[end - 1])) --end;
    if (i >= end) return false;
    std::string t = s.substr(i, end - i);
    if (t.size() > 2 && t[0] == '&' && (t[1] == 'H' || t[1] == 'h' || t[1] == 'O' || t[1] == 'o')) {
        int base = (t[1] == 'H' || t[1] == 'h') ? 16 : 8;
        long long v = 0;
        for (size_t k = 2; k < t.size(); ++k) {
            char c = t[k];
            int d;
            if (c >= '0' && c <= '9') d = c - '0';
            else if (base == 16 && c >= 'a' && c <= 'f') d = c - 'a' + 10;
            else if (base == 16 && c >= 'A' && c <= 'F') d = c - 'A' + 10;
            else return false;
            if (d >= base) return false;
            v = v * base + d;
            if (v > 0xFFFFFFFFLL) return false;
        }
        out = double(v);
        return true;
    }
    size_t k = 0;
    if (t[k] == '+' || t[k] == '-') ++k;
    bool digits = false;
    while (k < t.size() && Is_Digit(t[k])) { ++k; digits = true; }
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && Is_Digit(t[k])) { ++k; digits = true; }
    }
    if (!digits) return false;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E')) {
        size_t e = k + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        bool ed = false;
        while (e < t.size() && Is_Digit(t[e])) { ++e; ed = true; }
        if (!ed) return false;
        k = e;
    }
    if (k != t.size()) return false;
    out = Decimal_Of(t);
    return std::isfinite(out);
}
}

std::string Mid(const std::string& s, long start, long length)
{
    if (start < 1) Raise(Err::Invalid_Procedure_Call);
    if (length < -1) Raise(Err::Invalid_Procedure_Call);
    if (Double_Byte()) {
        const size_t from = Offset_Of(s, size_t(start - 1));
        if (from >= s.size()) return std::string();
        if (length == -1) return s.substr(from);
        const std::string rest = s.substr(from);
        return rest.substr(0, Offset_Of(rest, size_t(length)));
    }
    size_t from = size_t(start - 1);
    if (from >= s.size()) return std::string();
    if (length == -1) return s.substr(from);
    return s.substr(from, size_t(length));
}

std::string Left(const std::string& s, long length)
{
    if (length < 0) Raise(Err::Invalid_Procedure_Call);
    if (Double_Byte()) return s.substr(0, Offset_Of(s, size_t(length)));
    return s.substr(0, std::min(size_t(length), s.size()));
}

std::string Right(const std::string& s, long length)
{
    if (length < 0) Raise(Err::Invalid_Procedure_Call);
    if (Double_Byte()) {
        const size_t count = Code_Page::Char_Count(s);
        return s.substr(Offset_Of(s, count - std::min(size_t(length), count)));
    }
    size_t n = std::min(size_t(length), s.size());
    return s.substr(s.size() - n);
}

long InStr(const std::string& s, const std::string& find)
{
    return InStr(1, s, find);
}

long InStr(long start, const std::string& s, const std::string& find)
{
    if (start < 1) Raise(Err::Invalid_Procedure_Call);
    if (Double_Byte()) {
        const size_t count = Code_Page::Char_Count(s);
        if (size_t(start) > count + 1) return 0;
        if (find.empty()) return start;
        const size_t p = Find_Whole(s, find, Offset_Of(s, size_t(start - 1)));
        return p == std::string::npos ? 0 : long(Code_Page::Char_Count(s.substr(0, p)) + 1);
    }
    if (size_t(start) > s.size() + 1) return 0;
    if (find.empty()) return start;
    size_t p = s.find(find, size_t(start - 1));
    return p == std::string::npos ? 0 : long(p + 1);
}

long InStrText(long start, const std::string& s, const std::string& find)
{
    return InStr(start, LCase(s), LCase(find));
}

long InStrRev(const std::string& s, const std::string& find)
{
    if (Double_Byte()) {
        if (find.empty()) return long(Code_Page::Char_Count(s));
        long last = 0;
        for (size_t i = 0, n = 1; i + find.size() <= s.size(); i += Code_Page::Char_Size(s, i), ++n)
            if (s.compare(i, find.size(), find) == 0) last = long(n);
        return last;
    }
    if (find.empty()) return long(s.size());
    size_t p = s.rfind(find);
    return p == std::string::npos ? 0 : long(p + 1);
}

long Len(const std::string& s) { return long(Double_Byte() ? Code_Page::Char_Count(s) : s.size()); }

std::string LTrim(const std::string& s)
{
    size_t i = 0;
    while (i < s.size() && s[i] == ' ') ++i;
    return s.substr(i);
}

std::string RTrim(const std::string& s)
{
    size_t n = s.size();
    while (n > 0 && s[n - 1] == ' ') --n;
    return s.substr(0, n);
}

std::string Trim(const std::string& s) { return LTrim(RTrim(s)); }

std::string UCase(const std::string& s)
{
    return Change_Case(s, Upper);
}

std::string LCase(const std::string& s)
{
    return Change_Case(s, Lower);
}

std::string Space(long n)
{
    if (n < 0) Raise(Err::Invalid_Procedure_Call);
    return std::string(size_t(n), ' ');
}

std::string String(long n, char c)
{
    if (n < 0) Raise(Err::Invalid_Procedure_Call);
    return std::string(size_t(n), c);
}

std::string Replace(const std::string& s, const std::string& find, const std::string& with)
{
    if (find.empty()) return s;
    std::string r;
    size_t pos = 0;
    while (true) {
        size_t p = Double_Byte() ? Find_Whole(s, find, pos) : s.find(find, pos);
        if (p == std::string::npos) break;
        r.append(s, pos, p - pos);
        r += with;
        pos = p + find.size();
    }
    r.append(s, pos, std::string::npos);
    return r;
}

bool EqualText(const std::string& a, const std::string& b)
{
    if (a.size() != b.size()) return false;
    if (Double_Byte()) return LCase(a) == LCase(b);
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

double Val(const std::string& s)
{
    // Val skips blanks anywhere, then reads the longest leading number.
    std::string t;
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r') t += c;
    if (t.size() > 2 && t[0] == '&') {
        double v;
        size_t k = 2;
        while (k < t.size() && Is_Hex_Digit(t[k])) ++k;
        if (Parse_Number(t.substr(0, k), v)) return v;
        return 0;
    }
    size_t k = 0;
    if (k < t.size() && (t[k] == '+' || t[k] == '-')) ++k;
    size_t digitsStart = k;
    while (k < t.size() && Is_Digit(t[k])) ++k;
    if (k < t.size() && t[k] == '.') {
        ++k;
        while (k < t.size() && Is_Digit(t[k])) ++k;
    }
    if (k == digitsStart || (k == digitsStart + 1 && t[digitsStart] == '.')) return 0;
    size_t mantissaEnd = k;
    if (k < t.size() && (t[k] == 'e' || t[k] == 'E' || t[k] == 'd' || t[k] == 'D')) {
        size_t e = k + 1;
        if (e < t.size() && (t[e] == '+' || t[e] == '-')) ++e;
        size_t ed = e;
        while (e < t.size() && Is_Digit(t[e])) ++e;
        if (e > ed) {
            std::string m = t.substr(0, mantissaEnd) + "e" + t.substr(k + 1, e - k - 1);
            double v = Decimal_Of(m);
            return std::isfinite(v) ? v : 0;
        }
    }
    return Decimal_Of(t.substr(0, mantissaEnd));
}

long Round_Even(double v)
{
    if (!std::isfinite(v)) Raise(Err::Overflow);
    double r = std::nearbyint(v); // default rounding mode: to nearest, ties to even
    // A value halfway between two whole numbers goes to the even one, whatever the mode.
    if (std::fabs(v - r) == 0.5) {
        double f = std::floor(v);
        if (v - f == 0.5) r = (std::fmod(f, 2.0) == 0) ? f : f + 1;
    }
    if (r > double(std::numeric_limits<long>::max()) || r < double(std::numeric_limits<long>::min()))
        Raise(Err::Overflow);
    return long(r);
}

int16_t CInt(double v)
{
    if (!std::isfinite(v) || v >= 32767.5 || v < -32768.5) Raise(Err::Overflow);
    long r = Round_Even(v);
    if (r > 32767 || r < -32768) Raise(Err::Overflow);
    return int16_t(r);
}

int16_t CInt(const std::string& s)
{
    double v;
    if (!Parse_Number(s, v)) Raise(Err::Type_Mismatch);
    return CInt(v);
}

int32_t CLng(double v)
{
    if (!std::isfinite(v) || v >= 2147483647.5 || v < -2147483648.5) Raise(Err::Overflow);
    long r = Round_Even(v);
    if (r > 2147483647L || r < -2147483648L) Raise(Err::Overflow);
    return int32_t(r);
}

int32_t CLng(const std::string& s)
{
    double v;
    if (!Parse_Number(s, v)) Raise(Err::Type_Mismatch);
    return CLng(v);
}

float CSng(const std::string& s)
{
    double v;
    if (!Parse_Number(s, v)) Raise(Err::Type_Mismatch);
    if (std::fabs(v) > double(std::numeric_limits<float>::max())) Raise(Err::Overflow);
    return float(v);
}

std::string Format_Fixed(double v, int decimals)
{
    if (decimals < 0) decimals = 0;
    // Round half away from zero on the decimal value, as Format does, and never print "-0.00".
    double scale = std::pow(10.0, decimals);
    double scaled = v * scale;
    double rounded = std::round(scaled + (scaled >= 0 ? 1e-9 : -1e-9));
    if (rounded == 0) rounded = 0;
    // The point is "." in every locale: these texts go into files and are read back.
    char buf[400];
    const auto written = std::to_chars(buf, buf + sizeof buf, rounded / scale, std::chars_format::fixed, decimals);
    if (written.ec != std::errc()) Raise(Err::Overflow);
    std::string r(buf, written.ptr);
    if (r.size() > 1 && r[0] == '-') {
        bool allZero = true;
        for (char c : r.substr(1))
            if (c != '0' && c != '.') allZero = false;
        if (allZero) r.erase(0, 1);
    }
    return r;
}

std::string Number_Text(double v)
{
    if (v == 0) return "0";
    // Single-like precision: up to 7 significant digits, no trailing zeros, "." in every locale.
    char buf[64];
    const auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 7);
    if (written.ec != std::errc()) Raise(Err::Overflow);
    std::string r(buf, written.ptr);
    if (r.find('e') == std::string::npos && r.find('.') != std::string::npos) {
        while (!r.empty() && r.back() == '0') r.pop_back();
        if (!r.empty() && r.back() == '.') r.pop_back();
    }
    return r;
}
}
