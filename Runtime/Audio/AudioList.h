#pragma once
// A small intrusive list: each member owns its node (links and owner); a list is a sentinel
// node. Unlinking is safe on an unlinked node.
template <class T>
struct AudioListNode
{
    AudioListNode* prev = this;
    AudioListNode* next = this;
    T* owner = nullptr;

    explicit AudioListNode(T* o = nullptr) : owner(o) {}
    ~AudioListNode() { Unlink(); }
    AudioListNode(const AudioListNode&) = delete;
    AudioListNode& operator=(const AudioListNode&) = delete;

    bool IsLinked() const { return next != this; }
    void Unlink()
    {
        prev->next = next;
        next->prev = prev;
        prev = next = this;
    }
    // Links this node before `where` (at the end when `where` is a list's sentinel).
    void InsertBefore(AudioListNode& where)
    {
        Unlink();
        prev = where.prev;
        next = &where;
        where.prev->next = this;
        where.prev = this;
    }
};

template <class T>
struct AudioList
{
    AudioListNode<T> head;

    bool empty() const { return !head.IsLinked(); }
    void push_back(AudioListNode<T>& node) { node.InsertBefore(head); }
    AudioListNode<T>* begin() { return head.next; }
    AudioListNode<T>* end() { return &head; }
    int size() const
    {
        int n = 0;
        for (const AudioListNode<T>* p = head.next; p != &head; p = p->next)
            ++n;
        return n;
    }
    // Unlinks every node.
    void clear()
    {
        while (!empty())
            head.next->Unlink();
    }
};
