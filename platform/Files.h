#pragma once
// Files as the program sees them: source text stays Windows-1252 bytes, text files are
// written with CRLF, paths written on Windows resolve to files that exist here.
#include <string>
#include <vector>
#include <QString>

namespace Files {
// Windows-1252 bytes <-> Unicode (Qt 6 has no codec for 0x80-0x9F without ICU).
QString Decode(const std::string& bytes);
std::string Encode(const QString& text); // characters with no Windows-1252 byte become '?'

// Whole file as bytes. Raises 53 (not found), 75 (access), 76 (path not found).
std::string Read_Bytes(const std::string& path);
// Splits text into lines on CRLF, LF or a lone CR: the one rule every reader of source
// files uses, so that a line number means the same line everywhere. A final line end does
// not start an extra empty line.
std::vector<std::string> Split_Lines(const std::string& bytes);
// Writes bytes to path (create or truncate). Raises 75/76/61 on failure.
void Write_Bytes(const std::string& path, const std::string& bytes);
// Writes to a temporary file in the same folder and renames it over path.
void Write_Bytes_Atomic(const std::string& path, const std::string& bytes);

bool Exists(const std::string& path);       // a file (not a folder)
bool Folder_Exists(const std::string& path);
void Remove(const std::string& path);       // raises 53/75
void Rename(const std::string& from, const std::string& to); // raises 58 if `to` exists, 53, 75

// Resolves a path that may be written the Windows way (backslashes, a drive letter such as
// "C:", any letter case) against `base` (a folder). Returns the path of a file that exists
// here, or "" when none is found. A path written for another machine (a drive, or a
// relative path that does not exist as written) is looked for by the longest tail of it
// that exists below base, down to its bare file name in base.
std::string Resolve(const std::string& path, const std::string& base);
// The file name part of a path, either separator.
std::string File_Name(const std::string& path);
// The folder part of a path without trailing separator ("" when none).
std::string Folder_Of(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);

// The program folder: the folder of the executable, or the one set for tests.
std::string Program_Folder();
void Set_Program_Folder(const std::string& folder);
std::string Current_Folder();
// Makes a folder current. Raises 76 when it does not exist.
void Change_Folder(const std::string& folder);
// Drive of a path in the sense of the original program: "" on this platform (there are no
// drives), so drive switches never happen; kept so callers read like the design.
std::string Get_Drive_Name(const std::string& path);
}
