#pragma once
// An update list and its nodes. A list is an array of slots in call order, so a walk reads
// it front to back instead of chasing links. A node knows its list and slot: it can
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
    // Copied into the slot as the node is linked: not changed while it is listed.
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
    // Two arrays side by side, one entry each per slot. What a walk reads of every slot comes
    // four to a cache line: the behaviour to call and the bound call's function (the mark of
    // an empty slot once the node has left), so that the walk's own call reaches the
    // behaviour without reading the node, and the loads of the next behaviours can start
    // before the current call is made.
    struct alignas(16) CallSlot
    {
        Behaviour* owner;
        BoundCall::Function function;
    };
    // The rest, read only to move a slot, for a bound call and by edits.
    struct NodeSlot
    {
        BehaviourListNode* node;
        const void* context;
        void* target;
    };
    static_assert(sizeof(CallSlot) == 16, "four call slots to a cache line");
    // The function of an empty slot: a mark, never called.
    static BoundCall::Function EmptySlot() { return reinterpret_cast<BoundCall::Function>(uintptr_t(1)); }
    bool Grow(uint32_t slots);
    void Place(BehaviourListNode& node, uint32_t index, const BoundCall& call);
    // Moves the slot from down to to over an empty one.
    void MoveSlot(uint32_t from, uint32_t to);
    template <bool kBoundCalls, class Call, class Bound> void WalkSlots(Call& call, Bound& boundCall);
    // Makes the call of a slot (found at index once moved).
    template <bool kBoundCalls, class Call, class Bound>
    void MakeCall(const CallSlot& slot, uint32_t index, Call& call, Bound& boundCall);

    CallSlot* m_Calls = nullptr;
    NodeSlot* m_Nodes = nullptr;
    uint32_t m_Size = 0;
    uint32_t m_Capacity = 0;
    // Empty slots below m_Size.
    uint32_t m_Gaps = 0;
    // Where the walk in progress stops calling slots without checks; cut to 0 by an unlink
    // and by a move of the arrays.
    uint32_t m_UncheckedEnd = 0;
};

inline void BehaviourListNode::Unlink()
{
    if (list == nullptr)
        return;
    list->m_Calls[index].function = BehaviourList::EmptySlot();
    ++list->m_Gaps;
    list->m_UncheckedEnd = 0;
    list = nullptr;
}

inline void BehaviourListNode::BindCall(const BoundCall& call)
{
    if (list == nullptr)
        return;
    list->m_Calls[index].function = call.function;
    list->m_Nodes[index].context = call.context;
    list->m_Nodes[index].target = call.target;
}

inline void BehaviourListNode::DropCall()
{
    BindCall(BoundCall());
}

inline BoundCall BehaviourListNode::GetBoundCall() const
{
    if (list == nullptr)
        return BoundCall();
    BoundCall call;
    call.function = list->m_Calls[index].function;
    call.context = list->m_Nodes[index].context;
    call.target = list->m_Nodes[index].target;
    return call;
}

inline void BehaviourList::Place(BehaviourListNode& node, uint32_t index, const BoundCall& call)
{
    m_Calls[index].owner = node.owner;
    m_Calls[index].function = call.function;
    m_Nodes[index].node = &node;
    m_Nodes[index].context = call.context;
    m_Nodes[index].target = call.target;
    node.index = index;
}

inline void BehaviourList::MoveSlot(uint32_t from, uint32_t to)
{
    m_Calls[to] = m_Calls[from];
    m_Nodes[to] = m_Nodes[from];
    m_Nodes[to].node->index = to;
}

template <class Call> void BehaviourList::Walk(Call call)
{
    WalkSlots<false>(call, call);
}

template <class Call, class Bound> void BehaviourList::Walk(Call call, Bound boundCall)
{
    WalkSlots<true>(call, boundCall);
}

template <class Call> void BehaviourList::WalkWithBoundCalls(Call call)
{
    auto bound = [](BehaviourListNode& node, const BoundCall& boundCall) {
        boundCall.function(&node, boundCall.context, boundCall.target);
    };
    WalkSlots<true>(call, bound);
}

template <bool kBoundCalls, class Call, class Bound>
inline void BehaviourList::MakeCall(const CallSlot& slot, uint32_t index, Call& call, Bound& boundCall)
{
    if constexpr (kBoundCalls)
    {
        if (slot.function != nullptr)
        {
            const NodeSlot node = m_Nodes[index];
            BoundCall bound;
            bound.function = slot.function;
            bound.context = node.context;
            bound.target = node.target;
            boundCall(*node.node, bound);
            return;
        }
    }
    call(*slot.owner);
}

template <bool kBoundCalls, class Call, class Bound> void BehaviourList::WalkSlots(Call& call, Bound& boundCall)
{
    const uint32_t count = m_Size;
    uint32_t i = 0;
    // Without gaps the slots are called as they stand, until a call unlinks a node or moves
    // the arrays: that cuts the end, and the rest is walked with the checks below.
    if (m_Gaps == 0)
    {
        m_UncheckedEnd = count;
        const CallSlot* calls = m_Calls;
        for (; i < m_UncheckedEnd; ++i)
            MakeCall<kBoundCalls>(calls[i], i, call, boundCall);
    }
    // Every slot is read through the arrays again after a call: a push during the call may
    // have moved them. Slots are moved down over the gaps before their call, so a call may
    // unlink any node, itself included.
    uint32_t kept = i;
    for (; i < count; ++i)
    {
        const CallSlot slot = m_Calls[i];
        if (slot.function == EmptySlot())
        {
            --m_Gaps;
            continue;
        }
        if (kept != i)
            MoveSlot(i, kept);
        MakeCall<kBoundCalls>(slot, kept++, call, boundCall);
    }
    // Nodes pushed during the walk follow the kept ones.
    for (i = count; i < m_Size; ++i)
    {
        if (m_Calls[i].function == EmptySlot())
        {
            --m_Gaps;
            continue;
        }
        MoveSlot(i, kept++);
    }
    m_Size = kept;
    // A walk around this one (a call that walks the list again) goes on with the checks.
    m_UncheckedEnd = 0;
}
} // namespace Orvex
