// The links the player's registration fills with the real far side: the level's scene as the
// flow reaches it, the level as its camera reaches it, and the customization's sprites.
#include <gtest/gtest.h>
#include "GameFlowTestSupport.h"
#include <memory>
#include <string>
#include <vector>
#include "Game/Effects/SpriteLoader.h"
#include "Game/Flow/Customization/SpriteLoaderLink.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "tests/ScriptAPI/ResourceTestFiles.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Game/GameLibraries/GameLinkBindings.h"
#include "Game/Flow/FlowNeighbours.h"
#include "Game/Flow/GameController.h"
#include "Game/Effects/SoundComponents.h"
#include "Game/Gameplay/BallBase.h"
#include "Game/Gameplay/EnemyOutIndicator.h"
#include "Game/Flow/LevelPlay/LevelController.h"
#include "Game/Input/InputNeighbours.h"
#include "ScriptAPI/GameObject.h"

namespace
{
class GameLinkBindings : public flowtest::GameFlowTest
{
protected:
    void SetUp() override
    {
        flowtest::GameFlowTest::SetUp();
        // The lists of active game objects, which finds by name walk, as start-up makes them.
        if (Orvex::GetActiveGameObjectList(0) == nullptr)
            Object::CallInitializeClassCallbacks();
    }
};

TEST_F(GameLinkBindings, TheRegistrationFillsTheLinksAndKeepsOnesATestSet)
{
    ASSERT_NE(Game::LevelCameraTargetsLink::current, nullptr);
    Game::LevelCameraTargetsLink* bound = Game::LevelCameraTargetsLink::current;
    class Targets final : public Game::LevelCameraTargetsLink
    {
    public:
        std::vector<Ref<OrvexEngine::MonoBehaviour>> get_enemies() const override { return {}; }
        void SetShootAllowed(bool) override {}
    } targets;
    Game::LevelCameraTargetsLink::current = &targets;
    BindGameLinks();
    EXPECT_EQ(Game::LevelCameraTargetsLink::current, &targets);
    Game::LevelCameraTargetsLink::current = nullptr;
    BindGameLinks();
    EXPECT_EQ(Game::LevelCameraTargetsLink::current, bound);
}
} // namespace

namespace
{
// The flow's fixture puts its own double in; the binding is what the registration leaves
// where nothing was set.
class LevelSceneBound
{
public:
    LevelSceneBound() : m_Before(Game::LevelSceneLink::current)
    {
        Game::LevelSceneLink::current = nullptr;
        BindGameLinks();
    }
    ~LevelSceneBound() { Game::LevelSceneLink::current = m_Before; }
    Game::LevelSceneLink* operator->() const { return Game::LevelSceneLink::current; }

private:
    Game::LevelSceneLink* m_Before;
};

TEST_F(GameLinkBindings, TheLevelsCountdownAndBallAreTheScenes)
{
    StartController();
    LevelSceneBound link;
    // Without a countdown or a ball in the scene nothing happens.
    link->ResetCountdownSound(30.0f);
    link->KillBall();

    Game::CountdownSound& countdown = AddFlowScript<Game::CountdownSound>("Countdown");
    link->ResetCountdownSound(125.4f);
    EXPECT_FLOAT_EQ(countdown.nextBeepTime, 4.0f);

    Game::NormalBall& ball = AddFlowScript<Game::NormalBall>("Ball");
    ASSERT_EQ(Game::BallBase::ballInstance.Get(), &ball);
    ball.ballPulsing = true;
    link->KillBall();
    EXPECT_FALSE(ball.ballPulsing);
    EXPECT_FALSE(ball.get_gameObject()->get_activeSelf());
    link->ClearSoundHelper();
}
} // namespace

namespace
{
TEST_F(GameLinkBindings, TheLevelCameraReachesTheLevelsOpponentsShotGateAndArrow)
{
    StartController();
    Game::LevelCameraTargetsLink& targets = *Game::LevelCameraTargetsLink::current;
    Game::EnemyOutIndicatorLink& arrowLink = *Game::EnemyOutIndicatorLink::current;
    // No level, no arrow: nothing to reach and nothing happens.
    EXPECT_TRUE(targets.get_enemies().empty());
    targets.SetShootAllowed(false);
    arrowLink.Enable(OrvexEngine::Vector3(1.0f, 2.0f, 0.0f));

    Game::LevelController& level = AddFlowScript<Game::LevelController>("LevelController");
    Game::CountdownSound& opponent = AddFlowScript<Game::CountdownSound>("Opponent");
    level.enemies.push_back(Ref<OrvexEngine::MonoBehaviour>(&opponent));
    ASSERT_EQ(targets.get_enemies().size(), 1u);
    EXPECT_EQ(targets.get_enemies()[0].Get(), &opponent);
    targets.SetShootAllowed(false);
    EXPECT_TRUE(level.shootingBlocked);
    targets.SetShootAllowed(true);
    EXPECT_FALSE(level.shootingBlocked);

    // The level's arrow is the scene object of that name.
    Ref<OrvexEngine::GameObject> holder = NewScriptObject<OrvexEngine::GameObject>(ScriptString("EnemyOutIndicator"));
    Ref<Game::EnemyOutIndicator> arrow = holder->AddComponent<Game::EnemyOutIndicator>();
    ASSERT_TRUE(arrow);
    arrowLink.Enable(OrvexEngine::Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_TRUE(arrow->isEnabled);
    EXPECT_FLOAT_EQ(arrow->enemyPosition.y, 2.0f);
    arrowLink.Disable();
    EXPECT_FALSE(arrow->isEnabled);
    // A later level's arrow is found again once the first one is gone.
    OrvexEngine::Object::DestroyImmediate(holder);
    Ref<OrvexEngine::GameObject> nextHolder = NewScriptObject<OrvexEngine::GameObject>(ScriptString("EnemyOutIndicator"));
    Ref<Game::EnemyOutIndicator> next = nextHolder->AddComponent<Game::EnemyOutIndicator>();
    arrowLink.Enable(OrvexEngine::Vector3(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(next->isEnabled);
    OrvexEngine::Object::DestroyImmediate(nextHolder);
    level.enemies.clear();
}
} // namespace

namespace
{
// The customization's sprites by page and key, as the effects' loader stores them.
class PageSpritesBinding : public GameLinkBindings
{
protected:
    void TearDown() override
    {
        Game::SpriteLoader::Flush();
        resources.reset();
        for (InstanceID id : m_Sprites)
            if (Object* sprite = Object::IDToPointer(id))
                DestroySingleObject(sprite);
        GameLinkBindings::TearDown();
    }
    void Page(const std::string& page, const std::vector<std::string>& names)
    {
        if (!resources)
            resources = std::make_unique<resourceapitest::InstalledResources>();
        for (const std::string& name : names)
        {
            Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
            made->Reset();
            made->AfterLoad(AfterLoadMode::CreatedFromCode);
            static_cast<NamedObject*>(made)->SetName(name.c_str());
            m_Sprites.push_back(made->GetInstanceID());
            resources->Add("texturepages/" + page + "/" + name, made->GetInstanceID());
        }
    }
    std::unique_ptr<resourceapitest::InstalledResources> resources;

private:
    std::vector<InstanceID> m_Sprites;
};

TEST_F(PageSpritesBinding, TheCustomizationsSpritesComeFromTheTexturePages)
{
    ASSERT_NE(Game::SpriteLoaderLink::current, nullptr);
    Page("kits", {"kits", "shirt.0", "socks.1"});
    Ref<OrvexEngine::Sprite> shirt = Game::SpriteLoaderLink::current->GetSprite("kits", "shirt");
    ASSERT_TRUE(shirt);
    EXPECT_EQ(std::string(shirt->get_name().View()), "shirt.0");
    EXPECT_FALSE(Game::SpriteLoaderLink::current->GetSprite("kits", "gloves"));
}
} // namespace
