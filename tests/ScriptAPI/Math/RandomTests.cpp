#include <gtest/gtest.h>
#include <limits>
#include <set>
#include "Platform/ScriptingRuntime/ScriptInvocation.h"
#include "Platform/ScriptingRuntime/ScriptingClass.h"
#include "Platform/ScriptingRuntime/ScriptingMethod.h"
#include "Platform/ScriptingRuntime/ScriptingThreads.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "ScriptAPI/Math/Random.h"

using OrvexEngine::Random;

namespace
{
// The engine's generator is global: each test starts from a known state and puts the
// old one back.
class RandomState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        uint32_t* state = GetScriptingRandomState();
        for (int i = 0; i < 4; ++i)
        {
            m_Saved[i] = state[i];
            state[i] = 0x9E3779B9u * static_cast<uint32_t>(i + 1);
        }
    }
    void TearDown() override
    {
        uint32_t* state = GetScriptingRandomState();
        for (int i = 0; i < 4; ++i)
            state[i] = m_Saved[i];
    }
    static std::vector<uint32_t> State()
    {
        const uint32_t* state = GetScriptingRandomState();
        return std::vector<uint32_t>(state, state + 4);
    }

private:
    uint32_t m_Saved[4];
};

TEST_F(RandomState, EqualBoundsReturnTheBoundWithoutAStep)
{
    const std::vector<uint32_t> before = State();
    EXPECT_EQ(5, Random::Range(5, 5));
    EXPECT_EQ(before, State());
    Random::Range(0, 10);
    EXPECT_NE(before, State());
}

TEST_F(RandomState, IntegerRangesExcludeMaxAndRunDownwards)
{
    std::set<int32_t> downwards;
    for (int i = 0; i < 200; ++i)
    {
        EXPECT_EQ(0, Random::Range(0, 1));
        downwards.insert(Random::Range(3, 0));
        const int32_t wide = Random::Range(std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        EXPECT_LT(wide, std::numeric_limits<int32_t>::max());
        const int32_t negative = Random::Range(-10, -5);
        EXPECT_GE(negative, -10);
        EXPECT_LT(negative, -5);
    }
    EXPECT_EQ((std::set<int32_t>{1, 2, 3}), downwards);
}

TEST_F(RandomState, FloatsStayWithinBothEnds)
{
    for (int i = 0; i < 200; ++i)
    {
        const float value = Random::get_value();
        EXPECT_GE(value, 0.0f);
        EXPECT_LE(value, 1.0f);
        const float between = Random::Range(4.0f, -2.0f);
        EXPECT_GE(between, -2.0f);
        EXPECT_LE(between, 4.0f);
    }
}

TEST_F(RandomState, ScriptsReachRandomByName)
{
    // Calls by name come from an attached thread; attach for this test unless already attached.
    ScriptingThread* attached = GetCurrentScriptingThread() == nullptr ? AttachCurrentScriptingThread() : nullptr;
    struct Detach
    {
        ScriptingThread* thread;
        ~Detach()
        {
            if (thread != nullptr)
                DetachCurrentScriptingThread(thread);
        }
    } detach{attached};
    ScriptingMethod* range = Random::StaticClass()->FindMethod("Range", 2);
    ASSERT_NE(nullptr, range);
    const ScriptValue arguments[] = {ScriptValue(2.0f), ScriptValue(2.0f)};
    EXPECT_FLOAT_EQ(2.0f, InvokeScriptMethod(*range, nullptr, arguments, 2).AsFloat());
    ScriptingMethod* value = Random::StaticClass()->FindMethod("get_value", 0);
    ASSERT_NE(nullptr, value);
    const float drawn = InvokeScriptMethod(*value, nullptr, nullptr, 0).AsFloat();
    EXPECT_GE(drawn, 0.0f);
    EXPECT_LE(drawn, 1.0f);
}
} // namespace
