#pragma once
// The cups won in one chapter, rewritten each time the label becomes active and the count
// changed, and the cups title followed by a chapter number.
#include <cstdint>
#include "ScriptAPI/Behaviour.h"

class CCText;

namespace Game
{
class CupScoreDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CupScoreDisplay)
public:
    void Awake();
    void OnEnable();
    // A chapter without a record has won nothing yet.
    void GetCupScore();

    int32_t chapter = 0;
    int32_t score = 0;
    int32_t scoreBefore = 0;
    Ref<CCText> score_text;
};

class CupTitleDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CupTitleDisplay)
public:
    void Start();
    int32_t chapter = 0;
};
} // namespace Game
