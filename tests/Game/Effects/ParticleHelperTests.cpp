#include <cmath>
#include "EffectsSceneTestSupport.h"
#include "Game/Effects/ParticleHelpers.h"
#include "Game/Effects/StarFX.h"
#include "Game/Effects/Trail.h"
#include "LevelTestSupport.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "ScriptAPI/Rendering/TrailRenderer.h"
#include "ScriptAPI/Time.h"
#include "ScriptAPI/Transform.h"

namespace effectstest
{
namespace
{
using OrvexEngine::Vector2;
using OrvexEngine::Vector3;

class ParticleHelperTest : public leveltest::LevelTest
{
protected:
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        LevelTest::TearDown();
    }
};

TEST_F(ParticleHelperTest, AStarLastsOneSecondOfGameTimeTurnedByAWholeDegree)
{
    const struct
    {
        float timeScale;
        double realSeconds;
        bool alive;
    } cases[] = {{1.0f, 0.9, true}, {1.0f, 1.1, false}, {0.5f, 1.8, true}, {0.5f, 2.2, false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "time scale " << c.timeScale << ", " << c.realSeconds << " s");
        OrvexEngine::Time::set_timeScale(c.timeScale);
        Ref<OrvexEngine::GameObject> star = New("Star");
        star->AddComponent<Game::StarFX>();
        RunFor(c.realSeconds, 0.01);
        EXPECT_EQ(bool(star), c.alive);
        if (star)
        {
            const float z = star->get_transform()->get_rotation().get_eulerAngles().z;
            EXPECT_NEAR(z, std::round(z), 1e-2f);
            OrvexEngine::Object::DestroyImmediate(star);
        }
    }
}

TEST_F(ParticleHelperTest, ParticleTimescaleWithoutASystemRemovesItself)
{
    Ref<OrvexEngine::GameObject> holder = New("NoParticles");
    holder->AddComponent<Game::ParticleTimscale>();
    RunFor(0.05);
    EXPECT_FALSE(holder->GetComponent<Game::ParticleTimscale>());
}

TEST_F(ParticleHelperTest, ATrailAtRestClearsItselfEveryStepAndComesBack)
{
    Ref<OrvexEngine::GameObject> ball = New("TrailBall");
    Ref<OrvexEngine::Rigidbody2D> body = ball->AddComponent<OrvexEngine::Rigidbody2D>();
    body->set_isKinematic(true);
    Ref<OrvexEngine::GameObject> trailObject = New("Trail");
    trailObject->get_transform()->set_parent(ball->get_transform());
    trailObject->SetActive(false);
    Ref<OrvexEngine::TrailRenderer> trail = trailObject->AddComponent<OrvexEngine::TrailRenderer>();
    ASSERT_TRUE(trail);
    trail->set_time(0.7f);
    Ref<Game::TrailEffect> effect = trailObject->AddComponent<Game::TrailEffect>();
    effect->speedThreshold = 2.0f;
    effect->trailColor.a = 0.0f;
    trailObject->SetActive(true);
    EXPECT_FLOAT_EQ(effect->tempTime, 0.7f);
    int cleared = 0;
    for (int i = 0; i < 20; ++i)
    {
        Frame(0.02);
        cleared += trail->get_time() < 0.0f;
    }
    EXPECT_GE(cleared, 1) << "at rest the trail is cleared";
    RunFor(0.05);
    // Moving well above the threshold: the trail comes back and stays.
    body->set_isKinematic(false);
    body->set_velocity(Vector2(20.0f, 0.0f));
    RunFor(0.1);
    EXPECT_GT(effect->trailColor.a, 0.01f);
    EXPECT_FLOAT_EQ(trail->get_time(), 0.7f);
}
} // namespace
} // namespace effectstest
