#pragma once
// The cups title followed by the chapter being played or chosen, rewritten when the game's
// current chapter changes (the first frame included, the cache starting at 0).
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"

class CCText;

namespace Game
{
class CurrentCupTextboxDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(CurrentCupTextboxDisplay)
public:
    void Start();
    void Update();

    Ref<CCText> Text;
    int32_t currentChapter = 0;
};

class LevelSelectionChapterTextDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(LevelSelectionChapterTextDisplay)
public:
    void Start();
    void Update();
    void UpdateText(int32_t chapter);

    Ref<CCText> text;
    int32_t currentChapter = 0;
};
} // namespace Game
