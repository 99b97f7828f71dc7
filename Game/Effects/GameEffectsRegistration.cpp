#include "Game/Effects/GameEffectsRegistration.h"
#include "Game/Effects/MainMenuEffects.h"
#include "Game/Menus/MainMenuNeighbours.h"
#include "Game/Effects/Audio.h"
#include "Game/Effects/CloudGenerator.h"
#include "Game/Effects/ImageEffects/Blur.h"
#include "Game/Effects/ImageEffects/BlurEffect.h"
#include "Game/Effects/ImageEffects/ImageEffectBase.h"
#include "Game/Effects/ImageEffects/PostEffectsHelper.h"
#include "Game/Effects/ImageEffects/RenderTextureChecker.h"
#include "Game/Effects/LevelBackground.h"
#include "Game/Effects/SkyGradients.h"
#include "Game/Effects/SkyObjects.h"
#include "Game/Effects/AudioEventManager.h"
#include "Game/Effects/MenuSpritesFromLoader.h"
#include "Game/Menus/MenuSpritesLink.h"
#include "Game/Effects/AutoDestroyAudioSource.h"
#include "Game/Effects/EffectsLinks.h"
#include "Game/Effects/EventDispatcher.h"
#include "Game/Effects/DebugDisplays.h"
#include "Game/Effects/Fade.h"
#include "Game/Effects/Glows.h"
#include "Game/Effects/ImpactFX.h"
#include "Game/Effects/Limb.h"
#include "Game/Effects/ParticleHelpers.h"
#include "Game/Effects/StarFX.h"
#include "Game/Effects/Trail.h"
#include "Game/Effects/LayoutHelpers.h"
#include "Game/Effects/Rotations.h"
#include "Game/Effects/SceneHelpers.h"
#include "Game/Effects/SpriteFades.h"
#include "Game/Effects/TransformAnimations.h"
#include "Game/Effects/Wobbles.h"
#include "Game/Effects/TextEffect.h"
#include "Game/Effects/SnapView.h"
#include "Game/Effects/LetterBox.h"
#include "Game/Effects/SoundComponents.h"
#include "Game/Effects/SpeedBasedAudio.h"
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
    Game::SpeedBasedAudio::StaticClass();
    Game::Fade::StaticClass();
    Game::FadeInOnStart::StaticClass();
    Game::LetterBox::StaticClass();
    Game::EventDispatcher::StaticClass();
    Game::FadeOutAndCall::StaticClass();
    Game::FadeOutAndDestroy::StaticClass();
    Game::SpriteFade::StaticClass();
    Game::Wobble::StaticClass();
    Game::WobbleAndDeactivate::StaticClass();
    Game::GlowFX::StaticClass();
    Game::GlowChildrenFX::StaticClass();
    Game::Rotate::StaticClass();
    Game::RotateInterval::StaticClass();
    Game::RandomRotation::StaticClass();
    Game::TransformAnimation::StaticClass();
    Game::FlagAnimation::StaticClass();
    Game::VertexFlag::StaticClass();
    Game::Confetti::StaticClass();
    Game::TransformAnimationInChildren::StaticClass();
    Game::RandomScale::StaticClass();
    Game::BallPulse::StaticClass();
    Game::AnimationTimescale::StaticClass();
    Game::KeepGameObjectAlive::StaticClass();
    Game::DontDestroy::StaticClass();
    Game::MakeObjectPersistent::StaticClass();
    Game::DestroyOnRestart::StaticClass();
    Game::LevelDependendDestroy::StaticClass();
    Game::DeactivateOnStart::StaticClass();
    Game::HideOnStart::StaticClass();
    Game::DisableRendererOnStart::StaticClass();
    Game::EnableRendererOnStart::StaticClass();
    Game::RendererSortingLayer::StaticClass();
    Game::AddValueToRendererSortingLayer::StaticClass();
    Game::PlayerSorting::StaticClass();
    Game::IntervalInstantiate::StaticClass();
    Game::RandomizeSprite::StaticClass();
    Game::FollowPosition::StaticClass();
    Game::FillLevel::StaticClass();
    Game::StrechBetweenTwoGameobjects::StaticClass();
    Game::VisibilityDependence::StaticClass();
    Game::IVisibilityDependendBehaviour::StaticClass();
    Game::FPSCOUNTER::StaticClass();
    Game::OnScreenDebugger::StaticClass();
    Game::ImpactFX::StaticClass();
    Game::LimbBehaviour::StaticClass();
    Game::LB_FadeOut::StaticClass();
    Game::Limb::StaticClass();
    Game::StarFX::StaticClass();
    Game::Trail::StaticClass();
    Game::TrailEffect::StaticClass();
    Game::AutoDestroyParticleSystem::StaticClass();
    Game::AutoDisableParticleSystem::StaticClass();
    Game::ParticleSortLayer::StaticClass();
    Game::ParticleTimscale::StaticClass();
    Game::EmitParticleOnCollision2D::StaticClass();
    Game::TextEffect::StaticClass();
    Game::SnapView::StaticClass();
    Game::W8SnapView::StaticClass();
    Game::WP8RestartFix::StaticClass();
    Game::CloudGenerator::StaticClass();
    Game::Cloud::StaticClass();
    Game::SkyObjectMovement::StaticClass();
    Game::SkyObjectGenerator::StaticClass();
    Game::LevelBackground::StaticClass();
    Game::LevelGradient::StaticClass();
    Game::Gradient::StaticClass();
    Game::BlurEffect::StaticClass();
    Game::ImageEffectBase::StaticClass();
    Game::VintageEffect::StaticClass();
    Game::PostEffectsBase::StaticClass();
    Game::PostEffectsHelper::StaticClass();
    Game::Blur::StaticClass();
    Game::RenderTextureChecker::StaticClass();
    // The game has one sound helper and one fade: they serve whoever is above.
    if (Game::EffectsLink::current == nullptr)
        Game::EffectsLink::current = &Game::GameplayEffects();
    if (Game::OpponentEffectsLink::current == nullptr)
        Game::OpponentEffectsLink::current = &Game::OpponentEffects();
    if (Game::MenuEffectsLink::current == nullptr)
        Game::MenuEffectsLink::current = &Game::MenuEffects();
    if (Game::MainMenuEffectsLink::current == nullptr)
        Game::MainMenuEffectsLink::current = &Game::MainMenuEffects();
    if (Game::MenuSpritesLink::current == nullptr)
        Game::MenuSpritesLink::current = &Game::MenuSpritesFromLoader();
}
