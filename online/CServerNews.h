#pragma once
#include <cstdint>

class kivScene;

// Short news from the game service, shown one message box at a time on the main menu
// and in the house. While the game is logged out it retries the login instead of
// fetching, so it also keeps the online session alive. One instance for the whole run.
//
// Game thread only: the service's reply handlers are delivered through the game-thread
// queue, so the queue below needs no lock.
class CServerNews {
public:
    static constexpr int kCapacity = 3;
    static constexpr int kTextLimit = 255;
    static constexpr uint32_t kLoginGapSeconds = 600;
    static constexpr uint32_t kFetchGapSeconds = 1800;

    static CServerNews& Get();

    // Back to the start: nothing queued, the next check due at once.
    void Reset();

    // Starts a login or a fetch when the queue is empty and the next check has come.
    void Update(const char* gameWord);
    bool HasPending() const { return m_count > 0; }
    // Shows the oldest message modally over the parent, then drops it.
    void ShowNext(kivScene* parent);

    // The message callback given to the service; the context is the news queue.
    static void OnMessage(const char* text, void* context);

    int GetCount() const { return m_count; }
    const char* GetMessage(int index) const;
    uint32_t GetNextCheck() const { return m_nextCheck; }

    // What a message box shows of a service text: at most 255 characters, control
    // characters other than line feeds as '?'.
    static void CleanText(const char* text, char out[kTextLimit + 1]);

private:
    void Queue(const char* text);

    uint32_t m_nextCheck = 0;
    char m_messages[kCapacity][kTextLimit + 1] = {};
    int32_t m_count = 0;
};
