#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingImage.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "tests/Platform/ScriptingRuntime/LayerTestClasses.h"

namespace
{
ScriptCoroutine Inner(std::vector<std::string>& log)
{
    log.push_back("inner");
    co_yield WaitForEndOfFrame{};
}

ScriptCoroutine Steps(std::vector<std::string>& log)
{
    log.push_back("start");
    co_yield nullptr;
    co_yield WaitForSeconds{0.25f};
    co_yield WaitForFixedUpdate{};
    co_yield Inner(log);
    co_yield 0;
    log.push_back("end");
}

ScriptCoroutine Failing()
{
    co_yield nullptr;
    throw ArgumentException("step two");
}
} // namespace

TEST(ScriptCoroutine, StepsThroughEveryYieldKindAndRunsNothingBeforeTheFirstMoveNext)
{
    std::vector<std::string> log;
    Ref<ScriptEnumerator> steps = Steps(log).GetEnumerator();
    EXPECT_TRUE(log.empty());
    std::vector<YieldInstruction::Kind> kinds;
    while (steps->MoveNext())
    {
        kinds.push_back(steps->GetCurrent().kind);
        if (steps->GetCurrent().kind == YieldInstruction::kWaitForSeconds)
        {
            EXPECT_EQ(steps->GetCurrent().seconds, 0.25f);
        }
        if (steps->GetCurrent().kind == YieldInstruction::kNestedCoroutine)
        {
            Ref<ScriptEnumerator> nested = RefAs<ScriptEnumerator>(steps->GetCurrent().object);
            ASSERT_NE(nested.Get(), nullptr);
            EXPECT_TRUE(nested->MoveNext());
            EXPECT_EQ(nested->GetCurrent().kind, YieldInstruction::kWaitForEndOfFrame);
            EXPECT_FALSE(nested->MoveNext());
        }
    }
    const std::vector<YieldInstruction::Kind> expected = {
        YieldInstruction::kNextFrame, YieldInstruction::kWaitForSeconds, YieldInstruction::kWaitForFixedUpdate,
        YieldInstruction::kNestedCoroutine, YieldInstruction::kNextFrame};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "inner", "end"}));
    EXPECT_FALSE(steps->MoveNext());
}

TEST(ScriptCoroutine, AnExceptionOfAStepReachesTheCallerAndEndsTheCoroutine)
{
    Ref<ScriptEnumerator> failing = Failing().GetEnumerator();
    EXPECT_TRUE(failing->MoveNext());
    EXPECT_THROW(failing->MoveNext(), ArgumentException);
    EXPECT_FALSE(failing->MoveNext());
}

TEST(ScriptCoroutine, TheEnumeratorContractIsInTheMethodTable)
{
    Ref<ScriptEnumerator> steps = Failing().GetEnumerator();
    ScriptingClass* klass = steps->GetScriptingClass();
    EXPECT_TRUE(klass->IsSubclassOf(GetCoreLibraryImage()->FindClass("System.Collections", "IEnumerator")));
    const ScriptingMethod* moveNext = klass->FindMethod("MoveNext", 0);
    const ScriptingMethod* current = klass->FindMethod("get_Current", 0);
    ASSERT_NE(moveNext, nullptr);
    ASSERT_NE(current, nullptr);
    EXPECT_TRUE(moveNext->Invoke(steps.Get(), nullptr).AsBool());
    EXPECT_TRUE(current->Invoke(steps.Get(), nullptr).IsNull()); // next frame
}
