#pragma once
// The page dots under the chapter list: one dot per chapter, the selected one highlighted,
// locked chapters drawn as locks. While a chapter's unlock animation plays on its dot the
// list cannot be swiped; the dot's animation end gives swiping back and clears the game's
// unlocking chapter.
#include <vector>
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

namespace Game
{
class ChapterSelectionItems;
class ScrollSelection;

class ChapterSelectionPoints : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ChapterSelectionPoints)
public:
    void ReassignSprites();
    void StartUnlockAnimation(int32_t chapterNumber);
    void UpdatePointSprites();

    void Start();
    void Update();

    Ref<OrvexEngine::Sprite> unselectedPoint;
    Ref<OrvexEngine::Sprite> selectedPoint;
    Ref<OrvexEngine::Sprite> unselectedLock;
    Ref<OrvexEngine::Sprite> selectedLock;
    Ref<ScrollSelection> scrollSelection;
    Ref<OrvexEngine::GameObject> selectedObject;
    Ref<OrvexEngine::GameObject> chapterSelection;
    std::vector<Ref<OrvexEngine::SpriteRenderer>> chapterPoints;
    std::vector<Ref<OrvexEngine::Sprite>> currentSprite;
    std::vector<Ref<OrvexEngine::GameObject>> fxLightrays;
    std::vector<Ref<ChapterSelectionItems>> chapter;

private:
    // IndexOutOfRangeException outside 1 to the number of dots.
    size_t Slot(int32_t chapterNumber) const;
};

// On each dot: the end of the dot's unlock animation.
class ChapterSelectionPointsUnlock : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(ChapterSelectionPointsUnlock)
public:
    void DisableAnimator();
};
} // namespace Game
