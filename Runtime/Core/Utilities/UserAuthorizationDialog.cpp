#include "Runtime/Core/Utilities/UserAuthorizationDialog.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"

namespace
{
constexpr int kHideInHierarchy = 1;
}

Orvex::Component* GetUserAuthorizationDialog(UserAuthorizationDialogState& state)
{
    Orvex::GameObject* host = state.host.Get();
    if (!state.wanted)
    {
        if (host != nullptr)
            DestroyObjectImmediate(host);
        return nullptr;
    }
    if (host == nullptr)
    {
        host = &CreateGameObjectWithComponents("", "Transform", "UserAuthorizationDialog", nullptr);
        state.host = PPtr<Orvex::GameObject>(host);
        host->SetHideFlags(kHideInHierarchy);
    }
    return host->GetComponentByClassID(ClassID(MonoBehaviour));
}
