#include "Runtime/Core/GameObjects/Component.h"
#include <cstdio>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace Orvex
{
IMPLEMENT_CLASS(Component)

Component::Component(MemoryLabel label) : EditorExtension(label), m_GameObject(nullptr) {}

void Component::AfterLoad(AfterLoadMode) {}

void Component::CheckConsistency()
{
    if (m_GameObject == nullptr || m_GameObject->GetComponentIndex(this) != -1)
        return;
    char buffer[1024];
    std::snprintf(buffer, sizeof(buffer), "CheckConsistency: GameObject does not reference component %s. Fixing.",
                  GetClassName());
    ErrorStringObject(buffer, m_GameObject);
    m_GameObject->AttachComponent(*this);
}

const char* Component::GetName() const
{
    return m_GameObject != nullptr ? m_GameObject->GetName() : GetClassName();
}

void Component::SetName(const char* name)
{
    if (m_GameObject != nullptr)
        m_GameObject->SetName(name);
}

uint32_t Component::GetMessageMask()
{
    return 0;
}

void Component::SupportedMessagesDidChange(uint32_t) {}

void Component::WillDestroyComponent() {}

void Component::Deactivate(DeactivateOperation) {}

void Component::SendMessage(const MessageIdentifier& message, MessageData& data)
{
    if (m_GameObject != nullptr)
        m_GameObject->SendMessageToComponents(message, data);
}
} // namespace Orvex
