#pragma once
// What the colliders' shape fitting needs of the renderers: a game object's renderer world
// box and its sprite renderer's sprite. Both answer from the game object's renderers; tests
// may set their own.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Filters/RendererLocalBounds.h"

class Sprite;
namespace Orvex
{
class GameObject;
}

// True with the world box of the game object's renderer when it has one with non-empty bounds.
typedef bool (*RendererWorldBoundsFunction)(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents);
// The sprite of the game object's sprite renderer (exact class), or null.
typedef const Sprite* (*SpriteRendererSpriteFunction)(Orvex::GameObject& gameObject);

void SetRendererBounds2DFunctions(RendererWorldBoundsFunction bounds, SpriteRendererSpriteFunction sprite);
bool GetRendererWorldBounds(Orvex::GameObject& gameObject, Vector3f& center, Vector3f& extents);
const Sprite* GetSpriteRendererSprite(Orvex::GameObject& gameObject);
