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

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// Fixed width, so that a reader never sees a shorter number mixed with a longer one.
constexpr int kIdDigits = 20;
constexpr size_t kIdText = kIdDigits + 1;

bool IsFolder(const char* path) {
    struct stat st;
    return path && path[0] == '/' && stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Decimal digits, optionally followed by blanks or a line end; anything else is no id.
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
    int fd = open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) {
        m_error = "cannot open " + lockPath + ": " + std::strerror(errno);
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
    if (ftruncate(fd, 0) != 0) m_error = "cannot clear " + lockPath + ": " + std::strerror(errno);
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
    char text[kIdText + 1];
    std::snprintf(text, sizeof text, "%0*llu\n", kIdDigits, static_cast<unsigned long long>(windowId));
    ssize_t written = pwrite(m_fd, text, kIdText, 0);
    if (written != static_cast<ssize_t>(kIdText)) {
        m_error = std::string("cannot write the window id: ") + std::strerror(errno);
        return false;
    }
    return true;
}

uint64_t SingleInstance::ReadWindowId(const std::string& lockPath) {
    int fd = open(lockPath.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return 0;
    char text[kIdText + 8] = {};
    ssize_t n = pread(fd, text, sizeof text - 1, 0);
    close(fd);
    if (n <= 0) return 0;
    text[n] = '\0';
    return ParseWindowId(text);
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

std::string SingleInstance::LockFilePath(const std::string& instanceName, const std::string& fallbackFolder) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::string folder = IsFolder(runtime) ? std::string(runtime) : fallbackFolder;
    return JoinPath(folder, instanceName + ".lock");
}

}  // namespace platform
