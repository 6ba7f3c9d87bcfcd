#include "platform/Files.h"
#include "platform/VbError.h"
#include "platform/Code_Page.h"
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <system_error>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace Files {
namespace {
std::string Program_Folder_Set;

int Error_For_Errno(int e, int fallback)
{
    switch (e) {
    case ENOENT: return Err::File_Not_Found;
    case ENOTDIR: return Err::Path_Not_Found;
    case EACCES: case EPERM: case EISDIR: case EROFS: case EBUSY: case ETXTBSY:
        return Err::Path_File_Access;
    case ENOSPC: case EDQUOT: return Err::Disk_Full;
    case ENAMETOOLONG: return Err::Bad_File_Name_Or_Number;
    case EIO: return Err::Device_IO_Error;
    default: return fallback;
    }
}

// A path the system would read otherwise than written: empty, or cut short by a NUL.
void Check_Name(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos) Raise(Err::Bad_File_Name_Or_Number);
}

// 76 when the folder of a path does not exist, else 53.
int Missing_Error(const std::string& path)
{
    std::string folder = Folder_Of(path);
    if (!folder.empty() && !Folder_Exists(folder)) return Err::Path_Not_Found;
    return Err::File_Not_Found;
}

// A name in the code page with its ASCII letters in lower case (Code_Page::Lower_Ascii).
std::string Lower(const std::string& s)
{
    return Code_Page::Lower_Ascii(s);
}

// A UTF-8 name with its ASCII letters in lower case: no byte of a longer UTF-8 character is
// an ASCII letter.
std::string Lower_Utf8(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool Has_High_Bytes(const std::string& s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// The names the disk holds in the code page whose bytes also form UTF-8 ("PÓŁNOC.bas" in
// Windows-1250 is 50 D3 A3 4E...): a project named them so and the disk holds them as the
// project wrote them. Decode_Name reads them in the code page.
std::mutex Code_Page_Names_Lock;
std::set<std::string> Code_Page_Names;

bool Is_Utf8(const std::string& bytes);

void Note_Code_Page_Name(const std::string& entry)
{
    if (!Has_High_Bytes(entry) || !Is_Utf8(entry)) return;
    const std::lock_guard<std::mutex> lock(Code_Page_Names_Lock);
    Code_Page_Names.insert(entry);
}

bool Is_Code_Page_Name(const std::string& part)
{
    const std::lock_guard<std::mutex> lock(Code_Page_Names_Lock);
    return Code_Page_Names.count(part) != 0;
}

// A name as Unicode in composed form (NFC) with its ASCII letters in lower case: the key under
// which a name in the code page and a UTF-8 name on disk are compared. Windows-1258 writes
// "ệ" as "ê" and a combining dot below; the disk may hold it composed or decomposed.
QString Compared_Form(const QString& name)
{
    QString s = name.normalized(QString::NormalizationForm_C);
    for (QChar& c : s)
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    return s;
}

// The entry of `folder` whose name equals `name` without regard to case ("" when none).
// An exact match is preferred. A name written on Windows spells its letters beyond ASCII
// in the ANSI code page; copied here, the file carries the same name in UTF-8, composed or
// decomposed, which matches too. Only ASCII letters match in either case, and never the
// second byte of a double-byte character. With `written` (a name as a project writes it,
// in the code page), a name with letters beyond ASCII found as written is noted as held in
// the code page.
std::string Find_Entry(const std::string& folder, const std::string& name, bool written)
{
    std::error_code ec;
    const fs::path where(folder.empty() ? "." : folder);
    if (fs::exists(where / name, ec)) {
        if (written) Note_Code_Page_Name(name);
        return name;
    }
    const std::string want = Lower(name);
    const bool high = Has_High_Bytes(name);
    std::string wantUtf8;
    if (high) {
        const QByteArray utf8 = Decode(name).toUtf8();
        wantUtf8 = Lower_Utf8(std::string(utf8.constData(), size_t(utf8.size())));
    }
    for (auto it = fs::directory_iterator(where, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (entry.size() == want.size() && Lower(entry) == want) {
            if (written) Note_Code_Page_Name(entry);
            return entry;
        }
        if (high && entry.size() == wantUtf8.size() && Lower_Utf8(entry) == wantUtf8) return entry;
    }
    if (!high) return std::string();
    // The same letters composed otherwise.
    const QString key = Compared_Form(Decode(name));
    for (auto it = fs::directory_iterator(where, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (Has_High_Bytes(entry) && Is_Utf8(entry) &&
            Compared_Form(QString::fromUtf8(entry.data(), qsizetype(entry.size()))) == key)
            return entry;
    }
    return std::string();
}

// Walks the parts below `base`, matching each without regard to case (Find_Entry). Returns
// the path that exists, or "".
std::string Walk(const std::string& base, const std::vector<std::string>& parts, bool wantFile, bool written)
{
    std::string current = base;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (p.empty() || p == ".") continue;
        if (p == "..") {
            current = current.empty() ? std::string("..") : Join(current, "..");
            continue;
        }
        std::string found = Find_Entry(current, p, written);
        if (found.empty()) return std::string();
        current = current.empty() ? found : Join(current, found);
    }
    if (wantFile && !Exists(current)) return std::string();
    return fs::path(current).lexically_normal().string();
}

// True when path[i] separates two parts: a "/", or a "\\" that is no second byte of a
// double-byte character.
bool Is_Separator(const std::string& path, size_t i)
{
    return path[i] == '/' || (path[i] == '\\' && Code_Page::Is_Char_Start(path, i));
}

std::vector<std::string> Split_Path(const std::string& path)
{
    std::vector<std::string> parts;
    std::string part;
    for (size_t i = 0; i < path.size(); ++i) {
        if (Is_Separator(path, i)) {
            parts.push_back(part);
            part.clear();
        } else {
            part += path[i];
        }
    }
    parts.push_back(part);
    return parts;
}

bool Has_Drive(const std::string& path)
{
    return path.size() >= 2 && path[1] == ':' &&
           ((path[0] >= 'A' && path[0] <= 'Z') || (path[0] >= 'a' && path[0] <= 'z'));
}
}

QString Decode(const std::string& bytes)
{
    return Code_Page::Decode(bytes);
}

std::string Encode(const QString& text)
{
    return Code_Page::Encode(text);
}

namespace {
// The code point of the UTF-8 sequence at bytes[i], and its length; 0 when no valid
// sequence starts there (a stray byte, an overlong form, a surrogate, past U+10FFFF).
char32_t Utf8_At(const std::string& bytes, size_t i, size_t& length)
{
    const auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[k]); };
    const unsigned char lead = at(i);
    size_t n = 0;
    char32_t c = 0, least = 0;
    if (lead >= 0xC2 && lead <= 0xDF) { n = 2; c = lead & 0x1F; least = 0x80; }
    else if (lead >= 0xE0 && lead <= 0xEF) { n = 3; c = lead & 0x0F; least = 0x800; }
    else if (lead >= 0xF0 && lead <= 0xF4) { n = 4; c = lead & 0x07; least = 0x10000; }
    else return 0;
    if (i + n > bytes.size()) return 0;
    for (size_t k = 1; k < n; ++k) {
        if ((at(i + k) & 0xC0) != 0x80) return 0;
        c = (c << 6) | (at(i + k) & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    length = n;
    return c;
}
}

namespace {
bool Is_Utf8(const std::string& bytes)
{
    for (size_t i = 0; i < bytes.size();) {
        size_t length = 1;
        if (static_cast<unsigned char>(bytes[i]) >= 0x80 && Utf8_At(bytes, i, length) == 0) return false;
        i += length;
    }
    return true;
}

// One part of a path, between separators.
QString Decode_Part(const std::string& part)
{
    QString out;
    if (Has_High_Bytes(part) && Is_Utf8(part) && !Is_Code_Page_Name(part))
        out = QString::fromUtf8(part.data(), qsizetype(part.size()));
    else
        out = Decode(part);
    for (QChar& c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F) c = QLatin1Char('?');
    return out;
}
}

QString Decode_Name(const std::string& bytes)
{
    QString out;
    out.reserve(qsizetype(bytes.size()));
    for (size_t start = 0;;) {
        const size_t slash = bytes.find('/', start);
        out += Decode_Part(bytes.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
        if (slash == std::string::npos) break;
        out += QLatin1Char('/');
        start = slash + 1;
    }
    return out;
}

std::string Name_Text(const std::string& bytes)
{
    return Encode(Decode_Name(bytes));
}

std::string Path_Text(const std::string& path)
{
    if (Unusable_Name(path)) return path;
    const QString shown = Decode_Name(path);
    const std::string text = Encode(shown);
    return Decode(text) == shown ? text : path;
}

std::string On_Disk(const std::string& path)
{
    std::error_code ec;
    if (path.empty() || Unusable_Name(path) || fs::exists(path, ec)) return path;
    std::vector<std::string> parts;
    for (std::string& p : Split_Path(path))
        if (!p.empty() && p != ".") parts.push_back(p);
    const std::string found = Walk(path[0] == '/' ? "/" : "", parts, false, false);
    return found.empty() ? path : found;
}

bool Unusable_Name(const std::string& path)
{
    if (path.size() >= PATH_MAX) return true;
    size_t part = 0;
    for (char c : path) {
        const unsigned char b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return true;
        part = (c == '/' || c == '\\') ? 0 : part + 1;
        if (part > NAME_MAX) return true;
    }
    return false;
}

namespace {
// A descriptor opened without blocking, checked to be a regular file (else closed and
// Path/File access error) and set back to blocking.
int Blocking_Regular(int fd)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        Raise(Err::Path_File_Access);
    }
    int fl = ::fcntl(fd, F_GETFL);
    if (fl >= 0) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}
}

int Open_Regular(const std::string& path, int flags)
{
    Check_Name(path);
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        int e = errno;
        if (e == ENOENT) Raise(Missing_Error(path));
        Raise(Error_For_Errno(e, Err::Path_File_Access));
    }
    if (!S_ISREG(st.st_mode)) Raise(Err::Path_File_Access);
    // Opened without blocking and checked once more: the name may have changed hands
    // between the look and the open.
    int fd = ::open(path.c_str(), (flags & ~(O_CREAT | O_TRUNC)) | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        int e = errno;
        if (e == ENOENT) Raise(Missing_Error(path));
        if (e == ENXIO || e == EWOULDBLOCK) Raise(Err::Path_File_Access);
        Raise(Error_For_Errno(e, Err::Path_File_Access));
    }
    return Blocking_Regular(fd);
}

std::string Read_Bytes(const std::string& path)
{
    Check_Name(path);
    if (Folder_Exists(path)) Raise(Err::Path_File_Access);
    int fd = Open_Regular(path, O_RDONLY);
    std::string data;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            int e = errno;
            ::close(fd);
            Raise(Error_For_Errno(e, Err::Device_IO_Error));
        }
        if (n == 0) break;
        data.append(buf, size_t(n));
    }
    ::close(fd);
    return data;
}

std::vector<std::string> Split_Lines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    size_t i = 0, n = bytes.size();
    bool pending = false; // a line is open (text seen since the last line end)
    while (i < n) {
        char c = bytes[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            pending = false;
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
        } else {
            line += c;
            pending = true;
        }
        ++i;
    }
    if (pending) lines.push_back(line);
    return lines;
}

namespace {
// Writes all bytes at the descriptor's position; returns 0 or the errno of the failure.
int Write_All(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        done += size_t(n);
    }
    return 0;
}
}

void Write_Bytes(const std::string& path, const std::string& bytes)
{
    Check_Name(path);
    if (Folder_Exists(path)) Raise(Err::Path_File_Access);
    struct stat st {};
    int fd;
    if (::stat(path.c_str(), &st) == 0) {
        fd = Open_Regular(path, O_WRONLY);
    } else {
        fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0) {
            int e = errno;
            if (e == ENOENT) Raise(Err::Path_Not_Found);
            Raise(Error_For_Errno(e, Err::Path_File_Access));
        }
        Blocking_Regular(fd);
    }
    int e = ::ftruncate(fd, 0) != 0 ? errno : 0;
    if (e == 0) e = Write_All(fd, bytes);
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) Raise(Error_For_Errno(e, Err::Device_IO_Error));
}

std::string Rewrite_Target(const std::string& path)
{
    std::string current = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
        std::vector<char> buf(size_t(st.st_size > 0 ? st.st_size : 255) + 2);
        ssize_t n = ::readlink(current.c_str(), buf.data(), buf.size() - 1);
        if (n < 0) return current;
        std::string target(buf.data(), size_t(n));
        if (target.empty()) return current;
        if (target[0] != '/') {
            std::string folder = Folder_Of(current);
            target = folder.empty() ? target : Join(folder, target);
        }
        current = target;
    }
    return path;
}

bool Has_Other_Names(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 1;
}

bool Same_File(const std::string& a, const std::string& b)
{
    struct stat sa {}, sb {};
    if (a.empty() || b.empty() || ::stat(a.c_str(), &sa) != 0 || ::stat(b.c_str(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

std::string File_Identity(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return std::string();
    return std::to_string(st.st_dev) + ":" + std::to_string(st.st_ino);
}

void Write_In_Place(const std::string& path, const std::string& bytes)
{
    int fd = Open_Regular(path, O_WRONLY);
    int e = 0;
    if (!bytes.empty()) {
        // Room first: a disk too full for the new text fails here, before the old text is
        // touched. File systems that cannot reserve room are written as they are.
        int rc = ::posix_fallocate(fd, 0, off_t(bytes.size()));
        if (rc == ENOSPC || rc == EDQUOT || rc == EFBIG) e = rc;
    }
    if (e == 0 && ::lseek(fd, 0, SEEK_SET) < 0) e = errno;
    if (e == 0) e = Write_All(fd, bytes);
    if (e == 0 && ::ftruncate(fd, off_t(bytes.size())) != 0) e = errno;
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) Raise(Error_For_Errno(e, Err::Device_IO_Error));
}

std::string Replaceable_Target(const std::string& path)
{
    const std::string target = Rewrite_Target(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) Raise(Err::Path_File_Access);
    return target;
}

void Move_Into_Place(const std::string& temp, const std::string& target)
{
    // A file made private (mkstemp, a temporary file) gets the mode of the file it
    // replaces, or the usual permissions of a new file.
    struct stat old {};
    const bool existed = ::stat(target.c_str(), &old) == 0;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::chmod(temp.c_str(), existed ? (old.st_mode & 07777) : (0666 & ~mask));
    if (std::rename(temp.c_str(), target.c_str()) != 0) {
        const int e = errno;
        std::remove(temp.c_str());
        Raise(Error_For_Errno(e, Err::Path_File_Access));
    }
}

void Write_Bytes_Atomic(const std::string& path, const std::string& bytes)
{
    Check_Name(path);
    const std::string target = Replaceable_Target(path);
    std::string folder = Folder_Of(target);
    if (!folder.empty() && !Folder_Exists(folder)) Raise(Err::Path_Not_Found);
    if (Has_Other_Names(target)) {
        Write_In_Place(target, bytes);
        return;
    }
    // A new file of our own beside the target (never one that already exists), renamed
    // over it once it is complete.
    std::string pattern = Temp_Pattern(target, "");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) Raise(Error_For_Errno(errno, Err::Path_File_Access));
    std::string temp(name.data());
    int e = Write_All(fd, bytes);
    if (e == 0 && ::fsync(fd) != 0) e = errno;
    if (::close(fd) != 0 && e == 0) e = errno;
    if (e != 0) {
        std::remove(temp.c_str());
        Raise(Error_For_Errno(e, Err::Device_IO_Error));
    }
    Move_Into_Place(temp, target);
}

std::string Temp_Pattern(const std::string& target, const std::string& lead)
{
    const size_t slash = target.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
    std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::string tail = ".XXXXXX";
    const size_t fixed = lead.size() + tail.size();
    const size_t room = NAME_MAX > fixed ? NAME_MAX - fixed : 0;
    if (name.size() > room) {
        size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80) --cut;
        name.resize(cut);
    }
    return folder + lead + name + tail;
}

bool Exists(const std::string& path)
{
    if (path.empty() || path.find('\0') != std::string::npos) return false;
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Folder_Exists(const std::string& path)
{
    if (path.empty()) return false;
    std::error_code ec;
    return fs::is_directory(path, ec);
}

void Remove(const std::string& path)
{
    Check_Name(path);
    if (!Exists(path)) {
        if (Folder_Exists(path)) Raise(Err::Path_File_Access);
        Raise(Missing_Error(path));
    }
    if (std::remove(path.c_str()) != 0) Raise(Error_For_Errno(errno, Err::Path_File_Access));
}

void Rename(const std::string& from, const std::string& to)
{
    Check_Name(from);
    Check_Name(to);
    std::error_code ec;
    if (!fs::exists(from, ec)) Raise(Missing_Error(from));
    if (fs::exists(to, ec)) Raise(Err::File_Already_Exists);
    std::string folder = Folder_Of(to);
    if (!folder.empty() && !Folder_Exists(folder)) Raise(Err::Path_Not_Found);
    if (std::rename(from.c_str(), to.c_str()) != 0) Raise(Error_For_Errno(errno, Err::Path_File_Access));
}

std::string Resolve(const std::string& path, const std::string& base)
{
    if (path.empty() || Unusable_Name(path)) return std::string();
    // As written, when it already names a file here.
    if (Code_Page::Find_Last_Of(path, "\\") == std::string::npos && !Has_Drive(path)) {
        std::string direct = (path[0] == '/' || base.empty()) ? path : Join(base, path);
        if (Exists(direct)) {
            for (const std::string& part : Split_Path(path)) Note_Code_Page_Name(part);
            return direct;
        }
    }
    std::string rest = path;
    bool drive = Has_Drive(rest);
    if (drive) rest = rest.substr(2);
    bool absolute = !rest.empty() && (rest[0] == '\\' || rest[0] == '/');
    std::vector<std::string> parts;
    for (std::string& p : Split_Path(rest))
        if (!p.empty() && p != ".") parts.push_back(p);
    if (parts.empty()) return std::string();

    if (absolute) {
        // The same path from the root here, letters in any case.
        std::string found = Walk("/", parts, true, true);
        if (!found.empty()) return found;
    }
    if (!drive && !absolute) {
        std::string found = Walk(base, parts, true, true);
        if (!found.empty()) return found;
    }
    // A path from another machine: the longest tail of it that exists below base, down to
    // the bare file name (a project moved from "C:\VB\Project" to here keeps its layout).
    for (size_t k = 0; k < parts.size(); ++k) {
        if (parts[k] == "..") continue;
        std::vector<std::string> tail(parts.begin() + long(k), parts.end());
        bool up = false;
        for (const std::string& p : tail) up |= p == "..";
        if (up) continue;
        std::string found = Walk(base, tail, true, true);
        if (!found.empty()) return found;
    }
    return std::string();
}

std::string File_Name(const std::string& path)
{
    size_t p = Code_Page::Find_Last_Of(path, "\\/");
    return p == std::string::npos ? path : path.substr(p + 1);
}

std::string Folder_Of(const std::string& path)
{
    size_t p = Code_Page::Find_Last_Of(path, "\\/");
    if (p == std::string::npos) return std::string();
    if (p == 0) return path.substr(0, 1);
    return path.substr(0, p);
}

std::string Join(const std::string& folder, const std::string& name)
{
    if (folder.empty()) return name;
    if (Is_Separator(folder, folder.size() - 1)) return folder + name;
    return folder + "/" + name;
}

std::string Clean_Path(const std::string& path)
{
    // Latin-1 carries every byte through unchanged.
    const QString cleaned = QDir::cleanPath(QString::fromLatin1(path.data(), static_cast<qsizetype>(path.size())));
    return cleaned.toLatin1().toStdString();
}

std::string Program_Folder()
{
    if (!Program_Folder_Set.empty()) return Program_Folder_Set;
    if (QCoreApplication::instance()) {
        QString dir = QCoreApplication::applicationDirPath();
        if (!dir.isEmpty()) return dir.toStdString();
    }
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path().string();
    return Current_Folder();
}

void Set_Program_Folder(const std::string& folder)
{
    Program_Folder_Set = folder;
}

std::string Current_Folder()
{
    std::error_code ec;
    fs::path p = fs::current_path(ec);
    return ec ? std::string() : p.string();
}

void Change_Folder(const std::string& folder)
{
    if (!Folder_Exists(folder)) Raise(Err::Path_Not_Found);
    std::error_code ec;
    fs::current_path(folder, ec);
    if (ec) Raise(Err::Path_File_Access);
}

std::string Get_Drive_Name(const std::string&)
{
    return std::string();
}
}
