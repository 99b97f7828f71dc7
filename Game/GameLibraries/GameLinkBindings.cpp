#include "Game/GameLibraries/GameLinkBindings.h"
#include "Game/Effects/Audio.h"
#include "Game/Effects/SoundComponents.h"
#include "Game/Effects/SpriteLoader.h"
#include "Game/Flow/Customization/SpriteLoaderLink.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/EnemyOutIndicator.h"
#include "Game/Input/InputNeighbours.h"
#include "Platform/ScriptingRuntime/ScriptingTypes.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Object.h"

namespace
{
class LevelScene final : public Game::LevelSceneLink
{
public:
    // The scene's countdown ticking, when it has one.
    void ResetCountdownSound(float seconds) override
    {
        if (Ref<Game::CountdownSound> countdown = OrvexEngine::Object::FindObjectOfType<Game::CountdownSound>())
            countdown->Reset(seconds);
    }
    void ClearSoundHelper() override { Game::Audio::ClearAll(); }
    void KillBall() override
    {
        Ref<Game::BallBase> ball = Game::BallBase::ballInstance;
        if (!ball)
            return;
        ball->BallFX();
        ball->DisableBallPulsing();
        ball->get_gameObject()->SetActive(false);
    }
};

class LevelCameraTargets final : public Game::LevelCameraTargetsLink
{
public:
    std::vector<Ref<OrvexEngine::MonoBehaviour>> get_enemies() const override
    {
        const Ref<Game::LevelController>& level = Game::LevelController::instance;
        return level ? level->enemies : std::vector<Ref<OrvexEngine::MonoBehaviour>>();
    }
    void SetShootAllowed(bool allowed) override
    {
        if (const Ref<Game::LevelController>& level = Game::LevelController::instance)
            level->SetShootAllowed(allowed);
    }
};

// The level's scene object "EnemyOutIndicator", looked up again once the one found is gone.
class EnemyOutIndicatorArrow final : public Game::EnemyOutIndicatorLink
{
public:
    void Enable(const OrvexEngine::Vector3& position) override
    {
        if (Ref<Game::EnemyOutIndicator> arrow = Arrow())
            arrow->Enable(position);
    }
    void Disable() override
    {
        if (Ref<Game::EnemyOutIndicator> arrow = Arrow())
            arrow->Disable();
    }

private:
    Ref<Game::EnemyOutIndicator> Arrow()
    {
        if (!m_Arrow)
            if (Ref<OrvexEngine::GameObject> holder = OrvexEngine::GameObject::Find(ScriptString("EnemyOutIndicator")))
                m_Arrow = holder->GetComponent<Game::EnemyOutIndicator>();
        return m_Arrow;
    }
    Ref<Game::EnemyOutIndicator> m_Arrow;
};

// The customization's pictures come from the effects' texture pages.
class PageSprites final : public Game::SpriteLoaderLink
{
public:
    Ref<OrvexEngine::Sprite> GetSprite(const std::string& page, const std::string& name) override
    {
        return Game::SpriteLoader::GetSprite(ScriptString(page), ScriptString(name));
    }
};
} // namespace

void BindGameLinks()
{
    static LevelScene levelScene;
    static LevelCameraTargets levelCameraTargets;
    static EnemyOutIndicatorArrow enemyOutIndicator;
    static PageSprites pageSprites;
    if (Game::LevelSceneLink::current == nullptr)
        Game::LevelSceneLink::current = &levelScene;
    if (Game::LevelCameraTargetsLink::current == nullptr)
        Game::LevelCameraTargetsLink::current = &levelCameraTargets;
    if (Game::EnemyOutIndicatorLink::current == nullptr)
        Game::EnemyOutIndicatorLink::current = &enemyOutIndicator;
    if (Game::SpriteLoaderLink::current == nullptr)
        Game::SpriteLoaderLink::current = &pageSprites;
}
