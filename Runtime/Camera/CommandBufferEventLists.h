#pragma once
// The command buffers of one camera (23 events) or one light (4 events), one list per event,
// each entry holding a reference to its buffer.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class RenderingCommandBuffer;
struct GlobalShaderState;

constexpr int kCameraEventCount = 23;
constexpr int kLightEventCount = 4;

class CommandBufferEventLists
{
public:
    explicit CommandBufferEventLists(int eventCount);
    // Releases nothing: owners remove their buffers first (RemoveAll).
    ~CommandBufferEventLists();
    CommandBufferEventLists(const CommandBufferEventLists&) = delete;
    CommandBufferEventLists& operator=(const CommandBufferEventLists&) = delete;

    int GetEventCount() const { return m_EventCount; }
    // Replays every buffer of the event in list order.
    void ExecuteEvent(int eventIndex, GlobalShaderState& context);
    // Every buffer released, every list emptied.
    void RemoveAll();
    // Every buffer's borrowed temporaries back to the pool (after the owner's render).
    void ReleaseAllTemporaries();

    // Appends the buffer to the event's list and takes a reference; false for a bad event.
    bool AddCommandBuffer(int eventIndex, RenderingCommandBuffer* buffer);
    // Removes every entry of the buffer from the event's list, releasing each reference.
    void RemoveCommandBuffer(int eventIndex, RenderingCommandBuffer* buffer);
    // Removes every buffer of the event.
    void RemoveCommandBuffers(int eventIndex);
    int GetCommandBufferCount(int eventIndex) const;
    RenderingCommandBuffer* GetCommandBuffer(int eventIndex, int index) const;

private:
    int m_EventCount;
    dynamic_array<RenderingCommandBuffer*>* m_Lists;
};
