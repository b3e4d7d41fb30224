/*
 * Writes one text line per frame to a newly made file and flushes it at intervals. A failed write
 * or flush closes the file and clears m_file, after which Add does nothing until the next Open.
 */
#include "app/theFrameTimeLog.h"

#include <cerrno>
#include <cmath>

#include "engine/kivLog.h"
#include "platform/DurableFile.h"
#include "platform/FileOpen.h"

bool theFrameTimeLog::Open(const std::string& path) {
    Close();
    m_file = platform::CreateNewStream(path, platform::kPrivateFileMode);
    if (!m_file) {
        // Kept at once, because later calls may change errno.
        const int code = errno;
        kivLog::Failure("Frame times: %s not written: %s%s", path.c_str(), platform::FileErrorText(code).c_str(),
                        code == EEXIST ? " (something is already there; the file must be new)" : "");
        return false;
    }
    m_path = path;
    m_lastFlush = Clock::now();
    return true;
}

void theFrameTimeLog::Write(double workMs, double cpuMs, bool viewMoved, Clock::time_point now) {
    // Rounded, not cut: 16.6667 ms becomes 16667.
    const long long micros = std::llround(workMs * 1000.0);
    const long long cpuMicros = std::llround(cpuMs * 1000.0);
    // m_file must be open here, which Add checks. A line reads "16667 1 4200": work, view moved,
    // processor time.
    if (std::fprintf(m_file, "%lld %d %lld\n", micros, viewMoved ? 1 : 0, cpuMicros) < 0) return StopOnError();
    if (now - m_lastFlush < kFlushEvery) return;
    m_lastFlush = now;
    if (std::fflush(m_file) != 0) StopOnError();
}

void theFrameTimeLog::Close() {
    if (!m_file) return;
    // fclose writes out the remaining buffer, so a full disk may show up only here.
    const bool written = std::fclose(m_file) == 0;
    m_file = nullptr;
    if (!written) kivLog::Failure("Frame times: the last lines of %s could not be written", m_path.c_str());
}

// A full disk stops the record, not the game.
void theFrameTimeLog::StopOnError() {
    const int code = errno;
    kivLog::Failure("Frame times: writing %s failed: %s; no more are written", m_path.c_str(),
                    platform::FileErrorText(code).c_str());
    std::fclose(m_file);
    m_file = nullptr;
}
