#pragma once
// A person's look: what kind of person it is, and the data its sprite parts show.
#include <memory>
#include "Game/Flow/Customization/TeamKits.h"
#include "ScriptAPI/Behaviour.h"

namespace Game
{
struct CustomizationData;

class PlayerAppearance : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlayerAppearance)
public:
    // Every part below the person, inactive ones too, shows its entry of the data.
    void ApplyCostumization();

    PlayerType playerType = PlayerType::NORMAL;
    bool useHDSprites = false;
    std::shared_ptr<CustomizationData> customizationData;
};
} // namespace Game
