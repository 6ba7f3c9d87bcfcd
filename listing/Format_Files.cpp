#include "listing/Format_Files.h"
#include "platform/Files.h"
#include "platform/VbError.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace Format_Files {

namespace {

std::function<void(const std::string&)>& Hook()
{
    static std::function<void(const std::string&)> hook;
    return hook;
}

int Error_For(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
        return Err::Disk_Full;
    case ENOENT:
        return Err::Path_Not_Found;
    default:
        return Err::Path_File_Access;
    }
}

void Write_All(int fd, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            Raise(Error_For(errno));
        }
        done += static_cast<size_t>(n);
    }
}

// Writes bytes to a new file in the folder of `target` and returns its path. The file gets
// `mode`. On failure nothing is left behind.
std::string Write_New(const std::string& target, const std::string& bytes, mode_t mode)
{
    // A hidden name beside the target, cut to fit when the target's name is long.
    std::string pattern = Files::Temp_Pattern(target, ".");
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0)
        Raise(Error_For(errno));
    std::string temp(name.data());
    try {
        Write_All(fd, bytes);
        if (::fchmod(fd, mode) != 0)
            Raise(Error_For(errno));
        if (Hook())
            Hook()(target);
        int rc = ::close(fd);
        fd = -1;
        if (rc != 0)
            Raise(Error_For(errno));
    } catch (...) {
        if (fd >= 0)
            ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    return temp;
}

mode_t Mode_Of(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        Raise(Error_For(errno) == Err::Path_Not_Found ? Err::File_Not_Found : Error_For(errno));
    if (!S_ISREG(st.st_mode))
        Raise(Err::Path_File_Access);
    return st.st_mode & 07777;
}

} // namespace

std::string Read(const std::string& path)
{
    return Files::Read_Bytes(path);
}

void Replace(const std::string& path, const std::string& bytes)
{
    // A link stays a link: the file it leads to is rewritten, in its own folder.
    const std::string target = Files::Rewrite_Target(path);
    const mode_t mode = Mode_Of(target);
    if (Files::Has_Other_Names(target)) {
        // Several names share this file: its content is replaced, so every name sees the
        // new text.
        if (Hook())
            Hook()(target);
        Files::Write_In_Place(target, bytes);
        return;
    }
    std::string temp = Write_New(target, bytes, mode);
    if (::rename(temp.c_str(), target.c_str()) != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Raise(Error_For(err));
    }
}

void Write_Copy(const std::string& copyPath, const std::string& originalPath, const std::string& bytes, bool replace)
{
    const mode_t mode = Mode_Of(originalPath);
    if (!replace && Exists(copyPath))
        Raise(Err::File_Already_Exists);
    std::string temp = Write_New(copyPath, bytes, mode);
    int rc;
    if (replace) {
        rc = ::rename(temp.c_str(), copyPath.c_str());
    } else {
        // link() refuses an existing name, so a copy made meanwhile is never replaced
        rc = ::link(temp.c_str(), copyPath.c_str());
        if (rc != 0 && errno != EEXIST && !Exists(copyPath))
            rc = ::rename(temp.c_str(), copyPath.c_str()); // a file system without links
        else if (rc == 0)
            ::unlink(temp.c_str());
    }
    if (rc != 0) {
        int err = errno;
        ::unlink(temp.c_str());
        Raise(err == EEXIST ? Err::File_Already_Exists : Error_For(err));
    }
}

bool Read_Only(const std::string& path)
{
    const std::string target = Files::Rewrite_Target(path);
    struct stat st {};
    if (::stat(target.c_str(), &st) != 0)
        return false;
    return (st.st_mode & 0222) == 0 || ::access(target.c_str(), W_OK) != 0;
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

void Remove_Quietly(const std::string& path)
{
    ::unlink(path.c_str());
}

void Set_Write_Hook(std::function<void(const std::string& target)> hook)
{
    Hook() = std::move(hook);
}

} // namespace Format_Files
