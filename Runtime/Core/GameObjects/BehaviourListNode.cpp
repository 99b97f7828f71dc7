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
        if (m_Calls[i].function != EmptySlot())
            m_Nodes[i].node->list = nullptr;
    }
    ORVEX_FREE(kMemDefault, m_Calls);
    ORVEX_FREE(kMemDefault, m_Nodes);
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
    // The call array grows first; when the node array cannot follow, the capacity stays and
    // the call array's extra room is unused.
    void* calls = ReallocateWithLabel(m_Calls, size_t(capacity) * sizeof(CallSlot), alignof(CallSlot), kMemDefault,
                                      kAllocateOptionReturnNullIfOutOfMemory, __FILE__, __LINE__);
    if (calls != nullptr)
    {
        m_Calls = static_cast<CallSlot*>(calls);
        m_UncheckedEnd = 0;
    }
    void* nodes = calls == nullptr ? nullptr
                                   : ReallocateWithLabel(m_Nodes, size_t(capacity) * sizeof(NodeSlot), alignof(NodeSlot),
                                                         kMemDefault, kAllocateOptionReturnNullIfOutOfMemory, __FILE__,
                                                         __LINE__);
    if (nodes == nullptr)
    {
        ErrorString("Out of memory for an update list: the behaviour is not added");
        return false;
    }
    m_Nodes = static_cast<NodeSlot*>(nodes);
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
        if (other.m_Calls[i].function == EmptySlot())
            continue;
        m_Calls[m_Size] = other.m_Calls[i];
        m_Nodes[m_Size] = other.m_Nodes[i];
        BehaviourListNode& node = *m_Nodes[m_Size].node;
        node.list = this;
        node.index = m_Size++;
    }
    other.m_Size = 0;
    other.m_Gaps = 0;
    other.m_UncheckedEnd = 0;
}
} // namespace Orvex
