#include "tests/support/SignalReport.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>

namespace kivtest {

namespace {

struct Ending {
    int signal;
    const char* name;
};
constexpr Ending kEndings[] = {
    {SIGHUP, "SIGHUP"},   {SIGINT, "SIGINT"},   {SIGQUIT, "SIGQUIT"}, {SIGILL, "SIGILL"},
    {SIGABRT, "SIGABRT"}, {SIGBUS, "SIGBUS"},   {SIGFPE, "SIGFPE"},   {SIGSEGV, "SIGSEGV"},
    {SIGPIPE, "SIGPIPE"}, {SIGALRM, "SIGALRM"}, {SIGTERM, "SIGTERM"}, {SIGUSR1, "SIGUSR1"},
    {SIGUSR2, "SIGUSR2"},
};
constexpr int kEndingCount = sizeof kEndings / sizeof kEndings[0];

struct sigaction g_previous[kEndingCount];
// The running test's name; its length is set to 0 while the name is rewritten, so the
// handler never writes half of one name over another.
char g_running[512];
volatile sig_atomic_t g_runningLength = 0;

void Write(const char* text, size_t length) {
    while (length > 0) {
        const ssize_t n = write(STDERR_FILENO, text, length);
        if (n <= 0) return;
        text += n;
        length -= static_cast<size_t>(n);
    }
}

void Write(const char* text) { Write(text, std::strlen(text)); }

void OnEnding(int signal) {
    int i = 0;
    while (i < kEndingCount && kEndings[i].signal != signal) ++i;
    if (i == kEndingCount) return;
    Write("\n[  SIGNAL  ] the test program was ended by signal ");
    Write(kEndings[i].name);
    const size_t length = static_cast<size_t>(g_runningLength);
    if (length > 0) {
        Write(" while running ");
        Write(g_running, length);
    } else {
        Write(" between tests");
    }
    Write("\n");
    // The handler before ours (the default, or a sanitizer's) takes the signal as it comes
    // back: it is blocked until this handler returns.
    sigaction(signal, &g_previous[i], nullptr);
    raise(signal);
}

}  // namespace

SignalReport::SignalReport() {
    for (int i = 0; i < kEndingCount; ++i) {
        struct sigaction action {};
        action.sa_handler = OnEnding;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        sigaction(kEndings[i].signal, nullptr, &g_previous[i]);
        // A signal the program was started to ignore stays ignored.
        if (g_previous[i].sa_handler == SIG_IGN && !(g_previous[i].sa_flags & SA_SIGINFO)) continue;
        sigaction(kEndings[i].signal, &action, nullptr);
    }
}

void SignalReport::OnTestStart(const ::testing::TestInfo& test) {
    g_runningLength = 0;
    const size_t suite = std::strlen(test.test_suite_name());
    const size_t name = std::strlen(test.name());
    size_t length = 0;
    const auto append = [&length](const char* text, size_t n) {
        n = std::min(n, sizeof g_running - length);
        std::memcpy(g_running + length, text, n);
        length += n;
    };
    append(test.test_suite_name(), suite);
    append(".", 1);
    append(test.name(), name);
    g_runningLength = static_cast<sig_atomic_t>(length);
}

void SignalReport::OnTestEnd(const ::testing::TestInfo&) { g_runningLength = 0; }

}  // namespace kivtest
