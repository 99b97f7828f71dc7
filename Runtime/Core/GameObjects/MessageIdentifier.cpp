#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include <cstring>
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"

#define ORVEX_DEFINE_MESSAGE(variable, name, param, options, scriptType)                                     \
    MessageIdentifier variable(name, param, options, scriptType);
ORVEX_BUILTIN_MESSAGES(ORVEX_DEFINE_MESSAGE)
#undef ORVEX_DEFINE_MESSAGE

void MessageData::SetInt(int32_t v)
{
    type = kMessageParamInt;
    value = v;
}

void MessageData::SetBool(bool v)
{
    type = kMessageParamBool;
    value = v ? 1 : 0;
}

void MessageData::SetFloat(float v)
{
    type = kMessageParamFloat;
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof(bits));
    value = static_cast<intptr_t>(bits);
}

float MessageData::GetFloat() const
{
    const uint32_t bits = static_cast<uint32_t>(value);
    float v;
    std::memcpy(&v, &bits, sizeof(v));
    return v;
}

void MessageData::SetPointer(int32_t pointerType, const void* pointer)
{
    type = pointerType;
    value = reinterpret_cast<intptr_t>(pointer);
}

RegisteredMessageList::RegisteredMessageList() : m_Items(nullptr), m_Count(0), m_Capacity(0) {}

RegisteredMessageList::~RegisteredMessageList()
{
    if (m_Items != nullptr)
        ORVEX_FREE(kMemBaseObject, m_Items);
}

void RegisteredMessageList::Append(MessageIdentifier* identifier)
{
    if (m_Count == m_Capacity)
    {
        const int capacity = m_Capacity == 0 ? 64 : m_Capacity * 2;
        void* grown = ORVEX_REALLOC(kMemBaseObject, m_Items, sizeof(MessageIdentifier*) * size_t(capacity));
        if (grown == nullptr)
            return;
        m_Items = static_cast<MessageIdentifier**>(grown);
        m_Capacity = capacity;
    }
    m_Items[m_Count++] = identifier;
}

namespace
{
RegisteredMessageList* gRegisteredMessages = nullptr;

void RegisterBuiltinMessages(void*)
{
    if (gRegisteredMessages == nullptr)
        gRegisteredMessages = ORVEX_NEW(RegisteredMessageList, kMemBaseObject)();
    if (gRegisteredMessages == nullptr)
        return;
#define ORVEX_APPEND_MESSAGE(variable, name, param, options, scriptType) gRegisteredMessages->Append(&variable);
    ORVEX_BUILTIN_MESSAGES(ORVEX_APPEND_MESSAGE)
#undef ORVEX_APPEND_MESSAGE
}

void ReleaseRegisteredMessageList(void*)
{
    ORVEX_DELETE(gRegisteredMessages, kMemBaseObject);
    gRegisteredMessages = nullptr;
}

StaticInitCleanupRegistration gBuiltinMessagesRegistration(RegisterBuiltinMessages, ReleaseRegisteredMessageList,
                                                           0);
} // namespace

RegisteredMessageList* GetRegisteredMessageList()
{
    return gRegisteredMessages;
}
