#pragma once
// The sky's gradient: a coloured quad made in code, stretched over the level.
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Color.h"

namespace OrvexEngine
{
class Mesh;
}

namespace Game
{
class LevelGradient : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelGradient)
public:
    void Start();
};

// The game's quad gradient (not the engine's colour gradient): one colour per corner.
class Gradient : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(Gradient)
public:
    void Awake();

    // In vertex order: top right, bottom right, top left, bottom left.
    ScriptArray<OrvexEngine::Color> colors = ScriptArray<OrvexEngine::Color>::New(2);

private:
    Ref<OrvexEngine::Mesh> CreateQuad();
};
} // namespace Game
