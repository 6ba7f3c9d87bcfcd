#pragma once
// A real full disk for tests: a small tmpfs mounted on a fresh folder, which Fill leaves
// with as little room as asked. Mounting needs the super-user, as the tests run in CI. A
// test that needs the disk starts with SMALL_DISK_OR_SKIP: without the rights it is
// skipped with the reason, except under CI, where it fails.
#include <gtest/gtest.h>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <vector>

class Small_Disk {
public:
    explicit Small_Disk(size_t kib)
    {
        std::string pattern = "/tmp/tamberlox-disk-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            why_ = std::string("cannot make a folder: ") + std::strerror(errno);
            return;
        }
        path_ = name.data();
        const std::string options = "size=" + std::to_string(kib) + "k,mode=0777";
        if (::mount("tmpfs", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            why_ = "cannot mount a small tmpfs (" + std::string(std::strerror(errno)) +
                   "): the test needs the super-user";
            return;
        }
        mounted_ = true;
    }
    ~Small_Disk()
    {
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
        if (!path_.empty()) ::rmdir(path_.c_str());
    }
    Small_Disk(const Small_Disk&) = delete;
    Small_Disk& operator=(const Small_Disk&) = delete;

    bool Ok() const { return mounted_; }
    const std::string& Why() const { return why_; }
    const std::string& Path() const { return path_; }
    std::string In(const std::string& name) const { return path_ + "/" + name; }

    // Fills the disk with a file of zeros until at most `leaveKib` KiB are free.
    void Fill(size_t leaveKib = 0)
    {
        const std::string filler = In(".filler-" + std::to_string(fillers_++));
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0) return;
        const std::vector<char> block(4096, 0);
        while (Free_Kib() > leaveKib)
            if (::write(fd, block.data(), block.size()) <= 0) break;
        ::close(fd);
    }

    size_t Free_Kib() const
    {
        struct statvfs st {};
        if (::statvfs(path_.c_str(), &st) != 0) return 0;
        return size_t(st.f_bavail) * st.f_frsize / 1024;
    }

private:
    std::string path_;
    std::string why_;
    bool mounted_ = false;
    int fillers_ = 0;
};

// Skips the test (with the reason) when the disk cannot be had, or fails it under CI.
#define SMALL_DISK_OR_SKIP(disk)                                                         \
    do {                                                                                 \
        if (!(disk).Ok()) {                                                              \
            if (std::getenv("CI")) FAIL() << (disk).Why();                               \
            GTEST_SKIP() << (disk).Why();                                                \
        }                                                                                \
    } while (0)
