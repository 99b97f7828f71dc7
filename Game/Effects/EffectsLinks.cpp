#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/Audio.h"
#include "Game/Effects/CloudGenerator.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Effects/Limb.h"
#include "Game/Effects/SpriteLoader.h"
#include "Game/Effects/Wobbles.h"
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
    // A level without a cloud generator has a clear sky.
    void GenerateClouds() override
    {
        if (Ref<CloudGenerator> clouds = OrvexEngine::Object::FindObjectOfType<CloudGenerator>())
            clouds->GenerateClouds();
    }
    std::vector<Ref<OrvexEngine::MonoBehaviour>> FindLimbs(const Ref<OrvexEngine::GameObject>& figure) const override
    {
        std::vector<Ref<OrvexEngine::MonoBehaviour>> found;
        if (!figure)
            return found;
        const ScriptArray<Ref<Limb>> limbs = figure->GetComponentsInChildren<Limb>();
        for (int32_t i = 0; i < limbs.Length(); ++i)
            found.push_back(limbs.Get(i));
        return found;
    }
    void RemoveLimb(const Ref<OrvexEngine::MonoBehaviour>& limb, OrvexEngine::Vector2 burstVelocity,
                    OrvexEngine::Vector2 burstPoint) override
    {
        if (Ref<Limb> part{dynamic_cast<Limb*>(limb.Get())})
            part->Remove(burstVelocity, burstPoint);
    }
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
class Opponents final : public OpponentEffectsLink
{
public:
    void SetLimbEnemy(const Ref<OrvexEngine::MonoBehaviour>& limb, const Ref<OrvexEngine::MonoBehaviour>& enemy) override
    {
        if (Ref<Limb> part{dynamic_cast<Limb*>(limb.Get())})
            part->attachedEnemy = enemy;
    }
    void DestroyWobbleAtEnd(const Ref<OrvexEngine::GameObject>& effect) override
    {
        if (!effect)
            return;
        // The effect is usually hidden until the hit shows it.
        const ScriptArray<Ref<WobbleAndDeactivate>> wobbles = effect->GetComponentsInChildren<WobbleAndDeactivate>(true);
        for (int32_t i = 0; i < wobbles.Length(); ++i)
            wobbles.Get(i)->SetDestroy(true);
    }
};
} // namespace

EffectsLink& GameplayEffects()
{
    static Gameplay gameplay;
    return gameplay;
}

OpponentEffectsLink& OpponentEffects()
{
    static Opponents opponents;
    return opponents;
}

MenuEffectsLink& MenuEffects()
{
    static Menus menus;
    return menus;
}
} // namespace Game
