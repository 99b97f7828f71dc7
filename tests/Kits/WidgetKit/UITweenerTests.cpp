#include <functional>
#include <string>
#include <vector>
#include "tests/Game/Input/PadSceneTestSupport.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "Platform/ScriptingRuntime/ScriptString.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Time.h"
#include "WidgetKitTestScripts.h"

using Game::FinishHandlers;
using Game::SampleTween;
using widgettest::Log;

namespace
{
class TweenTest : public inputtest::PadSceneTest
{
public:
    void SetUp() override
    {
        PadSceneTest::SetUp();
        Log().clear();
        holder = New("Tweened");
        tween = holder->AddComponent<SampleTween>();
        handlers = holder->AddComponent<FinishHandlers>();
        handlers->tween = tween;
    }
    void TearDown() override
    {
        OrvexEngine::Time::set_timeScale(1.0f);
        handlers = nullptr;
        tween = nullptr;
        holder = nullptr;
        Log().clear();
        PadSceneTest::TearDown();
    }

    void OnFinished(const char* method) { tween->AddOnFinished(Handler(method)); }
    Ref<EventDelegate> Handler(const char* method)
    {
        return EventDelegate::New(Ref<OrvexEngine::MonoBehaviour>(handlers.Get()), ScriptString(method));
    }
    Ref<OrvexEngine::GameObject> Make(const char* name) { return New(name); }
    void Frame(double dt) { PadSceneTest::Frame(dt); }
    // Frames of dt seconds for `seconds` in all.
    void Run(double seconds, double dt = 0.25)
    {
        for (double t = 0.0; t < seconds - 1e-9; t += dt)
            Frame(dt);
    }
    float Last() const { return tween->samples.empty() ? -1.0f : tween->samples.back(); }

    Ref<OrvexEngine::GameObject> holder;
    Ref<SampleTween> tween;
    Ref<FinishHandlers> handlers;
};

struct ContractRow
{
    const char* name;
    std::function<void(TweenTest&)> run;
};

// Each row plays the tween through the fixture and checks what it saw.
class TweenContract : public TweenTest, public ::testing::WithParamInterface<ContractRow>
{
};

const ContractRow kContract[] = {
    {"TheDefaultCurveIsLinearAndAnEditedOneShapesTheFactor",
     [](TweenTest& self) {
         self.tween->duration = 1.0f;
         self.Frame(0.25);
         self.Run(0.25);
         EXPECT_FLOAT_EQ(self.Last(), 0.25f);
         // Only the end's incoming slope differs from the default: -t^3 + t^2 + t.
         AnimationCurveTpl<float>& curve = self.tween->GetAnimationCurve();
         curve = AnimationCurveTpl<float>();
         curve.AddKey(Keyframe(0.0f, 0.0f, 1.0f, 1.0f));
         curve.AddKey(Keyframe(1.0f, 1.0f, 0.0f, 0.0f));
         self.Run(0.25);
         EXPECT_NEAR(self.Last(), 0.625f, 1e-5f);
     }},
    {"DelayBeforeAReversePlayIsHonoured",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 1.0f;
         self.tween->delay = 1.5f;
         self.Frame(0.25);
         self.Run(3.0);
         ASSERT_FLOAT_EQ(self.Last(), 1.0f);
         ASSERT_FALSE(self.tween->get_enabled());
         self.tween->PlayReverse(); // its delay counts from now
         self.Run(1.25);
         EXPECT_FLOAT_EQ(self.Last(), 1.0f) << "still waiting 1.25 s into the 1.5 s delay";
         self.Run(0.75);
         EXPECT_FLOAT_EQ(self.Last(), 0.5f);
     }},
    {"OnFinishedFiresOncePerFinishedPlay",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 0.5f;
         self.OnFinished("First");
         self.Frame(0.25);
         self.Run(2.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"First"}));
         self.tween->ResetToBeginning();
         self.tween->PlayForward();
         self.Run(2.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"First", "First"}));
     }},
    {"AHandlerAddedWhileRaisingRunsAtTheNextFinish",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 0.5f;
         self.OnFinished("RemoveSelfAddSecond");
         self.Frame(0.25);
         self.Run(1.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"RemoveSelfAddSecond"}));
         EXPECT_EQ(self.tween->onFinished.Count(), 1);
         self.tween->PlayReverse();
         self.Run(1.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"RemoveSelfAddSecond", "Second"}));
     }},
    {"AHandlerRemovedBeforeItsTurnIsSkipped",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 0.5f;
         self.OnFinished("RemoveSecond");
         self.OnFinished("Second");
         self.Frame(0.25);
         self.Run(1.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"RemoveSecond"}));
     }},
    {"RemoveFirstLeavesTheOthers",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 0.5f;
         self.OnFinished("First");
         self.OnFinished("Second");
         self.OnFinished("First"); // an equal delegate is not listed twice
         ASSERT_EQ(self.tween->onFinished.Count(), 2);
         self.tween->onFinished.RemoveAt(0);
         self.Frame(0.25);
         self.Run(1.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"Second"}));
     }},
    {"RemoveByMethodTakesOnlyThatOne",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 0.5f;
         self.OnFinished("First");
         self.OnFinished("Second");
         self.tween->RemoveOnFinished(self.Handler("First"));
         self.Frame(0.25);
         self.Run(1.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"Second"}));
         self.tween->SetOnFinished(self.Handler("First"));
         self.tween->PlayReverse();
         self.Run(1.0);
         EXPECT_EQ(Log(), std::vector<std::string>({"Second", "First"}));
     }},
    {"AHandlerMayPlayTheTweenAgain",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 0.5f;
         self.tween->SetOnFinished(self.Handler("PlayReverseAgain"));
         self.Frame(0.25);
         self.Run(0.5);
         EXPECT_TRUE(self.tween->get_enabled());
         self.Run(0.5);
         EXPECT_FLOAT_EQ(self.Last(), 0.0f);
         EXPECT_EQ(Log(), std::vector<std::string>({"PlayReverseAgain", "PlayReverseAgain"}));
     }},
    {"BeginWithDurationZeroSamplesTheEndAndDisables",
     [](TweenTest& t) {
         TweenTest& self = t;
         Ref<SampleTween> begun = UITweener::Begin<SampleTween>(self.holder, 0.0f);
         ASSERT_EQ(begun.Get(), self.tween.Get());
         ASSERT_EQ(self.tween->samples.size(), 1u);
         EXPECT_FLOAT_EQ(self.tween->samples[0], 1.0f);
         EXPECT_TRUE(self.tween->finished[0]);
         EXPECT_FALSE(self.tween->get_enabled());
         self.Run(1.0);
         EXPECT_EQ(self.tween->samples.size(), 1u);
     }},
    {"BeginAddsTheTweenWhenMissing",
     [](TweenTest& t) {
         TweenTest& self = t;
         Ref<OrvexEngine::GameObject> other = self.Make("Other");
         Ref<SampleTween> begun = UITweener::Begin<SampleTween>(other, 1.0f);
         ASSERT_TRUE(begun);
         EXPECT_TRUE(begun->get_enabled());
         self.Frame(0.25);
         self.Run(0.5);
         EXPECT_FLOAT_EQ(begun->samples.back(), 0.75f) << "the play started at Begin";
     }},
    {"TweensAdvanceAtTimeScaleZero",
     [](TweenTest& t) {
         TweenTest& self = t;
         OrvexEngine::Time::set_timeScale(0.0f);
         self.tween->duration = 1.0f;
         self.Frame(0.25);
         self.Run(0.5);
         EXPECT_FLOAT_EQ(self.Last(), 0.5f);
     }},
    {"PingPongReversesAtItsEnds",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 1.0f;
         self.tween->style = UITweener::Style::PingPong;
         self.Frame(0.25);
         self.Run(2.5);
         const std::vector<float> expected = {0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f, 0.5f};
         std::vector<float> seen(self.tween->samples.begin() + 1, self.tween->samples.end());
         ASSERT_EQ(seen.size(), expected.size());
         for (size_t i = 0; i < seen.size(); ++i)
             EXPECT_NEAR(seen[i], expected[i], 1e-5f) << "sample " << i;
         EXPECT_TRUE(self.tween->get_enabled());
         EXPECT_TRUE(Log().empty());
     }},
    {"LoopStartsOverAtTheEnd",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 1.0f;
         self.tween->style = UITweener::Style::Loop;
         self.Frame(0.25);
         self.Run(1.5);
         EXPECT_FLOAT_EQ(self.Last(), 0.5f);
         EXPECT_TRUE(self.tween->get_enabled());
     }},
    {"ADurationChangedDuringAPlaySetsTheRateFromTheNextFrame",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 2.0f;
         self.Frame(0.25);
         self.Run(1.0);
         EXPECT_FLOAT_EQ(self.Last(), 0.5f);
         EXPECT_FLOAT_EQ(self.tween->get_amountPerDelta(), 0.5f);
         self.tween->duration = 1.0f;
         EXPECT_FLOAT_EQ(self.tween->get_amountPerDelta(), 1.0f);
         self.Run(0.25);
         EXPECT_FLOAT_EQ(self.Last(), 0.75f);
         self.tween->duration = -4.0f;
         self.Run(0.5);
         EXPECT_FLOAT_EQ(self.Last(), 0.875f) << "a negative duration runs at the rate of its size";
         self.tween->duration = 2.0f;
         self.tween->PlayReverse();
         self.Frame(0.25);
         EXPECT_FLOAT_EQ(self.tween->get_amountPerDelta(), -0.5f);
         EXPECT_FLOAT_EQ(self.Last(), 0.75f);
     }},
    {"ResetToBeginningRestartsTheDelay",
     [](TweenTest& t) {
         TweenTest& self = t;
         self.tween->duration = 1.0f;
         self.tween->delay = 1.0f;
         self.Frame(0.25);
         self.Run(1.5);
         EXPECT_FLOAT_EQ(self.Last(), 0.5f);
         self.tween->ResetToBeginning();
         EXPECT_FLOAT_EQ(self.Last(), 0.0f) << "the reset samples the start";
         self.Run(1.0);
         EXPECT_FLOAT_EQ(self.Last(), 0.0f) << "a new delay runs";
         self.Run(0.5);
         EXPECT_FLOAT_EQ(self.Last(), 0.5f);
     }},
};

TEST_P(TweenContract, Holds)
{
    GetParam().run(*this);
}

INSTANTIATE_TEST_SUITE_P(UITweener, TweenContract, ::testing::ValuesIn(kContract),
                         [](const ::testing::TestParamInfo<ContractRow>& info) { return std::string(info.param.name); });
} // namespace
