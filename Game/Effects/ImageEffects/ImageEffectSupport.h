#pragma once
// What the image effects share: a material of their own over a shader, and tap offsets for
// the engine's multi-tap blit.
#include <initializer_list>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "ScriptAPI/Object.h"

namespace OrvexEngine
{
class Material;
class Shader;
struct Vector2;
} // namespace OrvexEngine

namespace Game
{
// A new material of the shader, kept out of saved data; null for no shader.
Ref<OrvexEngine::Material> NewEffectMaterial(const Ref<OrvexEngine::Shader>& shader,
                                             OrvexEngine::HideFlags flags);
ScriptArray<OrvexEngine::Vector2> TapOffsets(std::initializer_list<OrvexEngine::Vector2> offsets);
} // namespace Game
