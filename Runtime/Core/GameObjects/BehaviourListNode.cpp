#include "Runtime/Core/GameObjects/BehaviourListNode.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/MainThreadEdit.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace Orvex
{
namespace
{
constexpr uint32_t kFirstCapacity = 16;
}

void BehaviourListNode::UnlinkInDestructor()
{
    if (!CheckMainThreadEditInDestructor("An update list", owner))
        return;
    Unlink();
}

BehaviourList::~BehaviourList()
{
    for (uint32_t i = 0; i < m_Size; ++i)
    {
        if (m_Slots[i].node != nullptr)
            m_Slots[i].node->list = nullptr;
    }
    ORVEX_FREE(kMemDefault, m_Slots);
}

bool BehaviourList::Grow(uint32_t slots)
{
    if (slots <= m_Capacity)
        return true;
    uint64_t capacity = m_Capacity < kFirstCapacity ? kFirstCapacity : m_Capacity;
    while (capacity < slots)
        capacity *= 2;
    if (capacity > UINT32_MAX)
        capacity = UINT32_MAX;
    void* grown = ReallocateWithLabel(m_Slots, size_t(capacity) * sizeof(Slot), alignof(Slot),
                                      kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (grown == nullptr)
    {
        ErrorString("Out of memory for an update list: the behaviour is not added");
        return false;
    }
    m_Slots = static_cast<Slot*>(grown);
    m_Capacity = uint32_t(capacity);
    return true;
}

void BehaviourList::Reserve(uint32_t slots)
{
    Grow(slots);
}

void BehaviourList::PushBack(BehaviourListNode& node)
{
    node.Unlink();
    if (m_Size == UINT32_MAX || !Grow(m_Size + 1))
        return;
    node.list = this;
    Place(node, m_Size++, BoundCall());
}

void BehaviourList::SpliceBack(BehaviourList& other)
{
    if (&other == this)
        return;
    const uint32_t moving = other.m_Size - other.m_Gaps;
    if (moving == 0 || uint64_t(m_Size) + moving > UINT32_MAX || !Grow(m_Size + moving))
    {
        // Nodes that cannot move stay where they are.
        if (moving == 0)
            other.m_Size = other.m_Gaps = 0;
        return;
    }
    for (uint32_t i = 0; i < other.m_Size; ++i)
    {
        if (other.m_Slots[i].node == nullptr)
            continue;
        BehaviourListNode& node = *other.m_Slots[i].node;
        node.list = this;
        Place(node, m_Size++, other.m_Slots[i].call);
    }
    other.m_Size = 0;
    other.m_Gaps = 0;
}
} // namespace Orvex
