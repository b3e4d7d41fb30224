#pragma once
#include <cstdint>
#include <string>

namespace platform {

// One running game per user folder. The lock is an exclusive flock() on the folder's own
// descriptor, so two starts on one folder meet whatever else differs between them
// ($XDG_RUNTIME_DIR set or not, the folder reached through a link) and no file put in
// the folder can take the lock's place. Beside it, the holder keeps a record file in the
// folder with its X display, its window id and its process id at fixed places, so that
// a second start can bring that window to the front instead of opening another one, or
// say who holds the folder.
class SingleInstance {
public:
    enum class Outcome {
        First,           // the folder is ours (the record may still be unusable: GetRecordProblem)
        AlreadyRunning,  // another holder has it
        Unguarded,       // the folder could not be locked; the caller may run anyway
    };

    SingleInstance() = default;
    // Closing the folder's descriptor gives the lock up.
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // Locks the folder and opens the record recordName in it (created 0600 when missing);
    // with an empty recordName it only locks the folder, and keeps no record there
    // (GetRecordProblem is empty). A holder that already has it gets First again. Nothing opened is inherited by child
    // processes. The record is opened without following a link, and anything but a
    // regular file with one link is left alone: the game then holds the folder without
    // a record (GetRecordProblem says why). The record is never truncated; the holder's
    // fields overwrite the last ones in place.
    Outcome Acquire(const std::string& folder, const std::string& recordName);
    // The record of a folder locked without one, kept as Acquire would have.
    void KeepRecord(const std::string& recordName);
    void Release();
    bool IsHeld() const { return m_folderFd >= 0; }
    bool HasRecord() const { return m_recordFd >= 0; }
    // Why the folder could not be locked (after Unguarded).
    const std::string& GetLastError() const { return m_error; }
    // Why the holder keeps no record ("it is a folder", ...); empty when it keeps one.
    const std::string& GetRecordProblem() const { return m_recordProblem; }

    // The holder records the display its window is on and the window's id; false when it
    // keeps no record or cannot write it (it then keeps none). A display name too long
    // for its field is recorded as none, so that no start takes the window for its own.
    bool PublishWindow(const std::string& display, uint64_t windowId);

    // What a holder recorded. `readable` is false, with `problem` saying why, when the
    // record is missing or is no regular file with one link.
    struct Record {
        bool readable = false;
        std::string problem;
        std::string display;  // empty when none is recorded yet
        uint64_t window = 0;  // 0 when none is recorded yet
        long pid = 0;         // 0 when not a number
    };
    static Record ReadRecord(const std::string& recordPath);
    // The process that holds the folder's lock, as the kernel lists it; 0 when unknown.
    static long LockHolderProcess(const std::string& folder);

    // Whether two X display names name the same server (the screen part aside: a window
    // id is the server's).
    static bool SameDisplay(const std::string& a, const std::string& b);

    enum class Raise {
        Raised,
        OtherDisplay,  // the window is on another display than this process's
        NoWindow,      // no window recorded, or it is not there
        NoDisplay,     // this process has no display
    };
    // On this process's own display ($DISPLAY), maps and raises the window recorded as
    // being on `display`, restoring it when it is iconified, and asks the window manager
    // to activate it. A window recorded for another display is never touched.
    static Raise RaiseWindow(const std::string& display, uint64_t windowId);
    // The X11 id of the top-level window of the SDL screen that is open now, or 0.
    static uint64_t GetSdlWindowId();
    // The name of the display the SDL screen is open on, as Xlib spells it; empty without one.
    static std::string GetSdlDisplayName();

    // "<folder>/<recordName>".
    static std::string RecordPath(const std::string& folder, const std::string& recordName);

private:
    int m_folderFd = -1;
    int m_recordFd = -1;
    std::string m_error;
    std::string m_recordProblem;
};

}  // namespace platform
