#pragma once
// A head animation picked anew every frame: the animator's integer "Random" in [randomMin, randomMax).
#include <cstdint>
#include "ScriptAPI/Behaviour.h"

namespace OrvexEngine
{
class Animator;
}

namespace Game
{
class RandomHeadAnimation : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RandomHeadAnimation)
public:
    void Start();
    void Update();
    void Randomize() {}

    Ref<OrvexEngine::Animator> anim;
    int32_t randomMin = 1;
    int32_t randomMax = 8;

private:
    void Pick();
};
} // namespace Game
