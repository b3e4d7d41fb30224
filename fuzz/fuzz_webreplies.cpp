// Hands arbitrary bytes (cut at 2048, as the transport does) to every reply handler of
// the game-service client, with callbacks set, and runs the requests they start. The
// messages go to the server news queue, as in the game.
#include <cstdint>
#include <string>

#include "engine/kivGameThreadQueue.h"
#include "fuzz/FuzzSupport.h"
#include "online/CWebClient.h"
#include "online/CServerNews.h"
#include "online/CWebService.h"

namespace {

int g_calls = 0;

void OnOpen(int32_t, int32_t, void*) { ++g_calls; }
void OnClosed(int32_t, int32_t, int32_t, int32_t, int32_t, int32_t, void*) { ++g_calls; }
void OnPromo(const char* type, int32_t, void*) { g_calls += type ? static_cast<int>(type[0] != 0) : 0; }
void OnVote(const char* line, void*) { g_calls += line ? static_cast<int>(line[0] != 0) : 0; }

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    UsePrivateFuzzFolder();
    CWebClient::GetInstance()->Configure(WebClientSettings{});  // no service: nothing leaves the process
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size < CWebClient::kReplyLimit ? size : CWebClient::kReplyLimit);
    CWebService* service = CWebService::GetInstance();
    int context = 0;
    service->OnLogIn(reply.c_str());
    service->OnPolls(reply.c_str(), {OnOpen, OnClosed, &context});
    service->OnVote(reply.c_str(), {OnVote, &context});
    service->OnMessages(reply.c_str(), {&CServerNews::OnMessage, &CServerNews::Get()});
    for (int i = 0; i < CServerNews::Get().GetCount(); ++i) g_calls += CServerNews::Get().GetMessage(i)[0] != 0;
    CServerNews::Get().Reset();
    service->OnPromoCode(reply.c_str(), {OnPromo, &context});
    kivGameThreadQueue::Get().Drain();  // the mark-message requests end at once
    CWebService::DestroyInstance();
    return 0;
}
