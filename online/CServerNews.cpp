#include "online/CServerNews.h"

#include <cstring>

#include "engine/kivEventManager.h"
#include "events/dialogs/theMessageBoxDlg.h"
#include "online/CWebService.h"

CServerNews& CServerNews::Get() {
    static CServerNews news;
    return news;
}

void CServerNews::Reset() {
    m_nextCheck = 0;
    m_count = 0;
    std::memset(m_messages, 0, sizeof m_messages);
}

void CServerNews::Update(const char* gameWord) {
    if (m_count > 0) return;
    const uint32_t now = GetTimeNow();
    if (now <= m_nextCheck) return;
    CWebService* service = CWebService::GetInstance();
    if (service->IsLoggedIn()) {
        service->RequestMessages(gameWord, &CServerNews::OnMessage, this);
        m_nextCheck = now + kFetchGapSeconds;
    } else {
        service->LogIn(CWebService::kPlatformPc, nullptr);
        m_nextCheck = now + kLoginGapSeconds;
    }
}

void CServerNews::OnMessage(const char* text, void* context) {
    if (context) static_cast<CServerNews*>(context)->Queue(text);
}

// A message without text would show an empty box: it is skipped.
void CServerNews::Queue(const char* text) {
    if (!text || !*text || m_count >= kCapacity) return;
    CleanText(text, m_messages[m_count]);
    ++m_count;
}

void CServerNews::CleanText(const char* text, char out[kTextLimit + 1]) {
    int n = 0;
    for (; text && text[n] && n < kTextLimit; ++n) {
        const unsigned char c = static_cast<unsigned char>(text[n]);
        out[n] = (c < 0x20 && c != '\n') || c == 0x7F ? '?' : static_cast<char>(c);
    }
    out[n] = '\0';
}

const char* CServerNews::GetMessage(int index) const {
    return index >= 0 && index < m_count ? m_messages[index] : nullptr;
}

// The box's own loop hands out replies, so more news may arrive while it shows: the
// shown text is taken first, and only the first entry is dropped afterwards.
void CServerNews::ShowNext(kivScene* parent) {
    if (m_count <= 0) return;
    char text[kTextLimit + 1];
    std::memcpy(text, m_messages[0], sizeof text);
    ShowMessageBoxText(parent, text, 0, false);
    if (m_count <= 0) return;  // reset meanwhile
    std::memmove(m_messages[0], m_messages[1], sizeof(m_messages[0]) * (kCapacity - 1));
    std::memset(m_messages[kCapacity - 1], 0, sizeof m_messages[0]);
    --m_count;
}
