#pragma once
// The host without a window: a screen of fixed size, a display that refreshes at a fixed
// rate on a clock of its own (refresh n is at n / rate seconds, whatever the wall clock
// says, so runs repeat exactly), life-cycle events scheduled by refresh index, and layers
// shown on EGL pbuffers of the surfaceless platform when graphics is on.
#include <cstdint>
#include <vector>
#include "Platform/Host/HostBackEnd.h"

class HeadlessBackEnd : public HostBackEnd
{
public:
    struct Options
    {
        // Without graphics no EGL display is opened (the graphics-free batch runs).
        bool graphics = true;
        float screenWidth = 1024.0f;
        float screenHeight = 768.0f;
        float screenScale = 1.0f;
        int refreshRate = 60;
    };

    HeadlessBackEnd();
    explicit HeadlessBackEnd(const Options& options);
    ~HeadlessBackEnd() override;

    // The event is reported by the first PumpEvents at or after that refresh (events of
    // one refresh in the order they were scheduled).
    void ScheduleEvent(uint64_t refreshIndex, HostLifecycleEvent event);
    uint64_t GetRefreshIndex() const { return m_RefreshIndex; }

    const char* GetName() const override { return "headless"; }
    bool Open(std::string* error) override;
    void Close() override;
    bool HasGraphics() const override { return m_Options.graphics; }
    float GetScreenWidth() const override { return m_Options.screenWidth; }
    float GetScreenHeight() const override { return m_Options.screenHeight; }
    float GetScreenScale() const override { return m_Options.screenScale; }
    void* CreateNativeWindow(float width, float height) override;
    void DestroyNativeWindow(void* window) override;
    void PumpEvents(LifecycleCallback callback, void* context) override;
    double WaitForRefresh() override;
    int GetRefreshRate() const override { return m_Options.refreshRate; }
    void* CreateLayerSurface(GLLayer& layer, int width, int height) override;
    void DestroyLayerSurface(void* surface) override;

private:
    struct ScheduledEvent
    {
        uint64_t refreshIndex;
        HostLifecycleEvent event;
    };

    Options m_Options;
    std::vector<ScheduledEvent> m_Events;
    uint64_t m_RefreshIndex = 0;
    bool m_Refreshed = false;
    bool m_Open = false;
};
