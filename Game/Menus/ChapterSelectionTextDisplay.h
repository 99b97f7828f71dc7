#pragma once
// The chapter page's title: names the selected chapter and makes it the game's current
// chapter. On start it scrolls the list to the chapter to show: the same one when coming
// back, the chapter being unlocked, else the one after the chapter last played.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

class CCText;

namespace Game
{
class ScrollSelection;

class ChapterSelectionTextDisplay : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ChapterSelectionTextDisplay)
public:
    void UpdateText(int32_t chapter);
    // The list index the page opens on.
    static int32_t StartIndex();

    void Start();
    void Update();

    Ref<ScrollSelection> scrollSelection;
    Ref<OrvexEngine::GameObject> selectedObject;
    Ref<CCText> text;
};
} // namespace Game
