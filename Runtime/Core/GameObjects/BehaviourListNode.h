#pragma once
// An intrusive node of a circular, doubly linked update list. A list head is a node whose
// links point to itself when the list is empty; a node outside every list has null links,
// so it can be unlinked without knowing which list holds it.

namespace Orvex
{
class Behaviour;

struct BehaviourListNode
{
    BehaviourListNode* previous = nullptr;
    BehaviourListNode* next = nullptr;
    Behaviour* owner = nullptr;

    BehaviourListNode() = default;
    explicit BehaviourListNode(Behaviour* behaviour) : owner(behaviour) {}
    // A node never outlives its list membership.
    ~BehaviourListNode() { Unlink(); }
    BehaviourListNode(const BehaviourListNode&) = delete;
    BehaviourListNode& operator=(const BehaviourListNode&) = delete;

    bool IsLinked() const { return next != nullptr; }

    void Unlink()
    {
        if (next == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = nullptr;
        next = nullptr;
    }

    // For list heads.
    void MakeEmptyHead()
    {
        previous = this;
        next = this;
    }
    bool IsEmptyHead() const { return next == this; }

    // Links the node (first unlinked) before this head, i.e. at the end of its list.
    void PushBack(BehaviourListNode& node)
    {
        node.Unlink();
        node.previous = previous;
        node.next = this;
        previous->next = &node;
        previous = &node;
    }

    // Moves every node of the other list to the end of this one, keeping their order.
    void SpliceBack(BehaviourListNode& other)
    {
        if (other.IsEmptyHead())
            return;
        BehaviourListNode* first = other.next;
        BehaviourListNode* last = other.previous;
        first->previous = previous;
        previous->next = first;
        last->next = this;
        previous = last;
        other.MakeEmptyHead();
    }
};
} // namespace Orvex
