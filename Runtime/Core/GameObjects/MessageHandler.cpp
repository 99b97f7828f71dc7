#include "Runtime/Core/GameObjects/MessageHandler.h"
#include <cstdio>
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

void MessageHandlerEntry::SetHandler(int messageID, MessageHandlerFunction handler, int32_t parameterType)
{
    if (messageID < 0)
        return;
    if (handlers.size() <= size_t(messageID))
    {
        handlers.resize(size_t(messageID) + 1, nullptr);
        parameterTypes.resize(size_t(messageID) + 1, 0);
    }
    handlers[size_t(messageID)] = handler;
    parameterTypes[size_t(messageID)] = parameterType;
}

void MessageHandlerEntry::InheritFrom(const MessageHandlerEntry& base)
{
    if (handlers.size() < base.handlers.size())
    {
        handlers.resize(base.handlers.size(), nullptr);
        parameterTypes.resize(base.handlers.size(), 0);
    }
    for (size_t i = 0; i < base.handlers.size(); ++i)
    {
        if (handlers[i] == nullptr)
        {
            handlers[i] = base.handlers[i];
            parameterTypes[i] = base.parameterTypes[i];
        }
    }
    if (genericHandler == nullptr)
    {
        genericHandler = base.genericHandler;
        canHandleQuery = base.canHandleQuery;
    }
}

bool MessageHandlerEntry::HasOwnHandler(int messageID) const
{
    return messageID >= 0 && size_t(messageID) < handlers.size() && handlers[size_t(messageID)] != nullptr;
}

bool MessageHandlerEntry::WillHandle(Object* receiver, int messageID, uint32_t messageOptions) const
{
    if (HasOwnHandler(messageID))
        return true;
    if (genericHandler != nullptr && (messageOptions & kMessageToScripts) != 0)
        return canHandleQuery != nullptr && canHandleQuery(receiver, messageID);
    return false;
}

void MessageHandlerEntry::Invoke(Object* receiver, int messageID, MessageData* data) const
{
    if (HasOwnHandler(messageID))
        handlers[size_t(messageID)](receiver, messageID, data);
    else if (genericHandler != nullptr)
        genericHandler(receiver, messageID, data);
}

namespace
{
bool SameText(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

void ReportConflictingParameter(const char* name)
{
    char buffer[4096];
    std::snprintf(buffer, sizeof(buffer),
                  "There are conflicting definitions of the message: %s. The parameter of one message has to be "
                  "the same across all definitions of that message.",
                  name);
    ErrorString(buffer);
}
} // namespace

void MessageHandlers::AssignMessageIDs(const RegisteredMessageList& list)
{
    std::map<const char*, const MessageIdentifier*, MessageNameLess,
             STLAllocator<std::pair<const char* const, const MessageIdentifier*>, kMemTempAlloc>>
        listed;
    for (int i = 0; i < list.size(); ++i)
    {
        const MessageIdentifier* identifier = list[i];
        if ((identifier->options & kMessageUnlisted) != 0)
            continue;
        auto inserted = listed.emplace(identifier->name, identifier);
        if (inserted.second)
            continue;
        const MessageIdentifier* first = inserted.first->second;
        if (first->parameterType != identifier->parameterType)
            ReportConflictingParameter(identifier->name);
        if (!SameText(first->scriptParameterTypeName, identifier->scriptParameterTypeName))
            ReportConflictingParameter(identifier->name);
        if (first->options != identifier->options)
        {
            char buffer[4096];
            std::snprintf(buffer, sizeof(buffer), "There are conflicting options of the message: %s",
                          identifier->name);
            ErrorString(buffer);
        }
    }

    m_Identifiers.clear();
    m_NameToID.clear();
    m_Identifiers.reserve(listed.size());
    int id = 0;
    for (const auto& entry : listed)
    {
        MessageIdentifier copy = *entry.second;
        copy.messageID = id;
        m_Identifiers.push_back(copy);
        m_NameToID.emplace(entry.first, id);
        ++id;
    }
    m_MessageCount = id;

    for (int i = 0; i < list.size(); ++i)
    {
        MessageIdentifier* identifier = list[i];
        if ((identifier->options & kMessageUnlisted) != 0)
            continue;
        auto found = m_NameToID.find(identifier->name);
        if (found != m_NameToID.end())
            identifier->messageID = found->second;
    }
}

void MessageHandlers::GrowEntries(int classCount)
{
    if (classCount > 0 && m_PendingEntries.size() < size_t(classCount))
        m_PendingEntries.resize(size_t(classCount));
}

void MessageHandlers::RegisterHandler(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                                      int32_t parameterType)
{
    if (classID < 0 || classID >= kClassCount)
        return;
    GrowEntries(classID + 1);
    m_PendingEntries[size_t(classID)].SetHandler(message.messageID, handler, parameterType);
}

void MessageHandlers::RegisterGenericHandler(int classID, MessageHandlerFunction handler,
                                             CanHandleMessageQuery query)
{
    if (classID < 0 || classID >= kClassCount)
        return;
    GrowEntries(classID + 1);
    m_PendingEntries[size_t(classID)].genericHandler = handler;
    m_PendingEntries[size_t(classID)].canHandleQuery = query;
}

void MessageHandlers::Build()
{
    int highest = -1;
    for (int classID = 0; classID < kClassCount; ++classID)
    {
        if (Object::ClassIDToRTTI(classID) != nullptr)
            highest = classID;
    }
    m_ClassCount = highest + 1 > 0 ? highest + 1 : 1;
    // Handlers registered for classes that are not registered cannot be reached.
    m_PendingEntries.resize(size_t(m_ClassCount));

    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const RTTI* rtti = Object::ClassIDToRTTI(classID);
        if (rtti == nullptr)
            continue;
        for (const RTTI* base = rtti->base; base != nullptr && base->classID != 0; base = base->base)
            m_PendingEntries[size_t(classID)].InheritFrom(m_PendingEntries[size_t(base->classID)]);
    }
    FillBitTable();
    m_PendingEntries.clear();
}

void MessageHandlers::FillBitTable()
{
    m_Entries = m_PendingEntries;
    const size_t bitCount = size_t(m_ClassCount) * size_t(m_MessageCount);
    m_Bits.assign((bitCount + 31) / 32, 0u);
    for (int classID = 0; classID < m_ClassCount; ++classID)
    {
        const MessageHandlerEntry& entry = m_Entries[size_t(classID)];
        for (int messageID = 0; messageID < m_MessageCount; ++messageID)
        {
            const MessageIdentifier& message = m_Identifiers[size_t(messageID)];
            const bool own = entry.HasOwnHandler(messageID);
            const bool handles = own || (entry.genericHandler != nullptr && (message.options & kMessageToScripts));
            if (!handles)
                continue;
            bool accepted = true;
            if (size_t(messageID) < entry.parameterTypes.size())
            {
                const int32_t declared = entry.parameterTypes[size_t(messageID)];
                if (declared != 0 && declared != message.parameterType)
                {
                    accepted = false;
                    char buffer[4096];
                    std::snprintf(buffer, sizeof(buffer),
                                  "The message: %s in the class with classID: %d uses a parameter type that is "
                                  "different from the message's parameter type: %d != %d.",
                                  message.name, classID, declared, message.parameterType);
                    ErrorString(buffer);
                }
            }
            if (accepted)
            {
                const size_t bit = size_t(classID) + size_t(m_ClassCount) * size_t(messageID);
                m_Bits[bit / 32] |= 1u << (bit % 32);
            }
        }
    }
}

bool MessageHandlers::WillHandle(Object* receiver, int classID, int messageID) const
{
    if (classID < 0 || size_t(classID) >= m_Entries.size() || messageID < 0 || messageID >= m_MessageCount)
        return false;
    return m_Entries[size_t(classID)].WillHandle(receiver, messageID, m_Identifiers[size_t(messageID)].options);
}

void MessageHandlers::Invoke(Object* receiver, int classID, int messageID, MessageData* data) const
{
    if (classID < 0 || size_t(classID) >= m_Entries.size())
        return;
    m_Entries[size_t(classID)].Invoke(receiver, messageID, data);
}

const char* MessageHandlers::GetMessageName(int messageID) const
{
    if (messageID < 0 || messageID >= m_MessageCount)
        return nullptr;
    return m_Identifiers[size_t(messageID)].name;
}

int32_t MessageHandlers::GetMessageParamType(int messageID) const
{
    if (messageID < 0 || messageID >= m_MessageCount)
        return 0;
    return m_Identifiers[size_t(messageID)].parameterType;
}

MessageIdentifier MessageHandlers::GetMessageIdentifier(int messageID) const
{
    if (messageID < 0 || messageID >= m_MessageCount)
        return MessageIdentifier(nullptr, 0, 0);
    return m_Identifiers[size_t(messageID)];
}

int MessageHandlers::FindMessageID(const char* name) const
{
    if (name == nullptr)
        return -1;
    auto found = m_NameToID.find(name);
    return found != m_NameToID.end() ? found->second : -1;
}

namespace
{
MessageHandlers* gMessageHandlers = nullptr;

void DestroyMessageHandlersAtShutdown(void*)
{
    DestroyMessageHandlers();
}

// Order 1: after the message list in the init order, so the table goes before the list at
// shutdown.
StaticInitCleanupRegistration gMessageHandlersRegistration(nullptr, DestroyMessageHandlersAtShutdown, 1);
} // namespace

void CreateMessageHandlers()
{
    DestroyMessageHandlers();
    gMessageHandlers = ORVEX_NEW(MessageHandlers, kMemBaseObject)();
    if (gMessageHandlers == nullptr)
        return;
    if (const RegisteredMessageList* list = GetRegisteredMessageList())
        gMessageHandlers->AssignMessageIDs(*list);
}

void RegisterMessageHandler(int classID, const MessageIdentifier& message, MessageHandlerFunction handler,
                            int32_t parameterType)
{
    if (gMessageHandlers != nullptr)
        gMessageHandlers->RegisterHandler(classID, message, handler, parameterType);
}

void RegisterGenericMessageHandler(int classID, MessageHandlerFunction handler, CanHandleMessageQuery query)
{
    if (gMessageHandlers != nullptr)
        gMessageHandlers->RegisterGenericHandler(classID, handler, query);
}

void BuildMessageHandlerTable()
{
    if (gMessageHandlers != nullptr)
        gMessageHandlers->Build();
}

void DestroyMessageHandlers()
{
    ORVEX_DELETE(gMessageHandlers, kMemBaseObject);
    gMessageHandlers = nullptr;
}

const MessageHandlers* GetMessageHandlers()
{
    return gMessageHandlers;
}

void SendMessageToAllActiveGameObjects(const MessageIdentifier& message, MessageData& data)
{
    // Two arrays in temporary memory, taken once and freed in reverse order: a node per game
    // object would be freed out of order, and each such free walks the temporary stack.
    dynamic_array<Object*> gameObjects(kMemTempAlloc);
    Object::FindObjectsOfType(ClassID(GameObject), &gameObjects, true);
    dynamic_array<InstanceID> active(kMemTempAlloc);
    active.reserve(gameObjects.size());
    for (Object* object : gameObjects)
    {
        if (static_cast<Orvex::GameObject*>(object)->IsActiveInHierarchy())
            active.push_back(object->GetInstanceID());
    }
    // Ascending instance IDs, as found; receivers may destroy or deactivate the others.
    for (InstanceID id : active)
    {
        Object* object = Object::IDToPointer(id);
        if (object == nullptr || !object->IsDerivedFrom(ClassID(GameObject)))
            continue;
        Orvex::GameObject* gameObject = static_cast<Orvex::GameObject*>(object);
        if (gameObject->IsActiveInHierarchy())
            gameObject->SendMessageToComponents(message, data);
    }
}
