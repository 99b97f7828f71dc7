#pragma once
// The script of the builder's material-colour scene: in its first Update it tints its own
// renderer's material instance green, leaving the material it shares with others as it was.
#include "ScriptAPI/Behaviour.h"

namespace Game
{
class MaterialColorScript final : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(MaterialColorScript)
public:
    void Update();

private:
    int m_Frames = 0;
};
} // namespace Game
