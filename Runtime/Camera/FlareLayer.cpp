#include "Runtime/Camera/FlareLayer.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/FlareRendering.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/GI/FlareManager.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(FlareLayer, &FlareLayer::InitializeClass, nullptr, &FlareLayer::CleanupClass)

namespace
{
const Camera* CameraOf(const FlareLayer& layer)
{
    Orvex::GameObject* gameObject = layer.GetGameObjectPtr();
    Orvex::Component* camera = gameObject != nullptr ? gameObject->GetComponentByClassID(ClassID(Camera)) : nullptr;
    return static_cast<const Camera*>(camera);
}
} // namespace

FlareLayer::FlareLayer(MemoryLabel label) : Behaviour(label) {}

void FlareLayer::AddToManager()
{
    if (const Camera* camera = CameraOf(*this))
        GetFlareManager().AddCamera(*camera);
}

void FlareLayer::RemoveFromManager()
{
    if (const Camera* camera = CameraOf(*this))
        GetFlareManager().RemoveCamera(*camera);
}

void FlareLayer::InitializeClass()
{
    SetFlareHooks(true);
}

void FlareLayer::CleanupClass()
{
    SetFlareHooks(false);
    CleanupFlareMaterial();
}

bool HasEnabledFlareLayer(const Camera& camera)
{
    Orvex::GameObject* gameObject = camera.GetGameObjectPtr();
    const Orvex::Component* layer = gameObject != nullptr ? gameObject->GetComponentByClassID(ClassID(FlareLayer)) : nullptr;
    return layer != nullptr && static_cast<const FlareLayer*>(layer)->GetEnabled();
}
