#pragma once
// The cups of the level-finished panel: the time left, the time each cup needed, which cups
// were earned (full cups with their sparkle and stars) and the cup sounds one after another
// as the cups appear. Done once, when the panel starts. Beside it, the panel's score label,
// which the panel does not show.
#include <string>
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class CCText;

namespace Game
{
class LevelFinishCupDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelFinishCupDisplay)
public:
    void Awake();
    void Start();
    void PlayCupSounds(int32_t cups);
    void PlayNormalCupSound();
    void PlayLastCupSound();

    Ref<OrvexEngine::GameObject> cup_1;
    Ref<OrvexEngine::GameObject> cup_2;
    Ref<OrvexEngine::GameObject> cup_3;
    Ref<OrvexEngine::SpriteRenderer> cup_1Renderer;
    Ref<OrvexEngine::SpriteRenderer> cup_2Renderer;
    Ref<OrvexEngine::SpriteRenderer> cup_3Renderer;
    Ref<OrvexEngine::GameObject> cup_1ParticleBling;
    Ref<OrvexEngine::GameObject> cup_2ParticleBling;
    Ref<OrvexEngine::GameObject> cup_3ParticleBling;
    Ref<OrvexEngine::GameObject> cup_1ParticleStars;
    Ref<OrvexEngine::GameObject> cup_2ParticleStars;
    Ref<OrvexEngine::GameObject> cup_3ParticleStars;
    Ref<CCText> timeLeftText;
    Ref<CCText> cup_1Text;
    Ref<CCText> cup_2Text;
    Ref<CCText> cup_3Text;
    ScriptString timeLeft_number_seconds;
    ScriptString timeLeft_number_minutes;
    ScriptString cup1_number;
    ScriptString cup2_number;
    ScriptString cup3_number;
    Ref<OrvexEngine::Sprite> emptyCup;
    Ref<OrvexEngine::Sprite> fullCup;

private:
    std::string MissingParts() const;
};

class LevelFinishScoreDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelFinishScoreDisplay)
public:
    void Start();
    Ref<CCText> scoreDisplay;
};
} // namespace Game
