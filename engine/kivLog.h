#pragma once
#include <cstdarg>

// Appends time-stamped lines to kivLog.txt in the user folder. The file is created
// anew by the first entry of a run and stays open until DestroyInstance. Each line
// reaches the file whole, in one write, as it is written: the last lines before a kill
// are the ones a player sends when something went wrong, and a kill between two writes
// would leave half a line.
class kivLog {
public:
    static kivLog* GetInstance();
    static void DestroyInstance();
    // Formats are always literals of our own code; texts from files go in as %s arguments.
    static void Write(const char* format, ...) __attribute__((format(printf, 1, 2)));
    // A line that reports a failure: written like Write, and on disk when it returns.
    static void Failure(const char* format, ...) __attribute__((format(printf, 1, 2)));

private:
    static void WriteLine(const char* format, va_list args);
    bool Open();
    kivLog() = default;
    ~kivLog();
    int m_fd = -1;
    bool m_failed = false;
};
