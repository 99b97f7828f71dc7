#pragma once
// A node of an intrusive circular doubly linked list. A list is a sentinel node whose links
// point at itself when empty; an element outside every list has null links. Unlinking is
// constant time and needs no knowledge of the list.
class ListElement
{
public:
    ListElement() = default;
    // An element never outlives its membership.
    ~ListElement() { RemoveFromList(); }
    ListElement(const ListElement&) = delete;
    ListElement& operator=(const ListElement&) = delete;

    bool IsInList() const { return m_Prev != nullptr; }
    // Does nothing when not linked.
    void RemoveFromList()
    {
        if (m_Prev == nullptr)
            return;
        m_Prev->m_Next = m_Next;
        m_Next->m_Prev = m_Prev;
        m_Prev = m_Next = nullptr;
    }
    // Links this element just before pos (before the sentinel: at the list's end); an element
    // already linked elsewhere is unlinked first.
    void InsertBefore(ListElement& pos)
    {
        RemoveFromList();
        m_Prev = pos.m_Prev;
        m_Next = &pos;
        pos.m_Prev->m_Next = this;
        pos.m_Prev = this;
    }
    // Makes this element an empty list's sentinel.
    void MakeSentinel() { m_Prev = m_Next = this; }

    ListElement* GetPrev() const { return m_Prev; }
    ListElement* GetNext() const { return m_Next; }

private:
    ListElement* m_Prev = nullptr;
    ListElement* m_Next = nullptr;
};
