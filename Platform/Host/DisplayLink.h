#pragma once
// The frame timer: fires its action on every Nth display refresh of the application loop
// while it is added to the loop and not paused.
#include <cstdint>
#include <functional>

class DisplayLink
{
public:
    explicit DisplayLink(std::function<void()> action);
    ~DisplayLink();
    DisplayLink(const DisplayLink&) = delete;
    DisplayLink& operator=(const DisplayLink&) = delete;

    // Values below 1 become 1.
    void SetFrameInterval(int interval);
    int GetFrameInterval() const { return m_FrameInterval; }
    void SetPaused(bool paused) { m_Paused = paused; }
    bool IsPaused() const { return m_Paused; }
    void AddToRunLoop();
    void RemoveFromRunLoop();

    // Every added link is told of each refresh; it fires when its interval has passed.
    static void OnRefresh(uint64_t refreshIndex);

private:
    void Refresh(uint64_t refreshIndex);

    std::function<void()> m_Action;
    int m_FrameInterval = 1;
    uint64_t m_LastFired = 0;
    bool m_HasFired = false;
    bool m_Paused = false;
    bool m_Added = false;
};
