#include "engine/kivLog.h"

#include <unistd.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <string>

#include "engine/kivGameState.h"
#include "platform/FileOpen.h"
#include "platform/WholeIo.h"

namespace {
kivLog* g_log = nullptr;

// "Sun Dec  6 13:31:24 2026: ", the local time as asctime gives it.
std::string Stamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    asctime_r(&local, stamp);
    stamp[std::strcspn(stamp, "\n")] = '\0';
    return std::string(stamp) + ": ";
}

// The whole entry, stamp and newline included, to go to the file in one write.
std::string FormatLine(const char* format, va_list args) {
    std::string line = Stamp();
    va_list measure;
    va_copy(measure, args);
    const int length = std::vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (length > 0) {
        const size_t at = line.size();
        line.resize(at + static_cast<size_t>(length) + 1);
        std::vsnprintf(line.data() + at, static_cast<size_t>(length) + 1, format, args);
        line.back() = '\n';
    } else {
        line += '\n';
    }
    return line;
}

// Saves are written on their own thread, and they log their failures.
std::mutex g_logMutex;
}  // namespace

kivLog* kivLog::GetInstance() {
    if (!g_log) g_log = new kivLog();
    return g_log;
}

void kivLog::DestroyInstance() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    delete g_log;
    g_log = nullptr;
}

kivLog::~kivLog() {
    if (m_fd >= 0) ::close(m_fd);
}

void kivLog::Write(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLine(format, args);
    va_end(args);
}

void kivLog::Failure(const char* format, ...) {
    va_list args;
    va_start(args, format);
    WriteLine(format, args);
    va_end(args);
}

bool kivLog::Open() {
    if (m_fd >= 0) return true;
    if (m_failed) return false;
    // Each run's log is a new file put in the place of the last one: whatever stands at
    // that name (a link, a FIFO) is replaced, never written through or waited on.
    int modeRefused = 0;
    m_fd = platform::CreateFileAnew(GetUserFilePath("kivLog.txt", false), 0600, &modeRefused);
    if (m_fd < 0) {
        m_failed = true;  // entries are dropped when there is nowhere to write
        return false;
    }
    if (modeRefused) {
        const std::string line = Stamp() + "The log's mode could not be set to 0600: " + std::strerror(modeRefused) + "\n";
        platform::WriteAll(m_fd, line.data(), line.size());
    }
    return true;
}

void kivLog::WriteLine(const char* format, va_list args) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    kivLog* log = GetInstance();
    if (!log->Open()) return;
    const std::string line = FormatLine(format, args);
    platform::WriteAll(log->m_fd, line.data(), line.size());
}
