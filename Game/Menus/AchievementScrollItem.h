#pragma once
// The achievements panel: one row per achievement with its icon, localized title and
// description, a tick once achieved and "progress / goal" while not. The icons are held
// once, on the rows' common parent; rows refresh when the achievements controller flags a
// change.
#include <optional>
#include <string>
#include "Game/Flow/SaveData/SaveDataRecords.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "ScriptAPI/Rendering/SpriteRenderer.h"

class CCText;

namespace Game
{
class AchievementScrollHolderScript : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AchievementScrollHolderScript)
public:
    // The icon of the record's id; null without an id, for an unknown one or a missing icon.
    Ref<OrvexEngine::Sprite> GetUpdateIcon(const AchievementSaveData& record) const;

    ScriptArray<Ref<OrvexEngine::Sprite>> iconSprites;
};

class AchievementScrollItem : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AchievementScrollItem)
public:
    ScriptString GetItemId() const { return itemID; }
    void UpdateItem();
    void UpdateIcon();
    void UpdateText();
    // "3 / 10": the two numbers in their shortest decimal form.
    static std::string ProgressText(float progress, float goal);

    void Start();
    void Update();

    ScriptString itemID;
    // The saved record, read again at each refresh; none when the save has no such id.
    std::optional<AchievementSaveData> achievement;
    OrvexEngine::Color achievedColor;
    OrvexEngine::Color unachievedColor;
    Ref<OrvexEngine::SpriteRenderer> boxRenderer;
    Ref<OrvexEngine::SpriteRenderer> iconRenderer;
    Ref<OrvexEngine::GameObject> tick;
    Ref<OrvexEngine::GameObject> progress;
    Ref<CCText> titleText;
    Ref<CCText> descriptionText;
    Ref<CCText> progressText;
    Ref<AchievementScrollHolderScript> holderScript;

private:
    void LoadReferences();
    void ReadRecord();
};
} // namespace Game
