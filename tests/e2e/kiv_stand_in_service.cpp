// A stand-in game service for end-to-end checks: serves scripted replies on
// 127.0.0.1 at a free port, prints its ServiceHost setting ("http://127.0.0.1:PORT")
// as the first line on standard output, appends every request line it receives to the
// log file, and runs until SIGTERM or SIGINT.
//
//   kiv_stand_in_service [--log FILE] [--reply PREFIX=BODY] [--delay PREFIX=MS:BODY]
//                        [--status PREFIX=CODE:BODY] [--hang PREFIX] [--close-early PREFIX=BODY]
//
// PREFIX is matched against the request path after "/game_backend/" (the longest wins);
// an empty PREFIX matches everything.
#include <signal.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/support/StandInService.h"

namespace {

bool SplitAt(const std::string& text, char sep, std::string& left, std::string& right) {
    const size_t at = text.find(sep);
    if (at == std::string::npos) return false;
    left = text.substr(0, at);
    right = text.substr(at + 1);
    return true;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: kiv_stand_in_service [--log FILE] [--reply PREFIX=BODY] [--delay PREFIX=MS:BODY]\n"
                 "       [--status PREFIX=CODE:BODY] [--hang PREFIX] [--close-early PREFIX=BODY]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);  // before any thread starts

    kivtest::StandInService service;
    if (!service.IsRunning()) {
        std::fprintf(stderr, "kiv_stand_in_service: no loopback port\n");
        return 1;
    }
    std::string logPath;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--help") {
            Usage();
            return 0;
        }
        if (i + 1 >= argc) return Usage();
        const std::string value = argv[++i];
        std::string prefix, rest, head, body;
        kivtest::StandInReply reply;
        if (option == "--log") {
            logPath = value;
            continue;
        } else if (option == "--hang") {
            prefix = value;
            reply.kind = kivtest::StandInReply::Kind::Hang;
        } else if (!SplitAt(value, '=', prefix, rest)) {
            return Usage();
        } else if (option == "--reply") {
            reply.body = rest;
        } else if (option == "--close-early") {
            reply.kind = kivtest::StandInReply::Kind::CloseEarly;
            reply.body = rest;
        } else if ((option == "--delay" || option == "--status") && SplitAt(rest, ':', head, body)) {
            (option == "--delay" ? reply.delayMs : reply.status) = std::atoi(head.c_str());
            reply.body = body;
        } else {
            return Usage();
        }
        service.Script(prefix, reply);
    }
    std::printf("%s\n", service.ServiceHost().c_str());
    std::fflush(stdout);

    size_t logged = 0;
    auto writeLog = [&] {
        auto requests = service.Requests();
        if (logPath.empty() || requests.size() == logged) return;
        if (FILE* log = std::fopen(logPath.c_str(), "a")) {
            for (; logged < requests.size(); ++logged) std::fprintf(log, "%s\n", requests[logged].line.c_str());
            std::fclose(log);
        }
    };
    const timespec tick = {0, 100 * 1000 * 1000};
    while (sigtimedwait(&stop, nullptr, &tick) < 0) writeLog();
    writeLog();
    return 0;
}
