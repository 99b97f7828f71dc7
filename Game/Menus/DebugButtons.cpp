#include "Game/Menus/DebugButtons.h"
#include "Game/Flow/GameController.h"
#include "Game/Menus/DebugLanguageSelection.h"
#include "Kits/TextMeshKit/CCText.h"
#include "ScriptAPI/Transform.h"

namespace Game
{
void DebugLanguageSelectionButton::OnButtonAwake()
{
    Ref<OrvexEngine::Transform> transform = get_transform();
    if (transform->get_childCount() == 0)
        return;
    Ref<CCText> label = transform->GetChild(0)->get_gameObject()->GetComponent<CCText>();
    if (!label)
        return;
    const LocaleCodes& language = DebugLanguageSelection::get_currentLanguage();
    label->set_Text(ScriptString(language.LanguageCode + "-" + language.CountryCode));
}

void DebugLanguageSelectionButton::OnButtonUp()
{
    DebugLanguageSelection::ChangeToNextLanguage();
}

void DebugUnlockAllLevelButton::OnButtonUp()
{
    if (!GameController::instance)
        return;
    for (int32_t level = 0; level <= 10; ++level)
        for (int32_t chapter = 1; chapter <= 10; ++chapter)
            GameController::instance->UnlockLevel(chapter, level, true);
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::DebugLanguageSelectionButton;
using Game::DebugUnlockAllLevelButton;
ORVEX_SCRIPT_CLASS(DebugLanguageSelectionButton, kGameImageName, "", "DebugLanguageSelectionButton", Game::ButtonBase,
                   kTypeAttributePublic) {}
ORVEX_SCRIPT_CLASS(DebugUnlockAllLevelButton, kGameImageName, "", "DebugUnlockAllLevelButton", Game::ButtonBase,
                   kTypeAttributePublic) {}
