#pragma once
// Files as the program sees them: source text stays bytes in the ANSI code page, text files are
// written with CRLF, paths written on Windows resolve to files that exist here.
#include <string>
#include <vector>
#include <QString>

namespace Files {
// Bytes in the ANSI code page (Code_Page.h) <-> Unicode.
QString Decode(const std::string& bytes);
// As Code_Page::Encode: a character the code page lacks is written decomposed, else as '?'.
std::string Encode(const QString& text);
// A file name or path as the disk spells it, for the screen and the page, each part of it
// read on its own: in UTF-8 when its bytes form UTF-8, else in the ANSI code page (a name
// written on Windows and copied as it was). A part whose code-page bytes happen to form
// UTF-8 ("PÓŁNOC" in Windows-1250 is 50 D3 A3 4E 4F 43) reads in the code page once Resolve
// found it as a project writes it. Control characters show as '?'.
QString Decode_Name(const std::string& bytes);
// Decode_Name as bytes in the ANSI code page, the program's own texts: characters the code
// page lacks become '?'.
std::string Name_Text(const std::string& bytes);
// A path as text in the ANSI code page, to be written to the program's own files: the path
// as Name_Text spells it when every character of it has a place in the code page (On_Disk
// finds it again), else its bytes as they are.
std::string Path_Text(const std::string& path);
// The path of the file or folder that `path` names here: the path itself when it exists,
// else the path whose parts match it as Resolve matches them (any case of ASCII letters,
// the UTF-8 spelling of a name in the code page); the path itself when none does.
std::string On_Disk(const std::string& path);
// True when a name or path cannot name a file here: it holds a control character (a NUL
// would cut it short, naming another file), or it or one of its parts is longer than the
// file system allows.
bool Unusable_Name(const std::string& path);

// Opens a file to read or rewrite, but only a regular file or a link to one: a device, a
// FIFO, a socket or a folder raises 75 at once (nothing is opened that could block or never
// end). `flags` are open(2) flags without O_CREAT; the descriptor is close-on-exec and
// blocking. Raises 53, 75 or 76 like Read_Bytes.
int Open_Regular(const std::string& path, int flags);
// Whole file as bytes. Raises 53 (not found), 75 (access, or not a regular file), 76 (path
// not found).
std::string Read_Bytes(const std::string& path);
// Splits text into lines on CRLF, LF or a lone CR: the one rule every reader of source
// files uses, so that a line number means the same line everywhere. A final line end does
// not start an extra empty line.
std::vector<std::string> Split_Lines(const std::string& bytes);
// Writes bytes to path (create or truncate). Raises 75/76/61 on failure; an existing path
// that is not a regular file (or a link to one) raises 75.
void Write_Bytes(const std::string& path, const std::string& bytes);
// Rewrites `path` whole (see Rewrite_Target): a new file written in the target's folder and
// renamed over it, keeping the mode of the file it replaces; a file with several hard links
// is rewritten in place (Write_In_Place) so that every name sees the new text.
void Write_Bytes_Atomic(const std::string& path, const std::string& bytes);
// The file a rewrite of `path` replaces: the path itself, or for a symbolic link the file
// at the end of its chain of links, so that the link stays a link and its target gets the
// new text. A chain that loops or is too long gives the path itself.
std::string Rewrite_Target(const std::string& path);
// Rewrite_Target, checked: raises 75 when something other than a regular file (a folder, a
// device, a FIFO) stands there, which a rewrite would replace.
std::string Replaceable_Target(const std::string& path);
// Puts the complete file `temp`, written in the folder of `target` (a Replaceable_Target),
// in its place: it takes the mode of the file it replaces, or the usual mode of a new file.
// When it cannot be moved, `temp` is removed and 75 (or the error's own number) raised.
void Move_Into_Place(const std::string& temp, const std::string& target);
// A pattern for mkstemp that names a new file beside `target`: the target's folder, then
// `lead`, the target's file name and ".XXXXXX", the name cut short (never inside a UTF-8
// character) where the whole would be longer than the longest name a file may have.
std::string Temp_Pattern(const std::string& target, const std::string& lead);
// True when `path` is a regular file with more than one hard link.
bool Has_Other_Names(const std::string& path);
// Replaces the content of an existing regular file through the file itself (every hard link
// sees the new text). Room for the new text is reserved before a byte is written, so a full
// disk leaves the file as it was. Raises 53/75/76/61.
void Write_In_Place(const std::string& path, const std::string& bytes);
// True when both paths exist and name one file (the same device and inode).
bool Same_File(const std::string& a, const std::string& b);
// The file a path names, as Same_File compares it: "" when nothing exists there. Worked out
// once per path, it tells many paths apart without asking the disk for each pair.
std::string File_Identity(const std::string& path);

bool Exists(const std::string& path);       // a file (not a folder)
bool Folder_Exists(const std::string& path);
void Remove(const std::string& path);       // raises 53/75
void Rename(const std::string& from, const std::string& to); // raises 58 if `to` exists, 53, 75

// Resolves a path that may be written the Windows way (backslashes, a drive letter such as
// "C:", any letter case) against `base` (a folder). Returns the path of a file that exists
// here, or "" when none is found. A path written for another machine (a drive, or a
// relative path that does not exist as written) is looked for by the longest tail of it
// that exists below base, down to its bare file name in base. A name spelled in the ANSI
// code page also finds the file whose name on disk is the same name in UTF-8, composed or
// decomposed (NFC or NFD); ASCII letters match in either case, other letters and the second
// byte of a double-byte character only as they are. An unusable name (Unusable_Name) finds
// nothing. The names with letters beyond ASCII found as written are noted as held in the
// code page (Decode_Name).
std::string Resolve(const std::string& path, const std::string& base);
// The file name part of a path, either separator.
std::string File_Name(const std::string& path);
// The folder part of a path without trailing separator ("" when none).
std::string Folder_Of(const std::string& path);
std::string Join(const std::string& folder, const std::string& name);
// A path with its "." parts, doubled separators and each ".." with the part before it taken
// out. Its bytes stay as they are: a name on disk need not be UTF-8.
std::string Clean_Path(const std::string& path);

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
