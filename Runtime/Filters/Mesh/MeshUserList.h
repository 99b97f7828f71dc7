#pragma once
// The objects that use a mesh, linked into it so its changes reach them: renderers and
// colliders (told by message) and one-frame renderers (told through their own calls).
#include <cstdint>

class Object;

// Intrusive two-way link; a linked node unlinks itself when it goes away.
struct MeshListLink
{
    explicit MeshListLink(void* node = nullptr) : owner(node) {}
    ~MeshListLink() { Unlink(); }
    MeshListLink(const MeshListLink&) = delete;
    MeshListLink& operator=(const MeshListLink&) = delete;

    bool IsLinked() const { return previous != nullptr; }
    void Unlink()
    {
        if (previous == nullptr)
            return;
        previous->next = next;
        next->previous = previous;
        previous = next = nullptr;
    }

    MeshListLink* previous = nullptr;
    MeshListLink* next = nullptr;
    void* owner;
};

struct MeshUserNode
{
    explicit MeshUserNode(Object* object = nullptr) : link(this), user(object) {}
    bool IsLinked() const { return link.IsLinked(); }
    void Unlink() { link.Unlink(); }

    MeshListLink link;
    Object* user;
};

class MeshOneFrameUser
{
public:
    MeshOneFrameUser() : link(this) {}
    virtual ~MeshOneFrameUser() {}
    // The mesh is being destroyed: forget it.
    virtual void OnMeshDeleted() = 0;
    virtual void OnMeshBoundsChanged() = 0;

    bool IsLinked() const { return link.IsLinked(); }
    void Unlink() { link.Unlink(); }

    MeshListLink link;
};

// A ring with a sentinel: an empty list points at itself.
template <class Node> class MeshIntrusiveList
{
public:
    MeshIntrusiveList() { m_Head.previous = m_Head.next = &m_Head; }
    ~MeshIntrusiveList() { UnlinkAll(); }
    MeshIntrusiveList(const MeshIntrusiveList&) = delete;
    MeshIntrusiveList& operator=(const MeshIntrusiveList&) = delete;

    bool empty() const { return m_Head.next == &m_Head; }
    void InsertAtFront(Node& node)
    {
        MeshListLink& link = node.link;
        link.Unlink();
        link.previous = &m_Head;
        link.next = m_Head.next;
        m_Head.next->previous = &link;
        m_Head.next = &link;
    }
    // Calls f on every node; f may unlink the node it gets.
    template <class F> void ForEach(F f)
    {
        for (MeshListLink* link = m_Head.next; link != &m_Head;)
        {
            MeshListLink* next = link->next;
            f(*static_cast<Node*>(link->owner));
            link = next;
        }
    }
    void UnlinkAll()
    {
        for (MeshListLink* link = m_Head.next; link != &m_Head;)
        {
            MeshListLink* next = link->next;
            link->previous = link->next = nullptr;
            link = next;
        }
        m_Head.previous = m_Head.next = &m_Head;
    }
    int size() const
    {
        int count = 0;
        for (const MeshListLink* link = m_Head.next; link != &m_Head; link = link->next)
            ++count;
        return count;
    }

private:
    MeshListLink m_Head;
};

typedef MeshIntrusiveList<MeshUserNode> MeshUserList;
typedef MeshIntrusiveList<MeshOneFrameUser> MeshOneFrameUserList;
