#include "platform/SingleInstance.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace platform {

namespace {

// The record holds three lines of fixed width, so that a reader never sees a shorter
// value mixed with a longer one and nothing ever needs cutting: the display name padded
// with blanks, the window id and the holder's process id.
constexpr size_t kDisplayText = 256;  // 255 characters and the line end
constexpr int kIdDigits = 20;
constexpr size_t kIdText = kIdDigits + 1;
constexpr int kPidDigits = 10;
constexpr size_t kPidText = kPidDigits + 1;
constexpr off_t kIdAt = kDisplayText;
constexpr off_t kPidAt = kIdAt + kIdText;
constexpr size_t kRecordSize = kDisplayText + kIdText + kPidText;

void PutNumber(char* at, uint64_t value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%0*llu\n", digits, static_cast<unsigned long long>(value));
    std::memcpy(at, text, static_cast<size_t>(digits) + 1);
}

// A name that a reader would not get back whole (too long, or with a line end or a
// trailing blank in it) is recorded as none.
void PutDisplay(char* at, const std::string& display) {
    std::memset(at, ' ', kDisplayText - 1);
    at[kDisplayText - 1] = '\n';
    const bool fits = display.size() < kDisplayText && display.find('\n') == std::string::npos &&
                      (display.empty() || display.back() != ' ');
    if (fits) std::memcpy(at, display.data(), display.size());
}

bool WriteAt(int fd, const char* data, size_t size, off_t at) {
    return pwrite(fd, data, size, at) == static_cast<ssize_t>(size);
}

std::string JoinPath(const std::string& folder, const std::string& name) {
    if (folder.empty()) return name;
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

// Decimal digits (a window or process id) followed by the line end, blanks or nothing;
// anything else is no id.
uint64_t ParseNumber(const char* text, size_t size) {
    uint64_t id = 0;
    size_t i = 0;
    for (; i < size && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint64_t digit = static_cast<uint64_t>(text[i] - '0');
        if (id > (UINT64_MAX - digit) / 10) return 0;
        id = id * 10 + digit;
    }
    if (i == 0) return 0;
    for (; i < size && text[i]; ++i)
        if (text[i] != '\n' && text[i] != ' ' && text[i] != '\r') return 0;
    return id;
}

// Why a name cannot be the record, from what open() or fstat() found there.
std::string RecordRefusal(int openError, const struct stat* st) {
    if (openError == ELOOP) return "it is a symbolic link";
    if (openError == EISDIR) return "it is a folder";
    if (openError) return std::strerror(openError);
    if (S_ISDIR(st->st_mode)) return "it is a folder";
    if (S_ISFIFO(st->st_mode)) return "it is a FIFO";
    if (!S_ISREG(st->st_mode)) return "it is not a plain file";
    if (st->st_nlink != 1) return "it has another name too (a hard link)";
    return {};
}

// Opens the record at `name` in the folder behind `dirFd` (AT_FDCWD with a path), never
// through a link and never waiting on a FIFO; -1 with the reason when it is no regular
// file with one link.
int OpenRecord(int dirFd, const std::string& name, int flags, std::string* problem) {
    const int fd = openat(dirFd, name.c_str(), flags | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    if (fd < 0) {
        *problem = RecordRefusal(errno, nullptr);
        return -1;
    }
    struct stat st;
    if (fstat(fd, &st) != 0) {
        *problem = std::strerror(errno);
    } else {
        *problem = RecordRefusal(0, &st);
    }
    if (problem->empty()) return fd;
    close(fd);
    return -1;
}

// Host and display number of an X display name ("host:N.S" without its ".S").
std::string ServerOf(const std::string& name) {
    const size_t colon = name.rfind(':');
    if (colon == std::string::npos) return name;
    const size_t dot = name.find('.', colon);
    return dot == std::string::npos ? name : name.substr(0, dot);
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

bool MapAndRaise(Display* display, Window window) {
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
    return ok;
}

bool GetSdlInfo(SDL_SysWMinfo* info) {
    std::memset(info, 0, sizeof *info);
    SDL_VERSION(&info->version);
    return SDL_GetWMInfo(info) > 0 && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::Outcome SingleInstance::Acquire(const std::string& folder, const std::string& recordName) {
    if (m_folderFd >= 0) return Outcome::First;
    m_error.clear();
    m_recordProblem.clear();
    // The folder itself is the lock: it has no name in it that anyone could take.
    const int dirFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        m_error = std::strerror(errno);
        return Outcome::Unguarded;
    }
    int rc;
    do {
        rc = flock(dirFd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc != 0) {
        const int err = errno;
        close(dirFd);
        if (err == EWOULDBLOCK) return Outcome::AlreadyRunning;
        m_error = std::strerror(err);
        return Outcome::Unguarded;
    }
    m_folderFd = dirFd;
    if (!recordName.empty()) KeepRecord(recordName);
    return Outcome::First;
}

void SingleInstance::KeepRecord(const std::string& recordName) {
    if (m_folderFd < 0 || m_recordFd >= 0) return;
    m_recordProblem.clear();
    m_recordFd = OpenRecord(m_folderFd, recordName, O_RDWR | O_CREAT, &m_recordProblem);
    if (m_recordFd < 0) return;
    // A window left in the record by an earlier run is gone.
    char record[kRecordSize];
    PutDisplay(record, "");
    PutNumber(record + kIdAt, 0, kIdDigits);
    PutNumber(record + kPidAt, static_cast<uint64_t>(getpid()), kPidDigits);
    if (!WriteAt(m_recordFd, record, sizeof record, 0)) {
        m_recordProblem = std::string("it cannot be written: ") + std::strerror(errno);
        close(m_recordFd);
        m_recordFd = -1;
    }
}

void SingleInstance::Release() {
    if (m_recordFd >= 0) close(m_recordFd);
    m_recordFd = -1;
    if (m_folderFd >= 0) close(m_folderFd);
    m_folderFd = -1;
}

bool SingleInstance::PublishWindow(const std::string& display, uint64_t windowId) {
    if (m_recordFd < 0) return false;
    // The display and the window in one write: a reader never sees the one without the other.
    char fields[kDisplayText + kIdText];
    PutDisplay(fields, display);
    PutNumber(fields + kIdAt, windowId, kIdDigits);
    if (!WriteAt(m_recordFd, fields, sizeof fields, 0)) {
        m_recordProblem = std::string("it cannot be written: ") + std::strerror(errno);
        close(m_recordFd);
        m_recordFd = -1;
        return false;
    }
    return true;
}

SingleInstance::Record SingleInstance::ReadRecord(const std::string& recordPath) {
    Record record;
    const int fd = OpenRecord(AT_FDCWD, recordPath, O_RDONLY, &record.problem);
    if (fd < 0) return record;
    char text[kRecordSize] = {};
    const ssize_t n = pread(fd, text, sizeof text, 0);
    close(fd);
    record.readable = true;
    if (n < static_cast<ssize_t>(kDisplayText)) return record;
    std::string display(text, kDisplayText - 1);
    display.erase(display.find_last_not_of(' ') + 1);
    if (text[kDisplayText - 1] == '\n' && display.find_first_of(std::string("\n\0", 2)) == std::string::npos)
        record.display = display;
    if (n >= kIdAt + static_cast<ssize_t>(kIdText)) record.window = ParseNumber(text + kIdAt, kIdText);
    if (n >= kPidAt + static_cast<ssize_t>(kPidText)) {
        const uint64_t pid = ParseNumber(text + kPidAt, kPidText);
        record.pid = pid <= static_cast<uint64_t>(INT32_MAX) ? static_cast<long>(pid) : 0;
    }
    return record;
}

long SingleInstance::LockHolderProcess(const std::string& folder) {
    struct stat st;
    if (stat(folder.c_str(), &st) != 0) return 0;
    char device[64];
    std::snprintf(device, sizeof device, "%02x:%02x:%llu", major(st.st_dev), minor(st.st_dev),
                  static_cast<unsigned long long>(st.st_ino));
    // "1: FLOCK  ADVISORY  WRITE 4711 08:02:1234 0 EOF"; a waiting lock's line has "->".
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        char kind[16] = {}, access[16] = {}, file[64] = {};
        long pid = 0;
        if (line.find("->") != std::string::npos) continue;
        if (std::sscanf(line.c_str(), "%*d: %15s %*s %15s %ld %63s", kind, access, &pid, file) != 4) continue;
        if (std::strcmp(kind, "FLOCK") == 0 && std::strcmp(access, "WRITE") == 0 && std::strcmp(file, device) == 0)
            return pid > 0 ? pid : 0;
    }
    return 0;
}

bool SingleInstance::SameDisplay(const std::string& a, const std::string& b) {
    return !a.empty() && !b.empty() && ServerOf(a) == ServerOf(b);
}

SingleInstance::Raise SingleInstance::RaiseWindow(const std::string& display, uint64_t windowId) {
    Display* own = XOpenDisplay(nullptr);
    if (!own) return Raise::NoDisplay;
    Raise outcome = Raise::NoWindow;
    if (display.empty() || windowId == 0 || windowId > UINT32_MAX)  // X11 ids have 29 bits
        outcome = Raise::NoWindow;
    else if (!SameDisplay(display, DisplayString(own)))  // the same id names another client's window there
        outcome = Raise::OtherDisplay;
    else if (MapAndRaise(own, static_cast<Window>(windowId)))
        outcome = Raise::Raised;
    XCloseDisplay(own);
    return outcome;
}

uint64_t SingleInstance::GetSdlWindowId() {
    SDL_SysWMinfo info;
    if (!GetSdlInfo(&info)) return 0;
    // The managed window carries the caption and is the one window managers stack.
    Window window = info.info.x11.wmwindow ? info.info.x11.wmwindow : info.info.x11.window;
    return static_cast<uint64_t>(window);
}

std::string SingleInstance::GetSdlDisplayName() {
    SDL_SysWMinfo info;
    if (!GetSdlInfo(&info) || !info.info.x11.display) return {};
    return DisplayString(info.info.x11.display);
}

std::string SingleInstance::RecordPath(const std::string& folder, const std::string& recordName) {
    return JoinPath(folder, recordName);
}

}  // namespace platform
