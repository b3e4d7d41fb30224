// The game thread's share of each 33.3 ms frame spent on the game-service client (the
// transport's per-frame work and the game-thread queue's drain, with the reply
// handlers it runs) while a request goes out every second to a service that hangs, to
// one that answers after 5 s and to a host that cannot be resolved. Baseline: the same
// frame loop with no service and no requests. Frames are paced in real time, so each
// case runs for KIV_BENCH_WEB_SECONDS (default 10) seconds.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/kivGameThreadQueue.h"
#include "online/CJsonParser.h"
#include "online/CWebClient.h"
#include "platform/HttpClient.h"
#include "tests/support/StandInService.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 30.0;
constexpr int kFramesPerRequest = 30;
constexpr const char* kPollReply =
    R"({"open":[{"id":1,"event_id":2},{"id":3,"event_id":4}],"closed":[{"id":5,"event_id":6,"votes1":10,)"
    R"("votes2":20,"totalVotes":30,"result":1}]})";

enum Case { eNoService, eHanging, eSlowAnswer, eUnresolvable };

int Seconds() {
    const char* text = std::getenv("KIV_BENCH_WEB_SECONDS");
    const int seconds = text ? std::atoi(text) : 10;
    return seconds > 0 ? seconds : 10;
}

double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    const size_t at = static_cast<size_t>(share * static_cast<double>(values.size() - 1) + 0.5);
    return values[at];
}

void BM_ServiceFrame(benchmark::State& state) {
    const Case which = static_cast<Case>(state.range(0));
    platform::HttpClient::GlobalInit();  // as the game's main does before the first frame
    std::unique_ptr<kivtest::StandInService> service;
    WebClientSettings settings;
    if (which == eHanging || which == eSlowAnswer) {
        service = std::make_unique<kivtest::StandInService>();
        kivtest::StandInReply reply;
        reply.kind = which == eHanging ? kivtest::StandInReply::Kind::Hang : kivtest::StandInReply::Kind::Reply;
        reply.body = kPollReply;
        reply.delayMs = 5000;
        service->Script("poll.php", reply);
        settings.serviceHost = service->ServiceHost();
    } else if (which == eUnresolvable) {
        settings.serviceHost = "http://kiv-service.invalid";
    }
    CWebClient::DestroyInstance();
    CWebClient* client = CWebClient::GetInstance();
    client->Configure(settings);

    const int frames = Seconds() * 30;
    int replies = 0, requests = 0;
    std::vector<double> costs;
    costs.reserve(frames);
    for (auto _ : state) {
        double total = 0;
        auto next = Clock::now();
        for (int frame = 0; frame < frames; ++frame) {
            const auto start = Clock::now();
            if (which != eNoService && frame % kFramesPerRequest == 0) {
                ++requests;
                client->Get("poll.php?session=bench", [&replies](const char* reply) {
                    auto tree = CJsonParser::Parse(reply);
                    replies += tree ? 1 : 0;
                });
            }
            kivGameThreadQueue::Get().Drain();
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            costs.push_back(ms);
            total += ms;
            next += std::chrono::microseconds(static_cast<int64_t>(kFrameMs * 1000));
            std::this_thread::sleep_until(next);
        }
        state.SetIterationTime(total / 1000.0);
    }
    state.counters["median_share_pct"] = 100.0 * Percentile(costs, 0.5) / kFrameMs;
    state.counters["p99_share_pct"] = 100.0 * Percentile(costs, 0.99) / kFrameMs;
    state.counters["max_ms"] = *std::max_element(costs.begin(), costs.end());
    state.counters["requests"] = requests;
    state.counters["replies"] = replies;
    CWebClient::DestroyInstance();  // cancels what is still in flight and joins the thread
}

}  // namespace

BENCHMARK(BM_ServiceFrame)
    ->ArgName("case")
    ->Arg(eNoService)
    ->Arg(eHanging)
    ->Arg(eSlowAnswer)
    ->Arg(eUnresolvable)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
