#include "Runtime/Animation/AvatarPlayback.h"
#include "Runtime/Animation/Controller/AvatarMemoryBlob.h"
#include "Runtime/Core/Logging/LogAssert.h"

using strovan::animation::AvatarMemory;

AvatarPlayback::AvatarPlayback(MemoryLabel label) : m_Frames(label), m_Allocator(label)
{
}

AvatarPlayback::~AvatarPlayback()
{
    FreeFrames();
}

void AvatarPlayback::FreeFrames()
{
    for (const Frame& frame : m_Frames)
        m_Allocator.Deallocate(frame.blob);
    m_Frames.clear();
    m_StartIndex = m_StopIndex = m_CurrentIndex = -1;
}

bool AvatarPlayback::SetFrameCapacity(int32_t capacity)
{
    if (capacity < kNoBuffer)
        return false;
    FreeFrames();
    m_FrameCapacity = capacity;
    return true;
}

int32_t AvatarPlayback::Next(int32_t index) const
{
    return m_FrameCapacity >= 1 ? (index + 1) % m_FrameCapacity : index + 1;
}

bool AvatarPlayback::RecordFrame(const AvatarMemory& memory, float timeStep)
{
    if (m_FrameCapacity == kNoBuffer)
    {
        ErrorString("Could not record Animator. Frame allocation has failed.");
        return false;
    }
    // Copy first, so a refused allocation leaves every recorded frame in place.
    uint32_t size = 0;
    AvatarMemory* blob = strovan::animation::CopyAvatarMemoryBlob(memory, m_Allocator, size);
    if (blob == nullptr)
    {
        ErrorString("Could not record Animator. Frame allocation has failed.");
        return false;
    }
    const bool first = m_StartIndex == -1;
    const float time = first ? 0.0f : m_Frames[m_CurrentIndex].time + timeStep;
    m_CurrentIndex = Next(m_CurrentIndex);
    if (first || m_CurrentIndex == m_StartIndex)
        m_StartIndex = Next(m_StartIndex);
    m_StopIndex = m_CurrentIndex;
    const Frame frame = {blob, size, time};
    if (m_FrameCapacity >= 1 && m_CurrentIndex < static_cast<int32_t>(m_Frames.size()))
    {
        m_Allocator.Deallocate(m_Frames[m_CurrentIndex].blob);
        m_Frames[m_CurrentIndex] = frame;
        return true;
    }
    // Recording after playing an earlier frame goes on from it: the later frames of an
    // unbounded buffer are dropped, so the new one is the last and the indices name it.
    while (static_cast<int32_t>(m_Frames.size()) > m_CurrentIndex)
    {
        m_Allocator.Deallocate(m_Frames.back().blob);
        m_Frames.pop_back();
    }
    m_Frames.push_back(frame);
    return true;
}

const AvatarMemory* AvatarPlayback::FindFrame(float time, float& frameTime, uint32_t& frameSize)
{
    if (IsEmpty())
        return nullptr;
    int32_t chosen = m_StartIndex;
    for (int32_t index = m_StartIndex;; index = Next(index))
    {
        if (m_Frames[index].time > time)
            break;
        chosen = index;
        if (index == m_StopIndex)
            break;
    }
    m_CurrentIndex = chosen;
    frameTime = m_Frames[chosen].time;
    frameSize = m_Frames[chosen].size;
    return m_Frames[chosen].blob;
}

float AvatarPlayback::GetCurrentTime() const
{
    return m_CurrentIndex != -1 ? m_Frames[m_CurrentIndex].time : -1.0f;
}

float AvatarPlayback::GetStopTime() const
{
    return m_CurrentIndex != -1 ? m_Frames[m_StopIndex].time : -1.0f;
}
