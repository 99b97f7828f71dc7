#include "Game/Effects/AudioEventManager.h"
#include "Game/Effects/Audio.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Gameplay/Enemy.h"
#include "Game/Gameplay/PlayerController.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"

namespace Game
{
void AudioEventManager::Start()
{
    Enemy::add_OnStaticDeath(EnemyAction::Of<&AudioEventManager::PlayCheerSoundOnEnemyDeath>(this));
    PlayerController::add_OnDeath(PlayerAction::Of<&AudioEventManager::PlayBooSoundOnPlayerDeath>(this));
    mSubscribed = true;
}

void AudioEventManager::Update()
{
    if (genericAudioCooldown > 0.0f)
        genericAudioCooldown -= SoccerUtilities::DT();
    else
    {
        genericAudioCooldown = 0.0f;
        genericDeathAllowed = true;
    }
}

void AudioEventManager::OnDestroy()
{
    Unsubscribe();
}

void AudioEventManager::Unsubscribe()
{
    if (!mSubscribed)
        return;
    mSubscribed = false;
    Enemy::remove_OnStaticDeath(EnemyAction::Of<&AudioEventManager::PlayCheerSoundOnEnemyDeath>(this));
    PlayerController::remove_OnDeath(PlayerAction::Of<&AudioEventManager::PlayBooSoundOnPlayerDeath>(this));
}

void AudioEventManager::PlayCheerSoundOnEnemyDeath(Ref<OrvexEngine::GameObject>)
{
    React(cheers);
}

void AudioEventManager::PlayBooSoundOnPlayerDeath(Ref<OrvexEngine::GameObject>)
{
    React(boos);
}

void AudioEventManager::React(const ScriptArray<Ref<OrvexEngine::AudioClip>>& clips)
{
    if (!genericDeathAllowed)
        return;
    if (clips.IsNull())
        throw NullReferenceException("AudioEventManager has no clip array.");
    Audio::PlaySound(SoccerUtilities::GetRandomClipFromArray(clips), volume, false, 0, false);
    StartGenericCoolDown();
}

void AudioEventManager::StartGenericCoolDown()
{
    genericAudioCooldown = GENERIC_AUDIO_COOLDOWN_TIME;
    genericDeathAllowed = false;
}
} // namespace Game

#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
using Game::AudioEventManager;
ORVEX_SCRIPT_CLASS(AudioEventManager, kGameImageName, "", "AudioEventManager", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(Start);
    ORVEX_METHOD(Update);
    ORVEX_METHOD(OnDestroy);
    ORVEX_METHOD(PlayCheerSoundOnEnemyDeath);
    ORVEX_METHOD(PlayBooSoundOnPlayerDeath);
    ORVEX_METHOD(StartGenericCoolDown);
    ORVEX_FIELD(cheers);
    ORVEX_FIELD(boos);
    ORVEX_FIELD(volume);
}
