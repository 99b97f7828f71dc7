#pragma once
// The native rendering plugins the player has loaded. A plugin may have an event callback,
// which the device's SendPluginEvent calls with the event ID. Main thread only, except that
// a device on the render thread walks the list while the main thread does not change it.
#include <functional>
#include <vector>

typedef void (*RenderingPluginEventFunc)(int eventID);

struct RenderingPluginRecord
{
    const char* name = nullptr;
    // Null for a plugin without events.
    RenderingPluginEventFunc onEvent = nullptr;
};

class RenderingPluginList
{
public:
    void Add(const RenderingPluginRecord& record);
    // Forgets every record of that name.
    void Remove(const char* name);
    void Clear();
    size_t GetCount() const { return m_Records.size(); }
    // The callbacks present, in the order the plugins were added.
    void ForEachEventCallback(const std::function<void(RenderingPluginEventFunc)>& visit) const;

private:
    std::vector<RenderingPluginRecord> m_Records;
};

RenderingPluginList& GetRenderingPluginList();
