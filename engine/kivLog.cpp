#include "engine/kivLog.h"

#include <cstdarg>
#include <cstring>
#include <ctime>
#include <mutex>

#include "engine/kivGameState.h"
#include "platform/FileOpen.h"

namespace {
kivLog* g_log = nullptr;

void PutStamp(std::FILE* file) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[64];
    asctime_r(&local, stamp);
    stamp[std::strcspn(stamp, "\n")] = '\0';
    std::fprintf(file, "%s: ", stamp);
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
    if (m_file) std::fclose(m_file);
}

void kivLog::Flush() {
    std::lock_guard<std::mutex> lock(g_logMutex);
    if (g_log && g_log->m_file) std::fflush(g_log->m_file);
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
    Flush();
}

void kivLog::WriteLine(const char* format, va_list args) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    kivLog* log = GetInstance();
    if (!log->m_file) {
        if (log->m_failed) return;
        // Each run's log is a new file put in the place of the last one: whatever stands
        // at that name (a link, a FIFO) is replaced, never written through or waited on.
        int modeRefused = 0;
        log->m_file = platform::CreateStreamAnew(GetUserFilePath("kivLog.txt", false), 0600, &modeRefused);
        if (!log->m_file) {
            log->m_failed = true;  // entries are dropped when there is nowhere to write
            return;
        }
        // One write per line, at its end: nothing waits in the stream for a kill to lose.
        std::setvbuf(log->m_file, nullptr, _IOLBF, BUFSIZ);
        if (modeRefused) {
            PutStamp(log->m_file);
            std::fprintf(log->m_file, "The log's mode could not be set to 0600: %s\n", std::strerror(modeRefused));
        }
    }
    PutStamp(log->m_file);
    std::vfprintf(log->m_file, format, args);
    std::fputc('\n', log->m_file);
}
