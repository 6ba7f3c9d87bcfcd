#pragma once
// String and number helpers with the semantics of the original language: positions count
// from 1, out-of-range arguments are forgiving where the original is, conversions round
// half to even. Text is bytes in the ANSI code page (Code_Page.h) in std::string; in a
// double-byte code page positions and lengths count characters, and a second byte is never
// a letter.
#include <string>
#include <cstdint>

namespace Vb {
// Mid(s, start[, length]): start counts from 1; start past the end gives "".
// start < 1 raises error 5.
std::string Mid(const std::string& s, long start, long length = -1);
std::string Left(const std::string& s, long length);   // length < 0 raises 5
std::string Right(const std::string& s, long length);  // length < 0 raises 5
// InStr([start,] s, find): 1-based position or 0; empty find returns start (when start <= Len+1).
long InStr(const std::string& s, const std::string& find);
long InStr(long start, const std::string& s, const std::string& find);
// Case-insensitive variant (vbTextCompare, ASCII letters only).
long InStrText(long start, const std::string& s, const std::string& find);
long InStrRev(const std::string& s, const std::string& find);
long Len(const std::string& s);
std::string Trim(const std::string& s);   // spaces only, as the original
std::string LTrim(const std::string& s);
std::string RTrim(const std::string& s);
std::string UCase(const std::string& s);  // ASCII letters
std::string LCase(const std::string& s);
std::string Space(long n);
std::string String(long n, char c);
std::string Replace(const std::string& s, const std::string& find, const std::string& with);
bool EqualText(const std::string& a, const std::string& b); // case-insensitive compare

// Val: leading number of a string ("12abc" -> 12, "" -> 0, " 1.5" -> 1.5), never fails.
double Val(const std::string& s);
// CInt/CLng/CSng: round half to even; raise 13 for text that is not a number, 6 on overflow.
int16_t CInt(const std::string& s);
int16_t CInt(double v);
int32_t CLng(const std::string& s);
int32_t CLng(double v);
float CSng(const std::string& s);
// Round half to even, as every conversion of a measured value in the program does.
long Round_Even(double v);
// Format(x, "0.00") with "." as decimal point whatever the locale.
std::string Format_Fixed(double v, int decimals);
// Str-like shortest decimal form with "." ("10", "8.25", "0.5", "13").
std::string Number_Text(double v);
}
