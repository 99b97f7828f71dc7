#include <gtest/gtest.h>
#include <string>
#include "../BaseClasses/ObjectTestSupport.h"
#include "../GameObjects/GameObjectTestSupport.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/Behaviour.h"
#include "Runtime/Core/Utilities/UserAuthorizationDialog.h"

namespace UserAuthorizationDialogTestsFile
{
using namespace gameobjecttest;

namespace
{
// Stands for the script component class (114) while no script host is installed.
class TestScriptComponent : public Orvex::Behaviour
{
public:
    static constexpr int kClassID = 114;
    explicit TestScriptComponent(MemoryLabel label) : Behaviour(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AddToManager() override {}
    void RemoveFromManager() override {}
};

class UserAuthorizationDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SetUpGameObjectClasses();
        Object::RegisterClass(TestScriptComponent::kClassID, ClassID(Behaviour), "MonoBehaviour",
                              sizeof(TestScriptComponent), &ConstructObject<TestScriptComponent>, false);
        Object::InitializeAllClasses();
    }
};
} // namespace

TEST_F(UserAuthorizationDialogTest, TheHostIsCreatedOnceWhileWantedAndDestroyedAfter)
{
    UserAuthorizationDialogState state;
    state.wanted = true;
    objecttest::LogCapture log;
    // Without a script host the dialog script cannot be added: reported, no script answered.
    EXPECT_EQ(nullptr, GetUserAuthorizationDialog(state));
    EXPECT_TRUE(log.Contains("Can't add component because class 'UserAuthorizationDialog' doesn't exist!"));
    const InstanceID hostID = state.host.GetInstanceID();
    Orvex::GameObject* host = state.host.Get();
    ASSERT_NE(nullptr, host);
    EXPECT_STREQ("", host->GetName());
    EXPECT_EQ(1, host->GetHideFlags());
    EXPECT_NE(nullptr, host->GetTransformPtr());

    const size_t messages = log.messages.size();
    EXPECT_EQ(nullptr, GetUserAuthorizationDialog(state));
    EXPECT_EQ(hostID, state.host.GetInstanceID()) << "created once";
    EXPECT_EQ(messages, log.messages.size());

    state.wanted = false;
    EXPECT_EQ(nullptr, GetUserAuthorizationDialog(state));
    EXPECT_EQ(nullptr, Object::IDToPointer(hostID));
    EXPECT_EQ(nullptr, GetUserAuthorizationDialog(state)) << "nothing left to destroy";
}

TEST_F(UserAuthorizationDialogTest, AnswersTheHostsScriptComponent)
{
    Orvex::GameObject& host = NewGameObject("");
    std::string error;
    Orvex::Component* script = AddComponentByName(host, "MonoBehaviour", &error);
    ASSERT_NE(nullptr, script) << error;

    UserAuthorizationDialogState state;
    state.wanted = true;
    state.host = PPtr<Orvex::GameObject>(&host);
    EXPECT_EQ(script, GetUserAuthorizationDialog(state));
    EXPECT_EQ(&host, state.host.Get());

    state.wanted = false;
    const InstanceID hostID = host.GetInstanceID();
    EXPECT_EQ(nullptr, GetUserAuthorizationDialog(state));
    EXPECT_EQ(nullptr, Object::IDToPointer(hostID));
}
} // namespace UserAuthorizationDialogTestsFile
