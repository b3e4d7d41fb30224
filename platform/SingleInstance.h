#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One running game per user folder: an exclusive flock() on a lock file named after the
// instance name, inside the user folder itself, so that two starts on one folder meet
// whatever else differs between them ($XDG_RUNTIME_DIR set in a desktop session, unset in
// a remote shell). The running instance keeps the file open for its whole life and writes
// its process id and X11 window id into it at fixed places, so that a second start can
// bring that window to the front instead of opening another one, or say who holds the
// folder.
class SingleInstance {
public:
    enum class Outcome {
        First,           // the lock is ours
        AlreadyRunning,  // another holder has it
        Unguarded,       // the lock file could not be used; the caller may run anyway
    };

    SingleInstance() = default;
    // Closing the file gives the lock up.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Takes the lock on the file at lockPath (created 0600 when missing). A holder that
    // already has it gets First again. The file is not inherited by child processes. The
    // open follows no link, and anything but a regular file with one link is left alone
    // (Unguarded): a link to a save slot must never be written. The file is never
    // truncated; the holder's record overwrites the last one in place.
    Outcome Acquire(const std::string& lockPath);
    void Release();
    bool IsHeld() const { return m_fd >= 0; }
    const std::string& GetLastError() const { return m_error; }

    // The holder records its window id; false when it holds no lock or cannot write.
    bool PublishWindowId(uint64_t windowId);

    // The id a running holder published in the file, or 0 (none yet, or not a number).
    static uint64_t ReadWindowId(const std::string& lockPath);
    // The process id of the holder, as it wrote it when it took the lock, or 0.
    static long ReadHolderProcess(const std::string& lockPath);
    // Maps and raises the X11 window, restoring it when it is iconified, and asks the
    // window manager to activate it. False without a display or for an unknown window.
    static bool RaiseWindow(uint64_t windowId);
    // The X11 id of the top-level window of the SDL screen that is open now, or 0.
    static uint64_t GetSdlWindowId();

    // "<userFolder>/<instanceName>.lock".
    static std::string LockFilePath(const std::string& instanceName, const std::string& userFolder);

private:
    int m_fd = -1;
    std::string m_error;
};

}  // namespace platform
