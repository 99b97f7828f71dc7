#include <gtest/gtest.h>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptMessages.h"
#include "Runtime/Player/PlayerScriptingServices.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

using scripttest::ScriptHostTest;
using Strings = std::vector<std::string>;

namespace
{
class ScriptMessagesTest : public ScriptHostTest
{
protected:
    MonoBehaviour& Receiver(Orvex::GameObject& gameObject)
    {
        MonoBehaviour& component = AddScript(gameObject, Game::MessageReceiver::StaticClass());
        TakeLog();
        return component;
    }
    static ScriptValue Int(int value) { return ScriptValue(int32_t(value)); }
    static ScriptValue Float(float value) { return ScriptValue(value); }
};
} // namespace

TEST_F(ScriptMessagesTest, TheArgumentIsConvertedToTheParameter)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    Receiver(gameObject);
    struct Case
    {
        const char* method;
        bool isFloat;
        double value;
        const char* received;
    };
    const Case cases[] = {
        {"TakeFloat", false, 3, "r.TakeFloat 3.000000"},
        {"TakeInt", true, 2.9, "r.TakeInt 2"},
        {"TakeInt", true, -2.9, "r.TakeInt -2"},
        {"TakeDouble", true, 0.5, "r.TakeDouble 0.500000"},
        {"NoArgument", false, 7, "r.NoArgument"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.method);
        ScriptValue argument = c.isFloat ? Float(float(c.value)) : Int(int(c.value));
        EXPECT_TRUE(SendMessageToGameObject(gameObject, c.method, argument));
        EXPECT_EQ(TakeLog(), Strings{c.received});
    }
}

TEST_F(ScriptMessagesTest, AMethodWithTwoParametersIsNotCalled)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    Receiver(gameObject);
    LogCapture capture;
    EXPECT_TRUE(SendMessageToGameObject(gameObject, "TakeTwo", Int(1)));
    EXPECT_EQ(TakeLog(), Strings{});
    EXPECT_TRUE(capture.Contains("Failed to call function TakeTwo of class MessageReceiver\n"
                                 "Calling function TakeTwo with 1 parameter but the function requires 2."));
    EXPECT_TRUE(SendMessageToGameObject(gameObject, "TakeTwo", nullptr));
    EXPECT_TRUE(capture.Contains("Failed to call function TakeTwo of class MessageReceiver\n"
                                 "Calling function TakeTwo with no parameters but the function requires 2."));
}

TEST_F(ScriptMessagesTest, InactiveGameObjectsReceiveNothing)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    Receiver(gameObject);
    gameObject.SetActive(false);
    TakeLog();
    EXPECT_FALSE(SendMessageToGameObject(gameObject, "Ping", nullptr));
    EXPECT_EQ(TakeLog(), Strings{});
    gameObject.SetActive(true);
    TakeLog();
    EXPECT_FALSE(SendMessageToGameObject(gameObject, "NoSuchMethod", nullptr));
    EXPECT_TRUE(SendMessageToGameObject(gameObject, "Ping", nullptr));
    EXPECT_EQ(TakeLog(), Strings{"r.Ping"});
}

TEST_F(ScriptMessagesTest, BroadcastReachesGrandchildrenAndSkipsInactiveOnes)
{
    Orvex::GameObject& root = MakeGameObject("root");
    Orvex::GameObject& child = MakeGameObject("child");
    Orvex::GameObject& grandchild = MakeGameObject("grandchild");
    Orvex::GameObject& idle = MakeGameObject("idle");
    child.GetTransformPtr()->SetParent(root.GetTransformPtr());
    grandchild.GetTransformPtr()->SetParent(child.GetTransformPtr());
    idle.GetTransformPtr()->SetParent(root.GetTransformPtr());
    for (Orvex::GameObject* gameObject : {&root, &child, &grandchild, &idle})
        Receiver(*gameObject);
    idle.SetActive(false);
    TakeLog();
    EXPECT_TRUE(BroadcastMessageToHierarchy(root, "Ping", nullptr));
    EXPECT_EQ(TakeLog(), (Strings{"root.Ping", "child.Ping", "grandchild.Ping"}));
}

TEST_F(ScriptMessagesTest, AReceiverThatReturnsAnEnumeratorRunsAsACoroutine)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    Receiver(gameObject);
    EXPECT_TRUE(SendMessageToGameObject(gameObject, "Counted", nullptr));
    EXPECT_EQ(TakeLog(), Strings{"r.Counted 1"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"r.Counted 2"});
}

TEST_F(ScriptMessagesTest, InvokeRepeatingChecksItsRate)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    MonoBehaviour& component = Receiver(gameObject);
    for (float refused : {-1.0f, 0.000005f, 0.00001f})
        EXPECT_FALSE(ScheduleInvokeByName(component, "Ping", 0.0f, refused)) << refused;
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    // Rate 0 is one call.
    EXPECT_TRUE(ScheduleInvokeByName(component, "Ping", 0.0f, 0.0f));
    RunFrame();
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{"r.Ping"});
}

TEST_F(ScriptMessagesTest, InvokeWaitsForItsDelayAndRepeatsAtItsRate)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    MonoBehaviour& component = Receiver(gameObject);
    ASSERT_TRUE(ScheduleInvokeByName(component, "Ping", 0.1f, 0.1f));
    int calls = 0;
    for (int frame = 0; frame < 11; ++frame)
    {
        RunFrame(0.05);
        calls += int(TakeLog().size());
        if (frame == 0)
        {
            EXPECT_EQ(calls, 0) << "called before its delay";
        }
    }
    // 0.55 s: calls at 0.1, 0.2, 0.3, 0.4 and 0.5.
    EXPECT_EQ(calls, 5);
}

TEST_F(ScriptMessagesTest, AnInvokeOfADestroyedComponentIsDropped)
{
    Orvex::GameObject& gameObject = MakeGameObject("r");
    MonoBehaviour& component = Receiver(gameObject);
    ASSERT_TRUE(ScheduleInvokeByName(component, "Ping", 0.05f, 0.0f));
    DestroyObjectImmediate(&gameObject);
    RunFrame(0.1);
    EXPECT_EQ(TakeLog(), Strings{});
}
