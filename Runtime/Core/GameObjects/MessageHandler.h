#pragma once
// The message table: message IDs in byte order of the names, one handler entry per class
// (inherited down the class hierarchy) and the bit table of classes by messages that the
// senders test before each call.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <vector>
#include "Runtime/Core/Allocator/STLAllocator.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"

class Object;

typedef void (*MessageHandlerFunction)(Object* receiver, int messageID, MessageData* data);
typedef bool (*CanHandleMessageQuery)(Object* receiver, int messageID);

template <class T> using MessageTableVector = std::vector<T, STLAllocator<T, kMemBaseObject>>;

// Byte order of NUL-terminated names: the shorter of two equal prefixes first.
struct MessageNameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

struct MessageHandlerEntry
{
    MessageTableVector<MessageHandlerFunction> handlers;
    // Parallel to handlers: the parameter type the class declared, 0 accepts any.
    MessageTableVector<int32_t> parameterTypes;
    MessageHandlerFunction genericHandler = nullptr;
    CanHandleMessageQuery canHandleQuery = nullptr;

    void SetHandler(int messageID, MessageHandlerFunction handler, int32_t parameterType);
    // Fills what this entry lacks from the base's entry.
    void InheritFrom(const MessageHandlerEntry& base);
    bool HasOwnHandler(int messageID) const;
    bool WillHandle(Object* receiver, int messageID, uint32_t messageOptions) const;
    void Invoke(Object* receiver, int messageID, MessageData* data) const;
};

class MessageHandlers
{
public:
    // Numbers the listed identifiers of the list by byte order of their names and writes
    // each ID into the identifiers; reports conflicting definitions of one name.
    void AssignMessageIDs(const RegisteredMessageList& list);

    // The per-class registrations, collected until Build.
    void RegisterHandler(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                         int32_t parameterType);
    void RegisterGenericHandler(int classID, MessageHandlerFunction handler, CanHandleMessageQuery query);
    // Inherits the handlers down the registered classes and fills the bit table.
    void Build();

    bool HasBit(int classID, int messageID) const
    {
        if (classID < 0 || classID >= m_ClassCount || messageID < 0 || messageID >= m_MessageCount)
            return false;
        const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageID);
        return (m_Bits[bit / 32] >> (bit % 32)) & 1u;
    }
    bool WillHandle(Object* receiver, int classID, int messageID) const;
    void Invoke(Object* receiver, int classID, int messageID, MessageData* data) const;

    int GetClassCount() const { return m_ClassCount; }
    int GetMessageCount() const { return m_MessageCount; }
    const char* GetMessageName(int messageID) const;
    int32_t GetMessageParamType(int messageID) const;
    MessageIdentifier GetMessageIdentifier(int messageID) const;
    // -1 for a name that has no ID.
    int FindMessageID(const char* name) const;
    const MessageTableVector<uint32_t>& GetBitTable() const { return m_Bits; }

private:
    void GrowEntries(int classCount);
    void FillBitTable();

    MessageTableVector<uint32_t> m_Bits;
    int m_ClassCount = 0;
    int m_MessageCount = 0;
    MessageTableVector<MessageIdentifier> m_Identifiers;
    // Keys are the identifiers' names, which are never freed.
    std::map<const char*, int, MessageNameLess, STLAllocator<std::pair<const char* const, int>, kMemBaseObject>>
        m_NameToID;
    MessageTableVector<MessageHandlerEntry> m_Entries;
    // The registrations before Build.
    MessageTableVector<MessageHandlerEntry> m_PendingEntries;
};

// Start-up step after class registration: the global table and its message IDs.
void CreateMessageHandlers();
// From class-initialisation hooks, between CreateMessageHandlers and BuildMessageHandlerTable.
void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                            int32_t parameterType);
void RegisterGenericMessageHandler(int classID, MessageHandlerFunction handler, CanHandleMessageQuery query);
// Start-up step after the class-initialisation hooks.
void BuildMessageHandlerTable();
void DestroyMessageHandlers();
// Null before CreateMessageHandlers and after DestroyMessageHandlers.
const MessageHandlers* GetMessageHandlers();

// Delivers to the components of every game object that is active in the hierarchy, in
// ascending instance-ID order; game objects destroyed or deactivated meanwhile are skipped.
void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data);
