#pragma once
// The camera component that finds the legacy GUI element under a screen point.
#include "ScriptAPI/Modules/GUIElement.h"

namespace OrvexEngine
{
struct Vector3;

class GUILayer : public Behaviour
{
    ORVEX_SCRIPT_CLASS_BODY(GUILayer)
public:
    // The element under the screen position (z ignored) for this layer's camera, or null.
    // Raises NullReferenceException for a null or destroyed component.
    Ref<GUIElement> HitTest(const Vector3& screenPosition);

private:
    static Ref<GUIElement> INTERNAL_CALL_HitTest(GUILayer* self, const Vector3& screenPosition);
};
} // namespace OrvexEngine
