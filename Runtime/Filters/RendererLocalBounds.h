#pragma once
// The box of a game object's renderer in the game object's own space, for components that
// fit themselves to what is drawn (the colliders).
#include "Runtime/Core/Math/Vector3.h"

namespace Orvex
{
class GameObject;
}

// The first renderer of the game object (its bounds refreshed when dirty), its world box
// carried into the game object's local space. False, with zero centre and extents, when the
// game object has no renderer or the renderer's bounds are empty.
bool GetRendererLocalBounds(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents);
