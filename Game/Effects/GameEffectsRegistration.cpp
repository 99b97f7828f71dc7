#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Effects/Audio.h"
#include "Game/Effects/AudioEventManager.h"
#include "Game/Effects/AutoDestroyAudioSource.h"
#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/EventDispatcher.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Effects/SoundComponents.h"
#include "Game/Gameplay/GameplayNeighbours.h"
#include "Game/Menus/MenuNeighbours.h"

void RegisterGameEffectsLibrary()
{
    Game::AutoDestroyAudioSource::StaticClass();
    Game::PlaySound::StaticClass();
    Game::PreloadAudioOnStart::StaticClass();
    Game::AnimationEndSound::StaticClass();
    Game::StartSound::StaticClass();
    Game::RandomAudio::StaticClass();
    Game::CountdownSound::StaticClass();
    Game::AudioEventManager::StaticClass();
    Game::Fade::StaticClass();
    Game::FadeInOnStart::StaticClass();
    Game::LetterBox::StaticClass();
    Game::EventDispatcher::StaticClass();
    // The game has one sound helper and one fade: they serve whoever is above.
    if (Game::EffectsLink::current == nullptr)
        Game::EffectsLink::current = &Game::GameplayEffects();
    if (Game::MenuEffectsLink::current == nullptr)
        Game::MenuEffectsLink::current = &Game::MenuEffects();
}
