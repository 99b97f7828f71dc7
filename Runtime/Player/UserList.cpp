#include "Runtime/Player/UserList.h"
#include "Runtime/Core/GameObjects/GameObject.h"

UserListNode::~UserListNode()
{
    Clear();
}

void UserListNode::SetList(UserList* list)
{
    Clear();
    if (list == nullptr)
        return;
    list->m_Entries.push_back(UserList::Entry{this, -1});
    m_List = list;
    m_Index = int32_t(list->m_Entries.size()) - 1;
}

void UserListNode::Clear()
{
    if (m_List == nullptr)
        return;
    m_List->RemoveAt(size_t(m_Index));
    m_List = nullptr;
    m_Index = -1;
}

UserList::~UserList()
{
    Clear();
}

void UserList::AddUser(UserList& a, UserList& b)
{
    const int32_t aCount = int32_t(a.m_Entries.size());
    const int32_t bCount = int32_t(b.m_Entries.size());
    a.m_Entries.push_back(Entry{&b, bCount});
    b.m_Entries.push_back(Entry{&a, aCount});
}

void UserList::Clear()
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
    {
        const Entry entry = m_Entries[i];
        if (entry.IsNode())
        {
            entry.PartnerNode()->m_List = nullptr;
            entry.PartnerNode()->m_Index = -1;
        }
        else
            entry.PartnerList()->RemoveAt(size_t(entry.partnerIndex));
    }
    m_Entries.clear();
}

void UserList::RemoveAt(size_t i)
{
    const size_t last = m_Entries.size() - 1;
    if (i != last)
    {
        m_Entries[i] = m_Entries[last];
        const Entry& moved = m_Entries[i];
        if (moved.IsNode())
            moved.PartnerNode()->m_Index = int32_t(i);
        else
            moved.PartnerList()->m_Entries[size_t(moved.partnerIndex)].partnerIndex = int32_t(i);
    }
    m_Entries.pop_back();
}

void UserList::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    for (ptrdiff_t i = ptrdiff_t(m_Entries.size()) - 1; i >= 0;)
    {
        const Entry& entry = m_Entries[size_t(i)];
        Object* owner = entry.IsNode() ? entry.PartnerNode()->GetOwner() : entry.PartnerList()->GetOwner();
        if (owner != nullptr)
            Orvex::SendMessageToObject(*owner, message, data);
        --i;
        if (i >= ptrdiff_t(m_Entries.size()))
            i = ptrdiff_t(m_Entries.size()) - 1;
    }
}

void UserList::Reserve(size_t n)
{
    m_Entries.reserve(n);
}
