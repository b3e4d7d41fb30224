#pragma once
#include <cstdint>

// A player that renders a movie off screen, one frame per call, into 32-bit pixels
// (width x height, top-down, rows packed).
class IFlashPlayer {
public:
    virtual ~IFlashPlayer() = default;
    virtual bool Open(const char* name, int width, int height) = 0;
    virtual void Close() {}
    // Steps one frame and gives its pixels; false when nothing could be rendered.
    virtual bool RenderFrame(const uint32_t** pixels) = 0;
    virtual void AfterOpen() = 0;
    virtual void StopPlay() = 0;
    virtual void Unload() = 0;
    virtual void GotoFrame(int frame) = 0;
    virtual bool IsPlaying() = 0;
};

// The player of this platform. No Flash control exists here: Open says so in the log
// once and fails, and every other call does nothing, so nothing ever pretends to play.
class CFlashPlayer : public IFlashPlayer {
public:
    static constexpr const char* kNoControlText = "No Flash control is available; the splash shows its pictures only";

    bool Open(const char* name, int width, int height) override;
    bool RenderFrame(const uint32_t** pixels) override;
    void AfterOpen() override {}
    void StopPlay() override {}
    void Unload() override {}
    void GotoFrame(int) override {}
    bool IsPlaying() override { return false; }

private:
    bool m_noControlLogged = false;
};
