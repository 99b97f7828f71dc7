// The referee's cards blow his whistle: the shipped referee controller and its clips, made
// from their sources as the data builder makes them, drive a referee built in code; the
// card's clip calls the listener beside the animator back, and it plays the whistle.
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>
#include "Game/Gameplay/Referee.h"
#include "OpponentTestSupport.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Controller/AnimatorController.h"
#include "Runtime/Audio/AudioClip.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/Animator.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Physics2DComponents.h"
#include "Tools/PlayerDataBuilder/AnimatorControllerAuthoring.h"

namespace RefereeWhistleTestsFile
{
namespace
{
using Game::Enemy;
using Game::LevelState;
using Game::Referee;
using OrvexEngine::Vector2;

class RefereeWhistleTest : public leveltest::OpponentTest
{
protected:
    void SetUp() override
    {
        OpponentTest::SetUp();
        std::string error;
        ASSERT_TRUE(LoadAnimationSources(std::string(ORVEX_CONTENT_FOLDER) + "/Animations", sources, error)) << error;
        controller = dynamic_cast<AnimatorController*>(MakeAnimationAsset("Referee", sources, made, objects, error));
        ASSERT_NE(nullptr, controller) << error;
        Object* clip = Object::Produce(ClassID(AudioClip), 0, kMemAudio, ObjectCreationMode::Default);
        whistleID = clip->GetInstanceID();
        whistle = Ref<OrvexEngine::AudioClip>(dynamic_cast<OrvexEngine::AudioClip*>(GetManagedWrapperOfObject(clip)));
    }
    void TearDown() override
    {
        OpponentTest::TearDown();
        whistle = nullptr;
        if (Object* clip = Object::IDToPointer(whistleID))
            DestroySingleObject(clip);
        for (auto it = objects.rbegin(); it != objects.rend(); ++it)
            DestroySingleObject(*it);
        // A new level (NewLevel) makes them again.
        objects.clear();
        made.clear();
        sources.clear();
        controller = nullptr;
    }

    // As RefereeTest's: the referee at x 4 watching an opponent at 7, the play started by one
    // footballer and last touched by another; his figure plays the shipped controller, and
    // the listener beside it holds the whistle.
    void Arrange()
    {
        referee = &AddOpponent<Referee>(4.0f, 1);
        referee->enemyLayers = 1 << kEnemyLayer;
        referee->lookAtBall = false;
        Ref<OrvexEngine::GameObject> holder = referee->get_transform()->Find("PlayerHolder")->get_gameObject();
        Ref<OrvexEngine::Animator> animator = holder->GetComponent<OrvexEngine::Animator>();
        static_cast<::Animator*>(Object::IDToPointer(animator->GetInstanceID()))->SetRuntimeAnimatorController(controller);
        holder->AddComponent<Game::RefereeAnimation>();
        Ref<Game::AnimationListenerReferee> listener = holder->AddComponent<Game::AnimationListenerReferee>();
        listener->whistle = ScriptArray<Ref<OrvexEngine::AudioClip>>::New(1);
        listener->whistle.Set(0, whistle);
        opponent = &AddOpponent<Enemy>(7.0f, 1);
        opponent->GetComponent<OrvexEngine::BoxCollider2D>()->set_size(Vector2(0.8f, 2.4f));
        AddFootballer(11.0f, 0.5f);
        AddFootballer(12.5f, 0.5f);
        StartLevel(LevelState::BALLMOVING);
        level->SetCurrentPlayer(0);
        level->SetCurrentPlayer(1);
        Frame(1.0 / 60.0);
    }
    int Whistles() const
    {
        int count = 0;
        for (const auto& sound : effects.played)
            count += sound.clip == whistle ? 1 : 0;
        return count;
    }

    std::map<std::string, AnimationSource> sources;
    std::map<std::string, Object*> made;
    std::vector<Object*> objects;
    AnimatorController* controller = nullptr;
    int32_t whistleID = 0;
    Ref<OrvexEngine::AudioClip> whistle;
    Referee* referee = nullptr;
    Enemy* opponent = nullptr;
};

TEST_F(RefereeWhistleTest, EitherCardBlowsTheWhistleOnce)
{
    struct Row
    {
        const char* card;
        bool hitTheReferee; // a ball on him: yellow; a kill he sees: red
    };
    const Row rows[] = {{"yellowCard", true}, {"redCard", false}};
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.card);
        Arrange();
        RunFor(0.5);
        EXPECT_EQ(0, Whistles()) << "no card, no whistle";
        if (row.hitTheReferee)
            HitWithBall(*referee, 5.0f);
        else
            HitWithBall(*opponent, 5.0f);
        EXPECT_TRUE(referee->refereeAnimator->GetBool(row.card));
        RunFor(0.5);
        EXPECT_EQ(1, Whistles());
        NewLevel();
    }
}
} // namespace
} // namespace RefereeWhistleTestsFile
