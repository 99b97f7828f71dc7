#pragma once
// An update list and its nodes. A list is an array of node slots in call order, so a walk
// reads it front to back instead of chasing links. A node knows its list and slot: it can
// leave the list in constant time without being told which list holds it. Leaving empties
// the slot; the next walk closes the gaps as it goes.
#include <cstdint>

namespace Orvex
{
class Behaviour;
class BehaviourList;

// A plain call a behaviour may bind to its slot: a walk that allows bound calls makes it
// instead of the behaviour's virtual, from what the slot holds, so the behaviour itself is
// not read. The binder answers for it standing for the virtual while the node stays listed
// and drops it whenever that stops holding. The call never throws. Its first argument is
// the listed node (its owner is the behaviour), untyped so that layers below the object
// model can supply the call.
struct BoundCall
{
    using Function = void (*)(void* node, const void* context, void* target);
    Function function = nullptr;
    const void* context = nullptr;
    void* target = nullptr;
};

struct BehaviourListNode
{
    Behaviour* owner = nullptr;
    // Null outside every list.
    BehaviourList* list = nullptr;
    uint32_t index = 0;

    BehaviourListNode() = default;
    explicit BehaviourListNode(Behaviour* behaviour) : owner(behaviour) {}
    // A node never outlives its list membership. Only the main thread leaves a list here;
    // a destructor run elsewhere (the batch delete's worker) gets an error instead.
    ~BehaviourListNode()
    {
        if (list != nullptr)
            UnlinkInDestructor();
    }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsLinked() const { return list != nullptr; }
    inline void Unlink();
    // Binds the call to the node's slot; nothing while unlinked. Leaving the list drops it.
    inline void BindCall(const BoundCall& call);
    inline void DropCall();
    // The call bound to the slot; none while unlinked.
    inline BoundCall GetBoundCall() const;

private:
    void UnlinkInDestructor();
};

class BehaviourList
{
public:
    BehaviourList() = default;
    // Nodes still listed are unlinked.
    ~BehaviourList();
    BehaviourList(const BehaviourList&) = delete;
    BehaviourList& operator=(const BehaviourList&) = delete;

    // Links the node (first unlinked) at the end. Without memory for it the error is logged
    // and the node stays unlinked.
    void PushBack(BehaviourListNode& node);
    // Moves every node of the other list to the end of this one, keeping their order.
    void SpliceBack(BehaviourList& other);
    // Room for that many slots, so that later pushes and splices need no memory.
    void Reserve(uint32_t slots);

    // Slots in use, gaps included.
    uint32_t Size() const { return m_Size; }

    // Calls call (behaviour) for each node listed when the walk began, in order. A node
    // unlinked before its turn is skipped; one linked meanwhile waits for the next walk.
    template <class Call> void Walk(Call call);
    // The same, except that a slot holding a bound call gets bound (node, call) instead: the
    // caller makes the call, inside whatever it sets up once for the whole walk.
    template <class Call, class Bound> void Walk(Call call, Bound bound);
    // Bound calls made as they are.
    template <class Call> void WalkWithBoundCalls(Call call);

private:
    friend struct BehaviourListNode;
    // Two slots to a cache line: a bound call is made from its slot alone, and the walk's
    // own call reads the owner from the node, which lies inside the behaviour it calls.
    struct alignas(32) Slot
    {
        // Null once the node has left.
        BehaviourListNode* node;
        BoundCall call;
    };
    static_assert(sizeof(Slot) == 32, "a slot is half a cache line");
    bool Grow(uint32_t slots);
    void Place(BehaviourListNode& node, uint32_t index, const BoundCall& call);

    Slot* m_Slots = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
    // Empty slots below m_Size.
    uint32_t m_Gaps = 0;
};

inline void BehaviourListNode::Unlink()
{
    if (list == nullptr)
        return;
    list->m_Slots[index].node = nullptr;
    ++list->m_Gaps;
    list = nullptr;
}

inline void BehaviourListNode::BindCall(const BoundCall& call)
{
    if (list != nullptr)
        list->m_Slots[index].call = call;
}

inline void BehaviourListNode::DropCall()
{
    BindCall(BoundCall());
}

inline BoundCall BehaviourListNode::GetBoundCall() const
{
    return list != nullptr ? list->m_Slots[index].call : BoundCall();
}

inline void BehaviourList::Place(BehaviourListNode& node, uint32_t index, const BoundCall& call)
{
    Slot& slot = m_Slots[index];
    slot.node = &node;
    slot.call = call;
    node.index = index;
}

template <class Call> void BehaviourList::Walk(Call call)
{
    Walk(call, [&call](BehaviourListNode& node, const BoundCall&) { call(*node.owner); });
}

template <class Call> void BehaviourList::WalkWithBoundCalls(Call call)
{
    Walk(call, [](BehaviourListNode& node, const BoundCall& bound) { bound.function(&node, bound.context, bound.target); });
}

template <class Call, class Bound> void BehaviourList::Walk(Call call, Bound boundCall)
{
    // Every slot is read through m_Slots again after a call: a push during the call may
    // have moved the array. Nodes are moved down over the gaps before their call, so a
    // call may unlink any node, itself included.
    const uint32_t count = m_Size;
    uint32_t kept = 0;
    for (uint32_t i = 0; i < count; ++i)
    {
        BehaviourListNode* node = m_Slots[i].node;
        if (node == nullptr) [[unlikely]]
        {
            --m_Gaps;
            continue;
        }
        if (kept != i) [[unlikely]]
            Place(*node, kept, m_Slots[i].call);
        // Read before the call: a push during it may move the array.
        const BoundCall::Function function = m_Slots[kept].call.function;
        ++kept;
        if (function != nullptr)
        {
            const BoundCall bound = m_Slots[kept - 1].call;
            boundCall(*node, bound);
        }
        else
            call(*node->owner);
    }
    // Nodes pushed during the walk follow the kept ones.
    for (uint32_t i = count; i < m_Size; ++i)
    {
        if (m_Slots[i].node == nullptr)
        {
            --m_Gaps;
            continue;
        }
        Place(*m_Slots[i].node, kept++, m_Slots[i].call);
    }
    m_Size = kept;
}
} // namespace Orvex
