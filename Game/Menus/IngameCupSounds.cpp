#include "Game/Menus/IngameCupSounds.h"
#include "Game/Menus/CupSoundsLink.h"
#include "Game/Menus/IngameMenuController.h"

namespace Game
{
namespace
{
class IngameSounds : public CupSoundsLink
{
public:
    // Outside a level there is no in-level menu: the cups stay silent.
    void PlayFirstCupSound() override
    {
        if (IngameMenuController::instance)
            IngameMenuController::instance->PlayFirstCupSound();
    }
    void PlayFinalCupSound() override
    {
        if (IngameMenuController::instance)
            IngameMenuController::instance->PlayFinalCupSound();
    }
};
} // namespace

CupSoundsLink& IngameCupSounds()
{
    static IngameSounds sounds;
    return sounds;
}
} // namespace Game
