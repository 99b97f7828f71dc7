#include "Runtime/Camera/CommandBufferEventLists.h"
#include <new>
#include "Runtime/Camera/RenderingCommandBuffer.h"

CommandBufferEventLists::CommandBufferEventLists(int eventCount) : m_EventCount(eventCount > 0 ? eventCount : 0)
{
    m_Lists = static_cast<dynamic_array<RenderingCommandBuffer*>*>(
        ORVEX_MALLOC(kMemRenderer, sizeof(dynamic_array<RenderingCommandBuffer*>) * size_t(m_EventCount > 0 ? m_EventCount : 1)));
    for (int i = 0; i < m_EventCount; ++i)
        new (&m_Lists[i]) dynamic_array<RenderingCommandBuffer*>(kMemDynamicArray);
}

CommandBufferEventLists::~CommandBufferEventLists()
{
    for (int i = 0; i < m_EventCount; ++i)
        m_Lists[i].~dynamic_array<RenderingCommandBuffer*>();
    ORVEX_FREE(kMemRenderer, m_Lists);
}

void CommandBufferEventLists::ExecuteEvent(int eventIndex, GlobalShaderState& context)
{
    if (eventIndex < 0 || eventIndex >= m_EventCount)
        return;
    // By index: a buffer may change the lists of its owner while it replays.
    dynamic_array<RenderingCommandBuffer*>& list = m_Lists[eventIndex];
    for (size_t i = 0; i < list.size(); ++i)
        list[i]->Execute(context);
}

void CommandBufferEventLists::RemoveAll()
{
    for (int i = 0; i < m_EventCount; ++i)
        RemoveCommandBuffers(i);
}

void CommandBufferEventLists::ReleaseAllTemporaries()
{
    for (int i = 0; i < m_EventCount; ++i)
        for (RenderingCommandBuffer* buffer : m_Lists[i])
            buffer->ReleaseTemporaries();
}

bool CommandBufferEventLists::AddCommandBuffer(int eventIndex, RenderingCommandBuffer* buffer)
{
    if (eventIndex < 0 || eventIndex >= m_EventCount || buffer == nullptr)
        return false;
    if (!m_Lists[eventIndex].push_back(buffer))
        return false;
    buffer->Retain();
    return true;
}

void CommandBufferEventLists::RemoveCommandBuffer(int eventIndex, RenderingCommandBuffer* buffer)
{
    if (eventIndex < 0 || eventIndex >= m_EventCount)
        return;
    dynamic_array<RenderingCommandBuffer*>& list = m_Lists[eventIndex];
    for (size_t i = 0; i < list.size();)
    {
        if (list[i] != buffer)
        {
            ++i;
            continue;
        }
        list.erase(list.begin() + i);
        buffer->Release();
    }
}

void CommandBufferEventLists::RemoveCommandBuffers(int eventIndex)
{
    if (eventIndex < 0 || eventIndex >= m_EventCount)
        return;
    dynamic_array<RenderingCommandBuffer*> taken(kMemDynamicArray);
    taken.swap(m_Lists[eventIndex]);
    for (RenderingCommandBuffer* buffer : taken)
        buffer->Release();
}

int CommandBufferEventLists::GetCommandBufferCount(int eventIndex) const
{
    if (eventIndex < 0 || eventIndex >= m_EventCount)
        return 0;
    return int(m_Lists[eventIndex].size());
}

RenderingCommandBuffer* CommandBufferEventLists::GetCommandBuffer(int eventIndex, int index) const
{
    if (index < 0 || index >= GetCommandBufferCount(eventIndex))
        return nullptr;
    return m_Lists[eventIndex][size_t(index)];
}
