#include "Runtime/IMGUI/GUIElement.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/IMGUI/GUIElementRegistry.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(GUIElement)

GUIElement::GUIElement(MemoryLabel label) : Behaviour(label) {}

void GUIElement::AddToManager()
{
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->QueueAdd(GetInstanceID());
}

void GUIElement::RemoveFromManager()
{
    if (GUIElementRegistry* registry = GetGUIElementRegistry())
        registry->QueueRemove(GetInstanceID());
}

bool GUIElement::HitTest(const Vector2f& point, const Rectf& cameraRect)
{
    const Rectf rect = GetScreenRect(cameraRect);
    return point.x >= rect.x && point.x < rect.x + rect.width && point.y >= rect.y && point.y < rect.y + rect.height;
}
