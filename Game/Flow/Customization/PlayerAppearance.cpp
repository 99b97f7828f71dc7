#include "Game/Flow/Customization/PlayerAppearance.h"
#include <string>
#include "Game/Flow/Customization/CustomizablePart.h"
#include "Game/Flow/Customization/CustomizationData.h"
#include "ScriptAPI/Debug.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
void PlayerAppearance::ApplyCostumization()
{
    ScriptArray<Ref<CustomizablePart>> parts = GetComponentsInChildren<CustomizablePart>(true);
    for (int32_t i = 0; i < parts.Length(); ++i)
    {
        Ref<CustomizablePart> part = parts.Get(i);
        const auto entry = customizationData ? customizationData->content.find(part->type)
                                             : decltype(customizationData->content.end()){};
        if (!customizationData || entry == customizationData->content.end())
        {
            OrvexEngine::Debug::LogWarning(ScriptString(std::string("[Player Appeareance] No Data found for part ") +
                                              CustomizableTypeName(part->type) + "."));
            continue;
        }
        part->customizationInfo = entry->second;
        part->UpdateData();
    }
}
} // namespace Game

using Game::PlayerAppearance;
ORVEX_SCRIPT_CLASS(PlayerAppearance, kGameImageName, "", "PlayerAppearance", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(ApplyCostumization);
    ORVEX_FIELD(playerType);
    ORVEX_FIELD(useHDSprites);
}
