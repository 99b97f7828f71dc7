#include "Runtime/Core/Containers/HandleAllocator.h"
#include <cstdio>
#include "Runtime/Core/Logging/LogAssert.h"

// Each slot: version in bits 24-31; bits 0-23 hold the slot's own index while in use, or
// the next free index while free.
//
// Versions count 1..255 and are never wrapped: a slot freed at version 255 is retired
// (kRetiredSlot, never on the free list again), so no handle ever given out can become
// valid again. kRetiredSlot's low bits (0xFFFFFF) are no index in use, because the
// largest index handed out is 0xFFFFFE.
namespace
{
const uint32_t kIndexMask = 0x00FFFFFFu;
const uint32_t kVersionShift = 24;
const uint32_t kLastVersion = 0xFFu;
const uint32_t kRetiredSlot = 0xFFFFFFFFu;
const uint32_t kReservedSlot = 0x00FFFFFFu;
const uint32_t kMaxSlots = 0x00FFFFFFu;  // indices 0..0xFFFFFE

uint32_t VersionOf(uint32_t value) { return value >> kVersionShift; }
}

HandleAllocator::HandleAllocator(MemoryLabel label) : m_Slots(label), m_FreeHead(1)
{
    m_Slots.push_back(kReservedSlot);
}

HandleAllocator::~HandleAllocator()
{
    m_Slots.clear();
    m_FreeHead = -1;
}

uint32_t HandleAllocator::Allocate()
{
    if (static_cast<uint32_t>(m_FreeHead) == m_Slots.size())
    {
        if (m_Slots.size() >= kMaxSlots)
        {
            DebugLogMessage("HandleAllocator: every handle index is in use or retired", 0, __FILE__, __LINE__,
                            kLogModeError);
            return 0;
        }
        if (!m_Slots.push_back(static_cast<uint32_t>(m_Slots.size() + 1)))
            return 0;
    }
    uint32_t index = static_cast<uint32_t>(m_FreeHead);
    uint32_t slot = m_Slots[index];
    m_FreeHead = static_cast<int32_t>(slot & kIndexMask);
    uint32_t handle = index | ((VersionOf(slot) + 1) << kVersionShift);
    m_Slots[index] = handle;
    return handle;
}

uint32_t HandleAllocator::AllocateIndex() { return Allocate() & kIndexMask; }

void HandleAllocator::Free(uint32_t handleOrIndex)
{
    uint32_t index = handleOrIndex & kIndexMask;
    bool inUse = index != 0 && index < m_Slots.size() && (m_Slots[index] & kIndexMask) == index;
    // A bare index frees whatever version the slot is at; a full handle must be the current one.
    if (!inUse || (VersionOf(handleOrIndex) != 0 && m_Slots[index] != handleOrIndex))
    {
        char message[96];
        std::snprintf(message, sizeof(message), "HandleAllocator: freeing a handle that is not in use (0x%08x)",
                      handleOrIndex);
        DebugLogMessage(message, 0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    Release(index);
}

void HandleAllocator::FreeAll()
{
    for (uint32_t index = 1; index < m_Slots.size(); ++index)
        if ((m_Slots[index] & kIndexMask) == index)
            Release(index);
}

bool HandleAllocator::IsValid(uint32_t handle) const
{
    uint32_t index = handle & kIndexMask;
    return index < m_Slots.size() && m_Slots[index] == handle;
}

void HandleAllocator::Release(uint32_t index)
{
    uint32_t version = VersionOf(m_Slots[index]);
    if (version == kLastVersion)
    {
        m_Slots[index] = kRetiredSlot;
        return;
    }
    m_Slots[index] = (version << kVersionShift) | static_cast<uint32_t>(m_FreeHead);
    m_FreeHead = static_cast<int32_t>(index);
}
