#pragma once
// The level's tutorial entries and the one way to show one: by its language key, in the
// tutorial popup of the menus' popup stack.
#include <string>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Sprite.h"

namespace Game
{
// One tutorial as the level's data sets it, held inline by the controller.
class Tutorial : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Tutorial)
public:
    static constexpr OrvexEngine::Vector3 defaultTextPosition = OrvexEngine::Vector3(-0.1028852f, 2.840703f, 0.0f);

    // The language key, also the entry's identity.
    ScriptString key;
    Ref<OrvexEngine::Sprite> graphic;
    float closeButtonDelay = 0.0f;
    float textSize = -1.0f;
    float textWidth = -1.0f;
    OrvexEngine::Vector3 textOffset;
};

// The menus' tutorial popup as the controller fills it.
class TutorialPopupLink
{
public:
    virtual ~TutorialPopupLink() = default;
    // `TutorialPopup::SetContent`; null for a key without entry.
    virtual void SetContent(const Tutorial* tutorial) = 0;
    static TutorialPopupLink* current;
};

class TutorialController : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TutorialController)
public:
    // The menus' popup number of the tutorial popup.
    static constexpr int32_t kTutorialPopup = 8;

    // The first controller of a scene is the one; another removes itself.
    void Awake();
    void OnDestroy();
    // Logs the key; a key without entry opens nothing and does not pause the level.
    static void ShowTutorial(const std::string& key);
    const Tutorial* Find(const std::string& key) const;

    // Null entries are skipped.
    ScriptArray<Ref<Tutorial>> tutorials;
    static Ref<TutorialController> instance;
};

// Once per save: counts the key's showings in the save and shows only the first time.
void ShowTutorialOncePerSave(const std::string& key);
} // namespace Game
