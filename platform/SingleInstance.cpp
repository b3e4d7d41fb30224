#include "platform/SingleInstance.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace platform {

namespace {

// The file holds two lines of fixed width, so that a reader never sees a shorter number
// mixed with a longer one and nothing ever needs cutting: the window id, then the
// holder's process id.
constexpr int kIdDigits = 20;
constexpr size_t kIdText = kIdDigits + 1;
constexpr int kPidDigits = 10;
constexpr size_t kPidText = kPidDigits + 1;
constexpr off_t kPidAt = kIdText;

bool WriteNumber(int fd, uint64_t value, int digits, off_t at) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llu\n", digits, static_cast<unsigned long long>(value));
    const size_t size = static_cast<size_t>(digits) + 1;
    return pwrite(fd, text, size, at) == static_cast<ssize_t>(size);
}

// The line of `size` bytes at `at` of a regular file; empty when there is none.
std::string ReadLine(const std::string& lockPath, off_t at, size_t size) {
    int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return {};
    struct stat st;
    char text[64] = {};
    ssize_t n = 0;
    if (fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) n = pread(fd, text, std::min(size, sizeof text - 1), at);
    close(fd);
    return n > 0 ? std::string(text, static_cast<size_t>(n)) : std::string();
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Decimal digits (a window or process id), optionally followed by blanks or a line end; anything else is no id.
uint64_t ParseWindowId(const char* text) {
    uint64_t id = 0;
    const char* p = text;
    for (; *p >= '0' && *p <= '9'; ++p) {
        uint64_t digit = static_cast<uint64_t>(*p - '0');
        if (id > (UINT64_MAX - digit) / 10) return 0;
        id = id * 10 + digit;
    }
    if (p == text) return 0;
    for (; *p; ++p)
        if (*p != '\n' && *p != ' ' && *p != '\r') return 0;
    return id;
}

// Xlib's default handler ends the process on a protocol error (a window that has gone
// since its id was written); while raising, errors are only noted.
bool g_xError = false;
int NoteXError(Display*, XErrorEvent*) {
    g_xError = true;
    return 0;
}

// The EWMH request that makes a window manager restore, raise and focus a window.
void AskToActivate(Display* display, Window window, Window root) {
    XEvent ev;
    std::memset(&ev, 0, sizeof ev);
    ev.xclient.type = ClientMessage;
    ev.xclient.window = window;
    ev.xclient.message_type = XInternAtom(display, "_NET_ACTIVE_WINDOW", False);
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 1;  // a request from an application
    ev.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
}

}  // namespace

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::Outcome SingleInstance::Acquire(const std::string& lockPath) {
    if (m_fd >= 0) return Outcome::First;
    m_error.clear();
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        m_error = "cannot open " + lockPath + ": " + std::strerror(errno);
        return Outcome::Unguarded;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        m_error = "cannot examine " + lockPath + ": " + std::strerror(errno);
        close(fd);
        return Outcome::Unguarded;
    }
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
        close(fd);
        m_error = lockPath + (S_ISREG(st.st_mode) ? " has another name too (a hard link), so it is left alone"
                                                  : " is not a plain file, so it is left alone");
        return Outcome::Unguarded;
    }
    int rc;
    do {
        rc = flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        int err = errno;
        close(fd);
        if (err == EWOULDBLOCK) return Outcome::AlreadyRunning;
        m_error = "cannot lock " + lockPath + ": " + std::strerror(err);
        return Outcome::Unguarded;
    }
    // A window id left by an earlier run names a window that is gone.
    if (!WriteNumber(fd, 0, kIdDigits, 0) || !WriteNumber(fd, static_cast<uint64_t>(getpid()), kPidDigits, kPidAt))
        m_error = "cannot write " + lockPath + ": " + std::strerror(errno);
    m_fd = fd;
    return Outcome::First;
}

void SingleInstance::Release() {
    if (m_fd < 0) return;
    close(m_fd);
    m_fd = -1;
}

bool SingleInstance::PublishWindowId(uint64_t windowId) {
    if (m_fd < 0) return false;
    if (!WriteNumber(m_fd, windowId, kIdDigits, 0)) {
        m_error = std::string("cannot write the window id: ") + std::strerror(errno);
        return false;
    }
    return true;
}

uint64_t SingleInstance::ReadWindowId(const std::string& lockPath) {
    return ParseWindowId(ReadLine(lockPath, 0, kIdText).c_str());
}

long SingleInstance::ReadHolderProcess(const std::string& lockPath) {
    const uint64_t pid = ParseWindowId(ReadLine(lockPath, kPidAt, kPidText).c_str());
    return pid <= static_cast<uint64_t>(INT32_MAX) ? static_cast<long>(pid) : 0;
}

bool SingleInstance::RaiseWindow(uint64_t windowId) {
    if (windowId == 0 || windowId > UINT32_MAX) return false;  // X11 ids are 29 bits
    Display* display = XOpenDisplay(nullptr);
    if (!display) return false;
    Window window = static_cast<Window>(windowId);
    g_xError = false;
    XErrorHandler previous = XSetErrorHandler(&NoteXError);
    XWindowAttributes attributes;
    bool ok = XGetWindowAttributes(display, window, &attributes) != 0;
    XSync(display, False);
    ok = ok && !g_xError;
    if (ok) {
        // Mapping an iconified (or unmapped) window is how a client restores it
        // (ICCCM); XMapRaised also puts it on top of its siblings.
        XMapRaised(display, window);
        AskToActivate(display, window, attributes.root);
        XSync(display, False);
        ok = !g_xError;
    }
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return ok;
}

uint64_t SingleInstance::GetSdlWindowId() {
    SDL_SysWMinfo info;
    std::memset(&info, 0, sizeof info);
    SDL_VERSION(&info.version);
    if (SDL_GetWMInfo(&info) <= 0 || info.subsystem != SDL_SYSWM_X11) return 0;
    // The managed window carries the caption and is the one window managers stack.
    Window window = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
    return static_cast<uint64_t>(window);
}

std::string SingleInstance::LockFilePath(const std::string& instanceName, const std::string& userFolder) {
    return JoinPath(userFolder, instanceName + ".lock");
}

}  // namespace platform
