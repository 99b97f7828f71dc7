#pragma once
// The buffer an Animator records copies of its evaluation memory into, frame by frame, and
// plays them back from: unbounded, or a ring that keeps the latest frames.
#include <cstdint>
#include "Runtime/Animation/Controller/StrovanAllocator.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace strovan
{
namespace animation
{
struct AvatarMemory;
}
} // namespace strovan

class AvatarPlayback
{
public:
    // No buffer: recording fails until a capacity is set.
    static constexpr int32_t kNoBuffer = -1;
    static constexpr int32_t kUnbounded = 0;

    explicit AvatarPlayback(MemoryLabel label);
    virtual ~AvatarPlayback();
    AvatarPlayback(const AvatarPlayback&) = delete;
    AvatarPlayback& operator=(const AvatarPlayback&) = delete;

    // Drops every frame and sets the capacity: kNoBuffer, kUnbounded, or a ring of that many
    // frames. Any other negative capacity is refused (false, nothing changes).
    bool SetFrameCapacity(int32_t capacity);
    int32_t GetFrameCapacity() const { return m_FrameCapacity; }

    // Stores a copy of memory, timed the current frame's time plus timeStep (0 for the first
    // frame). False, with the buffer unchanged, when there is no buffer or the copy fails.
    bool RecordFrame(const strovan::animation::AvatarMemory& memory, float timeStep);

    // The frame to play at time: the last one not later than time (the first one when all
    // are later); it becomes the current frame. Null when the buffer is empty.
    const strovan::animation::AvatarMemory* FindFrame(float time, float& frameTime, uint32_t& frameSize);

    float GetCurrentTime() const;
    float GetStopTime() const;
    bool IsEmpty() const { return m_StartIndex == -1; }
    uint32_t GetFrameCount() const { return static_cast<uint32_t>(m_Frames.size()); }
    int32_t GetStartIndex() const { return m_StartIndex; }
    int32_t GetStopIndex() const { return m_StopIndex; }
    int32_t GetCurrentIndex() const { return m_CurrentIndex; }

private:
    struct Frame
    {
        strovan::animation::AvatarMemory* blob;
        uint32_t size;
        float time;
    };

    void FreeFrames();
    int32_t Next(int32_t index) const;

    dynamic_array<Frame> m_Frames;
    int32_t m_FrameCapacity = kNoBuffer;
    int32_t m_StartIndex = -1;
    int32_t m_StopIndex = -1;
    int32_t m_CurrentIndex = -1;
    strovan::memory::StrovanAllocator m_Allocator;
};
