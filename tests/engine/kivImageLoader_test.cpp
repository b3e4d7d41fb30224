// Pictures decoded on the loader thread: pending until the game thread's hand-back, then
// the very picture a decode on the spot gives; cancelled, finished early or shut down
// with a decode in flight.
#include "engine/kivImageLoader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/kivGameState.h"
#include "engine/kivGameThreadQueue.h"
#include "engine/kivImage.h"
#include "engine/kivLog.h"
#include "engine/kivScreen.h"
#include "tests/TestSupport.h"

namespace {

using namespace std::chrono_literals;

void CopyFixture(const std::string& name, const std::string& dest) {
    kivtest::WriteFile(dest, kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/" + name));
}

// Holds the loader thread inside the hook while a test looks at a decode in flight.
class DecodeGate {
public:
    // Installs the hook: decodes of names ending in `held` wait until Open.
    void Hold(const std::string& held) {
        m_held = held;
        kivImageLoader::Get().SetDecodeHook([this](const std::string& path) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_threads.push_back(std::this_thread::get_id());
            }
            if (m_held.empty() || path.size() < m_held.size() ||
                path.compare(path.size() - m_held.size(), m_held.size(), m_held) != 0)
                return;
            std::unique_lock<std::mutex> lock(m_mutex);
            m_entered = true;
            m_changed.notify_all();
            m_changed.wait(lock, [this] { return m_open; });
        });
    }
    bool WaitEntered() {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, 5s, [this] { return m_entered; });
    }
    void Open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_changed.notify_all();
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    std::string m_held;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
    std::vector<std::thread::id> m_threads;
};

// Waits until the loader has posted its hand-back (without running it).
bool WaitForHandBack() {
    for (int i = 0; i < 5000; ++i) {
        if (kivGameThreadQueue::Get().Pending() > 0) return true;
        std::this_thread::sleep_for(1ms);
    }
    return false;
}

std::string Log() {
    const std::vector<uint8_t> bytes = kivtest::ReadFile(GetUserFilePath("kivLog.txt", false));
    return std::string(bytes.begin(), bytes.end());
}

class ImageLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The hand-backs are watched in the game-thread queue: it starts empty.
        kivGameThreadQueue::Get().Drain();
        root = kivtest::MakeTempFolder("kivloader");
        mkdir((root + "/images").c_str(), 0700);
        SetExeFolderOverride(root);
    }
    void TearDown() override {
        kivImageLoader::Get().Shutdown();
        kivGameThreadQueue::Get().Drain();
        kivScreen::DestroyInstance();
        SetExeFolderOverride("");
    }
    std::string Images() const { return root + "/images/"; }
    std::string root;
};

void ExpectSamePicture(const kivImage& later, const kivImage& now, const std::string& name) {
    SDL_Surface* a = later.GetSdlSurface();
    SDL_Surface* b = now.GetSdlSurface();
    ASSERT_NE(a, nullptr) << name;
    ASSERT_NE(b, nullptr) << name;
    ASSERT_EQ(a->w, b->w) << name;
    ASSERT_EQ(a->h, b->h) << name;
    EXPECT_EQ(a->format->BitsPerPixel, b->format->BitsPerPixel) << name;
    EXPECT_EQ(a->format->Rmask, b->format->Rmask) << name;
    EXPECT_EQ(a->format->Gmask, b->format->Gmask) << name;
    EXPECT_EQ(a->format->Bmask, b->format->Bmask) << name;
    EXPECT_EQ(a->format->Amask, b->format->Amask) << name;
    EXPECT_EQ(a->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY), b->flags & (SDL_SRCALPHA | SDL_SRCCOLORKEY)) << name;
    for (int y = 0; y < a->h; ++y)
        EXPECT_EQ(0, std::memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch,
                                 static_cast<Uint8*>(b->pixels) + y * b->pitch,
                                 static_cast<size_t>(a->w) * a->format->BytesPerPixel))
            << name << " row " << y;
    EXPECT_EQ(later.GetSurface()->GetSpans() != nullptr, now.GetSurface()->GetSpans() != nullptr) << name;
    EXPECT_EQ(later.IsPlaceholder(), now.IsPlaceholder()) << name;
}

}  // namespace

// A picture asked for later is announced at its header's size, is decoded on the loader
// thread, arrives only when the game thread hands it over, and is then byte for byte the
// picture decoded on the spot, with a display open and without one.
TEST_F(ImageLoaderTest, APictureDecodedLaterIsTheOneDecodedAtOnceAndArrivesAtTheHandBack) {
    struct Case {
        const char* fixture;
        int width, height;
    };
    const Case cases[] = {{"tiny.png", 4, 3}, {"tiny.jpg", 4, 3}, {"tiny.bmp", 4, 3}, {"button3.png", 60, 10}};
    for (bool display : {false, true}) {
        if (display && !kivScreen::Create(64, 48, "t", true, 32)) GTEST_SKIP() << "no video";
        for (const Case& c : cases) {
            const std::string label = std::string(c.fixture) + (display ? " on a display" : " without one");
            CopyFixture(c.fixture, Images() + c.fixture);
            DecodeGate gate;
            gate.Hold("");
            kivImage later(c.fixture, kivDecode::Later);
            EXPECT_FALSE(later.IsReady()) << label;
            EXPECT_EQ(later.GetSdlSurface(), nullptr) << label;
            EXPECT_EQ(later.GetWidth(), c.width) << label;
            EXPECT_EQ(later.GetHeight(), c.height) << label;
            EXPECT_FALSE(later.IsOpaqueAt(1, 1)) << label;  // nothing drawn, nothing to hit
            ASSERT_TRUE(WaitForHandBack()) << label;
            EXPECT_FALSE(later.IsReady()) << label;  // decoded, but not handed over yet
            kivGameThreadQueue::Get().Drain();
            EXPECT_TRUE(later.IsReady()) << label;
            const std::vector<std::thread::id> threads = gate.Threads();
            ASSERT_EQ(threads.size(), 1u) << label;
            EXPECT_NE(threads[0], std::this_thread::get_id()) << label;
            kivImageLoader::Get().SetDecodeHook(nullptr);
            const kivImage now(c.fixture);
            ExpectSamePicture(later, now, label);
        }
    }
}

// A header that promises a picture whose body does not decode: the hand-back brings the
// logged placeholder, and a grid cut from it re-cuts its cells. Files that are missing or
// whose header is not sane never wait for the loader.
TEST_F(ImageLoaderTest, APictureThatFailsLaterBecomesThePlaceholderAndItsGridFollows) {
    std::vector<uint8_t> broken = kivtest::ReadFile(std::string(KIV_FIXTURES_DIR) + "/images/button3.png");
    ASSERT_GT(broken.size(), 40u);
    broken.resize(33);  // signature and header chunk (60 x 10) only
    broken.insert(broken.end(), 64, 0xAB);
    ASSERT_TRUE(kivtest::WriteFile(Images() + "broken.png", broken));
    kivImageGrid grid("broken.png", 6, 2, kivDecode::Later);
    EXPECT_FALSE(grid.IsReady());
    EXPECT_EQ(grid.GetCellWidth(), 10);
    EXPECT_EQ(grid.GetCellHeight(), 5);
    ASSERT_TRUE(WaitForHandBack());
    kivGameThreadQueue::Get().Drain();
    ASSERT_TRUE(grid.IsReady());
    EXPECT_TRUE(grid.IsPlaceholder());
    EXPECT_EQ(grid.GetCellWidth(), 100 / 6);
    EXPECT_EQ(grid.GetCellHeight(), 50);
    EXPECT_NE(Log().find("Unreadable Graphic -> broken.png"), std::string::npos);

    ASSERT_TRUE(kivtest::WriteText(Images() + "garbled.png", "not a picture at all"));
    for (const char* name : {"nowhere.png", "garbled.png"}) {
        kivImage image(name, kivDecode::Later);
        EXPECT_TRUE(image.IsReady()) << name;
        EXPECT_TRUE(image.IsPlaceholder()) << name;
        EXPECT_EQ(image.GetWidth(), 100) << name;
    }
    EXPECT_EQ(kivImageLoader::Get().GetPendingCount(), 0u);
}

// A stitched grid waits for each of its files and cuts its cells from their headers.
TEST_F(ImageLoaderTest, AStitchedGridIsReadyWhenEveryFileHasArrived) {
    CopyFixture("button3.png", Images() + "sheet00.png");
    CopyFixture("button3.png", Images() + "sheet10.png");
    kivImageGrid later("sheet", ".png", 2, 1, 12, 2, kivDecode::Later);
    kivImageGrid now("sheet", ".png", 2, 1, 12, 2);
    EXPECT_FALSE(later.IsReady());
    EXPECT_EQ(later.GetCellWidth(), now.GetCellWidth());
    EXPECT_EQ(later.GetCellHeight(), now.GetCellHeight());
    for (int i = 0; i < 500 && !later.IsReady(); ++i) {
        std::this_thread::sleep_for(2ms);
        kivGameThreadQueue::Get().Drain();
    }
    ASSERT_TRUE(later.IsReady());
    kivRect a, b;
    later.GetCellRectAt(7, 1, &a);
    now.GetCellRectAt(7, 1, &b);
    EXPECT_EQ(a.left, b.left);
    EXPECT_EQ(a.top, b.top);
    EXPECT_NE(later.GetSdlSurface(), nullptr);
}

// Whoever needs the pixels at once gets them: a queued picture is decoded on the caller's
// thread, one in flight is waited for; neither is handed over a second time later.
TEST_F(ImageLoaderTest, FinishingNowDecodesHereOrWaitsForTheDecodeInFlight) {
    CopyFixture("button3.png", Images() + "first.png");
    CopyFixture("tiny.png", Images() + "second.png");
    DecodeGate gate;
    gate.Hold("first.png");
    kivImage first("first.png", kivDecode::Later);
    ASSERT_TRUE(gate.WaitEntered());
    kivImage second("second.png", kivDecode::Later);  // queued behind the held decode
    second.FinishDecoding();
    EXPECT_TRUE(second.IsReady());
    EXPECT_FALSE(first.IsReady());
    std::thread opener([&gate] {
        std::this_thread::sleep_for(20ms);
        gate.Open();
    });
    first.FinishDecoding();
    opener.join();
    EXPECT_TRUE(first.IsReady());
    EXPECT_EQ(first.GetWidth(), 60);
    const std::vector<std::thread::id> threads = gate.Threads();
    ASSERT_EQ(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());  // first: the loader thread
    EXPECT_EQ(threads[1], std::this_thread::get_id());  // second: decoded here
    EXPECT_EQ(kivImageLoader::Get().GetPendingCount(), 0u);
    SDL_Surface* pixels = first.GetSdlSurface();
    kivGameThreadQueue::Get().Drain();
    EXPECT_EQ(first.GetSdlSurface(), pixels);
}

// A picture freed while the loader decodes it is never handed over (the address sanitizer
// watches the freed picture and the dropped pixels).
TEST_F(ImageLoaderTest, APictureFreedWhileDecodingIsNeverHandedOver) {
    CopyFixture("button3.png", Images() + "gone.png");
    DecodeGate gate;
    gate.Hold("gone.png");
    auto* image = new kivImage("gone.png", kivDecode::Later);
    ASSERT_TRUE(gate.WaitEntered());
    delete image;
    gate.Open();
    ASSERT_TRUE(WaitForHandBack());
    kivGameThreadQueue::Get().Drain();
    EXPECT_EQ(kivImageLoader::Get().GetPendingCount(), 0u);
}

// Quitting while a decode is in flight joins the thread once that decode ends, drops its
// result and what was queued, and hands nothing over afterwards; a picture still pending
// then is decoded on the spot when asked.
TEST_F(ImageLoaderTest, ShuttingDownWithADecodeInFlightJoinsAndDropsIt) {
    CopyFixture("button3.png", Images() + "slow.png");
    CopyFixture("tiny.png", Images() + "queued.png");
    DecodeGate gate;
    gate.Hold("slow.png");
    kivImage slow("slow.png", kivDecode::Later);
    kivImage queued("queued.png", kivDecode::Later);
    ASSERT_TRUE(gate.WaitEntered());
    std::thread opener([&gate] {
        std::this_thread::sleep_for(30ms);
        gate.Open();
    });
    kivImageLoader::Get().Shutdown();
    opener.join();
    EXPECT_FALSE(kivImageLoader::Get().IsRunning());
    EXPECT_EQ(kivGameThreadQueue::Get().Pending(), 0u);
    kivGameThreadQueue::Get().Drain();
    EXPECT_FALSE(slow.IsReady());
    EXPECT_FALSE(queued.IsReady());
    slow.FinishDecoding();
    EXPECT_TRUE(slow.IsReady());
    EXPECT_EQ(slow.GetWidth(), 60);
    EXPECT_FALSE(kivImageLoader::Get().IsRunning());
    // An idle loader shuts down at once, and starts again with the next request.
    kivImageLoader::Get().Shutdown();
    kivImage again("queued.png", kivDecode::Later);
    EXPECT_TRUE(kivImageLoader::Get().IsRunning());
    again.FinishDecoding();
    EXPECT_TRUE(again.IsReady());
}
