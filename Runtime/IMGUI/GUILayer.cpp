#include "Runtime/IMGUI/GUILayer.h"
#include <algorithm>
#include <limits>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/IMGUI/GUIElementRegistry.h"
#include "Runtime/IMGUI/TextRenderingModule.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS_WITH_CALLBACKS(GUILayer, &GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass)

namespace
{
constexpr uint32_t kNeverHitLayerBit = 1u << 2;

GUIElement* ResolveElement(InstanceID id)
{
    Object* object = Object::IDToPointer(id);
    if (object == nullptr || !object->IsDerivedFrom(ClassID(GUIElement)))
        return nullptr;
    GUIElement* element = static_cast<GUIElement*>(object);
    return element->GetGameObjectPtr() != nullptr ? element : nullptr;
}

float LocalZ(const GUIElement& element)
{
    const Transform* transform = element.GetGameObject().GetTransformPtr();
    return transform != nullptr ? transform->GetLocalPosition().z : 0.0f;
}

bool OnLayerIn(const GUIElement& element, uint32_t mask)
{
    return (mask & (1u << element.GetGameObject().GetLayer())) != 0;
}

Camera* CameraOf(const GUILayer& layer)
{
    Orvex::GameObject* object = layer.GetGameObjectPtr();
    return object != nullptr ? static_cast<Camera*>(object->GetComponentByClassID(ClassID(Camera))) : nullptr;
}
} // namespace

GUILayer::GUILayer(MemoryLabel label) : Behaviour(label) {}

void GUILayer::InitializeClass()
{
    CreateGUIElementRegistry();
    InstallTextRenderingModule();
}

void GUILayer::CleanupClass()
{
    RemoveTextRenderingModule();
    CleanupGUITextureShader();
    DestroyGUIElementRegistry();
}

void GUILayer::RenderGUILayer()
{
    GUIElementRegistry* registry = GetGUIElementRegistry();
    if (registry == nullptr)
        return;
    registry->ApplyPending();
    if (registry->GetElements().empty())
        return;
    dynamic_array<GUIElement*> elements(kMemTempAlloc);
    for (InstanceID id : registry->GetElements())
        if (GUIElement* element = ResolveElement(id))
            elements.push_back(element);
    std::stable_sort(elements.begin(), elements.end(),
                     [](const GUIElement* a, const GUIElement* b) { return LocalZ(*a) < LocalZ(*b); });
    Camera* camera = CameraOf(*this);
    if (camera == nullptr)
        return;
    const Rectf cameraRect = camera->GetScreenViewportRect();
    const uint32_t mask = camera->GetCullingMask();
    for (GUIElement* element : elements)
        if (OnLayerIn(*element, mask))
            element->RenderGUIElement(cameraRect);
}

GUIElement* GUILayer::HitTest(const Vector3f& screenPosition)
{
    Camera* camera = CameraOf(*this);
    GUIElementRegistry* registry = GetGUIElementRegistry();
    CameraManager* manager = GetCameraManagerPtr();
    if (camera == nullptr || registry == nullptr || manager == nullptr)
        return nullptr;
    const Vector3f viewport =
        camera->ScreenToViewportPoint(Vector3f(screenPosition.x, screenPosition.y, camera->GetNear()));
    if (!(viewport.x >= 0.0f && viewport.x < 1.0f && viewport.y >= 0.0f && viewport.y < 1.0f))
        return nullptr;
    const Rectf& window = manager->GetWindowRect();
    const Vector2f point(viewport.x * window.width, viewport.y * window.height);
    const Rectf cameraRect = camera->GetScreenViewportRect();
    const uint32_t mask = camera->GetCullingMask() & ~kNeverHitLayerBit;
    GUIElement* best = nullptr;
    float bestZ = -std::numeric_limits<float>::infinity();
    for (InstanceID id : registry->GetElements())
    {
        GUIElement* element = ResolveElement(id);
        if (element == nullptr || !OnLayerIn(*element, mask) || !element->HitTest(point, cameraRect))
            continue;
        const float z = LocalZ(*element);
        if (z > bestZ)
        {
            best = element;
            bestZ = z;
        }
    }
    return best;
}
