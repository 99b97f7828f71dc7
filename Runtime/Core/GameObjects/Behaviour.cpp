#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/GameObjects/BaseBehaviourManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"

namespace
{
void InitializeBehaviourClass()
{
    Orvex::CreateBehaviourManagers();
}

void CleanupBehaviourClass()
{
    Orvex::DestroyBehaviourManagers();
}
} // namespace

namespace Orvex
{
IMPLEMENT_CLASS_WITH_CALLBACKS(Behaviour, &InitializeBehaviourClass, nullptr, &CleanupBehaviourClass)

Behaviour::Behaviour(MemoryLabel label) : Component(label), m_Enabled(1), m_IsAdded(0) {}

bool Behaviour::IsGameObjectActive() const
{
    GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActiveInHierarchy();
}

void Behaviour::AfterLoad(AfterLoadMode mode)
{
    Component::AfterLoad(mode);
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::Deactivate(DeactivateOperation)
{
    if (m_IsAdded == 0)
        return;
    m_IsAdded = 0;
    RemoveFromManager();
}

void Behaviour::Update() {}

void Behaviour::FixedUpdate() {}

void Behaviour::LateUpdate() {}

void Behaviour::SetEnabled(bool enabled)
{
    if (GetEnabled() == enabled)
        return;
    m_Enabled = enabled ? 1 : 0;
    UpdateEnabledState(IsGameObjectActive());
}

void Behaviour::UpdateEnabledState(bool activeInHierarchy)
{
    if (activeInHierarchy)
    {
        if (m_IsAdded == m_Enabled)
            return;
        if (m_Enabled != 0)
        {
            m_IsAdded = 1;
            AddToManager();
        }
        else
        {
            m_IsAdded = 0;
            RemoveFromManager();
        }
    }
    else if (m_IsAdded != 0)
    {
        m_IsAdded = 0;
        RemoveFromManager();
    }
}
} // namespace Orvex
