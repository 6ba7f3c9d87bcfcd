#pragma once
// The ANSI code page: the one through which Windows reads and writes the text of source
// files, project files and the program's own text files for the user's language (1252 in
// Western Europe, 950 in Taiwan, 1256 in Egypt...). Here it follows the locale's name
// (LC_ALL, then LC_CTYPE, then LANG), whether or not that locale is installed.
//
// Text stays bytes in the code page through the whole program; it becomes Unicode only to
// measure, draw or show. In the double-byte code pages (932, 936, 949, 950) a character is
// one byte or a lead byte and the byte after it, which may be any byte from 0x40 up, "\"
// and "|" among them: whatever splits text must split between characters (Char_Size).
#include <QString>
#include <string>

namespace Code_Page {
// The code page Windows uses for a locale name such as "zh_TW.UTF-8", "sr_RS@latin" or
// "C": 1252 for every language without a code page of its own.
int For_Locale(const std::string& name);
// The locale's name the program runs under: LC_ALL, then LC_CTYPE, then LANG ("C" when
// none is set).
std::string Locale_Name();

// The code page in use: at first the one of the locale (For_Locale(Locale_Name())).
int Active();
// Uses another code page (a code page this platform cannot convert falls back to 1252).
void Set_Active(int codePage);
// True for 932, 936, 949 and 950.
bool Is_Double_Byte();
// True when `b` starts a two-byte character in the active code page.
bool Is_Lead_Byte(unsigned char b);

// The length in bytes (1 or 2) of the character that starts at s[i]; 1 past the end. A lead
// byte that ends the text, or that a byte below 0x40 follows (a quote, a blank), stands
// alone, as Decode reads it.
inline size_t Char_Size(const std::string& s, size_t i)
{
    return (i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) >= 0x40 &&
            Is_Lead_Byte(static_cast<unsigned char>(s[i])))
               ? 2
               : 1;
}
// True when s[i] starts a character (i == s.size() does too). Counts from the start of the
// text: a trail byte cannot be told from a lead byte by itself.
bool Is_Char_Start(const std::string& s, size_t i);
// The start of the character that holds byte i (i itself at most s.size()).
size_t Char_Start(const std::string& s, size_t i);
// The position of the last byte of s that is one of `chars` and starts a character (npos
// when none): in a double-byte code page a "\\" may be the second byte of a character, a
// byte below 0x40 ("/", ":") never is.
size_t Find_Last_Of(const std::string& s, const char* chars);
// s with its ASCII letters in lower case, the second bytes of double-byte characters left
// as they are (a trail byte "A" is no letter).
std::string Lower_Ascii(std::string s);
// The number of characters in s.
size_t Char_Count(const std::string& s);
// The bytes of s's first `chars` characters.
size_t Bytes_Of_Chars(const std::string& s, size_t chars);

// Bytes in the code page <-> Unicode, as Windows reads and writes them. A byte the code page
// leaves undefined decodes to a character of its own, which Encode writes back as that byte:
// the C1 control of its value below 0xA0, a private-use character from 0xA0 up. A user-defined
// (EUDC) pair of the double-byte code pages decodes to its private-use character, a pair the
// code page has no character for to U+FFFD. A character with no place in the code page is
// written as its letter and combining marks where the code page has those (Windows-1258
// writes "ệ" as "ê" and a combining dot below), else as Windows' best fit (1256 writes the
// Persian yeh "ی" as the Arabic yeh 0xED, Persian digits as 0-9; fullwidth "Ａ" is "A"),
// else as '?'.
QString Decode(const std::string& bytes);
std::string Encode(const QString& text);
// True when Encode writes every character of the text as bytes of the code page (none as '?').
bool Fits(const QString& text);
// The text as it is stored: what Decode gives for its Encode.
QString As_Stored(const QString& text);
// A decoded text as it is drawn and copied: a byte the code page leaves undefined, and a
// user-defined character, is the replacement character U+FFFD.
QString Shown(QString text);
}
