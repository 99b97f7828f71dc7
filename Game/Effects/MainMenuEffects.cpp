#include "Game/Effects/MainMenuEffects.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/SceneHelpers.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Menus/TweenAlphaSprite.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
class MainMenu final : public MainMenuEffectsLink
{
public:
    Ref<TweenAlphaSprite> FadeTween() override
    {
        Ref<Fade> fade = Fade::get_instance();
        return fade ? fade->get_overlayTween() : Ref<TweenAlphaSprite>();
    }
    void FadeOut(float duration) override { Fade::FadeOut(duration); }
    void FadeIn(float duration) override { Fade::FadeIn(duration); }
    void SetFadeValue(float value) override { Fade::SetValue(value); }
    Ref<OrvexEngine::Behaviour> FollowPositionOf(const Ref<OrvexEngine::GameObject>& holder) override
    {
        return holder ? Ref<OrvexEngine::Behaviour>(holder->GetComponent<FollowPosition>().Get())
                      : Ref<OrvexEngine::Behaviour>();
    }
};
} // namespace

MainMenuEffectsLink& MainMenuEffects()
{
    static MainMenu mainMenu;
    return mainMenu;
}
} // namespace Game
