#pragma once
// Two-way user lists that link assets to the objects that use them. A list's entry names
// its partner (another list, or a node) and the position of the matching entry there (-1
// for a node). A node belongs to one list at a time and knows its entry's position.
// Entries are removed by moving the last one into the gap, so their order is not kept.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class Object;
struct MessageIdentifier;
struct MessageData;
class UserList;

class UserListNode
{
public:
    explicit UserListNode(Object* owner) : m_Owner(owner), m_List(nullptr), m_Index(-1) {}
    // Unlinks first.
    ~UserListNode();
    UserListNode(const UserListNode&) = delete;
    UserListNode& operator=(const UserListNode&) = delete;

    // Unlinks from the current list, then appends itself to list.
    void SetList(UserList* list);
    // Removes its entry when linked.
    void Clear();

    Object* GetOwner() const { return m_Owner; }
    UserList* GetList() const { return m_List; }
    int32_t GetIndex() const { return m_Index; }
    bool IsLinked() const { return m_List != nullptr; }

private:
    friend class UserList;
    Object* m_Owner;
    UserList* m_List;
    int32_t m_Index;
};

class UserList
{
public:
    struct Entry
    {
        // A UserList when partnerIndex is not -1, else a UserListNode.
        void* partner;
        int32_t partnerIndex;

        bool IsNode() const { return partnerIndex == -1; }
        UserList* PartnerList() const { return static_cast<UserList*>(partner); }
        UserListNode* PartnerNode() const { return static_cast<UserListNode*>(partner); }
    };

    explicit UserList(Object* owner, MemoryLabel label = kMemBaseObject) : m_Owner(owner), m_Entries(label) {}
    // Unlinks every partner first.
    ~UserList();
    UserList(const UserList&) = delete;
    UserList& operator=(const UserList&) = delete;

    // Links two lists to each other.
    static void AddUser(UserList& a, UserList& b);
    // Unlinks every partner and frees the entries.
    void Clear();
    // Removes entry i and repairs the back link of the entry moved into its place.
    void RemoveAt(size_t i);
    // Delivers the message to the owner of every partner, last entry first; when a
    // delivery shrinks the list the walk goes on from the new end.
    void SendMessage(const MessageIdentifier& message, MessageData& data);
    void Reserve(size_t n);

    Object* GetOwner() const { return m_Owner; }
    size_t size() const { return m_Entries.size(); }
    const Entry& operator[](size_t i) const { return m_Entries[i]; }
    size_t capacity() const { return m_Entries.capacity(); }

private:
    friend class UserListNode;
    Object* m_Owner;
    dynamic_array<Entry> m_Entries;
};
