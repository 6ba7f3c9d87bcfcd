#include "platform/Temp_Files.h"
#include "platform/Files.h"
#include "platform/Printer.h"
#include <QDir>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <mutex>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Temp_Files {

namespace {
// The registered files, in fixed storage that the signal handler reads without locks: a
// place is written while it is free and only then marked used.
constexpr int Places = 16;
constexpr size_t Path_Size = 4096;
char Paths[Places][Path_Size];
std::atomic<int> Used[Places];
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler reads the marks");

constexpr int Signals[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};
struct sigaction Previous[std::size(Signals)];

void On_Signal(int sig)
{
    // Only async-signal-safe calls: unlink, sigaction, raise.
    const int saved = errno;
    for (int i = 0; i < Places; ++i)
        if (Used[i].load(std::memory_order_acquire) == 1) ::unlink(Paths[i]);
    for (size_t i = 0; i < std::size(Signals); ++i)
        if (Signals[i] == sig) ::sigaction(sig, &Previous[i], nullptr);
    errno = saved;
    // The signal is blocked while its handler runs: it takes effect, as it would have
    // without the handler, once the handler returns.
    ::raise(sig);
}

void Install_Handlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        for (size_t i = 0; i < std::size(Signals); ++i) {
            struct sigaction now;
            if (::sigaction(Signals[i], nullptr, &now) != 0) continue;
            // A signal the process ignores stays ignored; one that has a handler of its own
            // keeps it (the handler runs after the files are removed).
            if (now.sa_handler == SIG_IGN) continue;
            Previous[i] = now;
            struct sigaction act;
            std::memset(&act, 0, sizeof act);
            act.sa_handler = On_Signal;
            sigemptyset(&act.sa_mask);
            act.sa_flags = 0;
            ::sigaction(Signals[i], &act, nullptr);
        }
    });
}

bool Process_Runs(long pid)
{
    if (pid <= 0 || pid != static_cast<pid_t>(pid)) return false;
    if (pid == ::getpid()) return true;
    // A process of another user answers EPERM: it runs.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}
} // namespace

std::string Pattern(const std::string& folder)
{
    return Files::Join(folder, ".tamberlox-" + std::to_string(::getpid()) + "-XXXXXX.pdf");
}

int Register(const std::string& path)
{
    Install_Handlers();
    if (path.empty() || path.size() >= Path_Size) return -1;
    static std::mutex lock; // registrations among themselves; the handler needs none
    std::lock_guard<std::mutex> hold(lock);
    for (int i = 0; i < Places; ++i) {
        if (Used[i].load(std::memory_order_acquire) != 0) continue;
        std::memcpy(Paths[i], path.c_str(), path.size() + 1);
        Used[i].store(1, std::memory_order_release);
        return i;
    }
    return -1;
}

void Unregister(int registration)
{
    if (registration >= 0 && registration < Places) Used[registration].store(0, std::memory_order_release);
}

int Remove_Orphans(const std::string& folder)
{
    if (folder.empty()) return 0;
    static const QRegularExpression name("^\\.tamberlox-([0-9]{1,10})-[A-Za-z0-9]{6}\\.pdf$");
    int removed = 0;
    const QDir dir(QString::fromStdString(folder));
    for (const QString& entry : dir.entryList({".tamberlox-*.pdf"}, QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch m = name.match(entry);
        if (!m.hasMatch()) continue;
        if (Process_Runs(m.captured(1).toLong())) continue;
        const std::string path = Files::Join(folder, entry.toStdString());
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
        if (::unlink(path.c_str()) == 0) ++removed;
    }
    return removed;
}

int Remove_Orphans_In_Usual_Folders()
{
    int removed = Remove_Orphans(QDir::tempPath().toStdString());
    const std::string fallback = Files::Folder_Of(Printer_Object::Fallback_Pdf_Path());
    if (fallback != QDir::tempPath().toStdString()) removed += Remove_Orphans(fallback);
    return removed;
}

} // namespace Temp_Files
