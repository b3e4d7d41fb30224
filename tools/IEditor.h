#pragma once

class kivScene;

// An editor that works straight on the house view. The host screen gives it input first
// (each handler answers whether it consumed the event) and lets it draw over the house.
class IEditor {
public:
    // How an editor tells the developer that something went wrong (a message box over the
    // host scene unless a test listens instead).
    using FailureReport = void (*)(kivScene* host, const char* text);

    virtual ~IEditor() = default;

    virtual void Reset() = 0;
    virtual void Draw() = 0;
    virtual bool OnChar(int character) = 0;
    virtual bool OnSpecialKey(int code) = 0;
    virtual bool OnKeyUp(int code) = 0;
    virtual bool OnMouseDown(int x, int y) = 0;
    virtual bool OnMouseUp(int x, int y) = 0;
    virtual bool OnMouseMove(int x, int y) = 0;
    virtual void Activate(bool on) = 0;

    // The scene a failure message box is shown over.
    void SetHostScene(kivScene* host) { m_host = host; }
    kivScene* GetHostScene() const { return m_host; }

    static void SetFailureReport(FailureReport report);  // null restores the message box
    static void ReportFailure(kivScene* host, const char* text);

private:
    kivScene* m_host = nullptr;
};
