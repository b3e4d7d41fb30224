#pragma once
#include <cstdarg>
#include <cstdio>

// Appends time-stamped lines to kivLog.txt in the user folder. The file is created
// anew by the first entry of a run and stays open (buffered) until DestroyInstance.
class kivLog {
public:
    static kivLog* GetInstance();
    static void DestroyInstance();
    // Formats are always literals of our own code; texts from files go in as %s arguments.
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // A line that reports a failure: written like Write, then flushed at once, so that
    // it is on disk even when the process ends abruptly afterwards.
    static void Failure(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // Pushes buffered entries to disk (shutdown and tests).
    static void Flush();

private:
    static void WriteLine(const char* format, va_list args);
    kivLog() = default;
    ~kivLog();
    FILE* m_file = nullptr;
    bool m_failed = false;
};
