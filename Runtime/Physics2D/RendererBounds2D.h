#pragma once
// What the colliders' shape fitting needs of the renderers beside their local bounds
// (Runtime/Filters/RendererLocalBounds.h): the sprite of a game object's sprite renderer.
#include "Runtime/Filters/RendererLocalBounds.h"

class Sprite;
namespace Orvex
{
class GameObject;
}

// The sprite of the game object's sprite renderer (exact class), or null.
const Sprite* GetSpriteRendererSprite(Orvex::GameObject& gameObject);
