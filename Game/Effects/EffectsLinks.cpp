#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/Audio.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Effects/SpriteLoader.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/MenuNeighbours.h"
#include "ScriptAPI/Behaviour.h"
#include "ScriptAPI/GameObject.h"

namespace Game
{
namespace
{
class Gameplay final : public EffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                   bool loop) override
    {
        Audio::PlaySound(clip, volume, allowMultiple, category, loop);
    }
    void Mute(bool muted, int32_t category) override { Audio::Mute(muted, category); }
    void MuteAll(bool state) override { Audio::MuteAll(state); }
    void FadeIn(float speed) override { Fade::FadeIn(speed); }
    void FadeOut(float duration) override { Fade::FadeOut(duration); }
    void SetFadeValue(float value) override { Fade::SetValue(value); }
    void LetterBoxMoveIn() override
    {
        if (Ref<LetterBox> bars = LetterBox::get_Instance())
            bars->MoveIn();
    }
    void FlushSpriteLoader() override { SpriteLoader::Flush(); }
    // The clouds and the limbs of a knocked-out figure come with the level's decoration and
    // the opponents: until then there are none.
    void GenerateClouds() override {}
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindLimbs(const Ref<OrvexEngine::GameObject>&) const override
    {
        return {};
    }
    void RemoveLimb(const Ref<OrvexEngine::MonoBehaviour>&, OrvexEngine::Vector2, OrvexEngine::Vector2) override {}
};

class Menus final : public MenuEffectsLink
{
public:
    void PlaySound(const Ref<OrvexEngine::AudioClip>& clip, float volume, bool allowMultiple, int32_t category,
                   bool loop) override
    {
        Audio::PlaySound(clip, volume, allowMultiple, category, loop);
    }
    void FadeOut(float duration) override { Fade::FadeOut(duration); }
};
} // namespace

EffectsLink& GameplayEffects()
{
    static Gameplay gameplay;
    return gameplay;
}

MenuEffectsLink& MenuEffects()
{
    static Menus menus;
    return menus;
}
} // namespace Game
