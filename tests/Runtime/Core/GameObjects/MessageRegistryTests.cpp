#include <gtest/gtest.h>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>
#include "../BaseClasses/ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Core/Misc/EngineRuntime.h"

namespace
{
std::vector<std::string> gCalls;

void HandlerA(Object*, int messageID, MessageData*)
{
    gCalls.push_back("A" + std::to_string(messageID));
}
void HandlerB(Object*, int messageID, MessageData*)
{
    gCalls.push_back("B" + std::to_string(messageID));
}
void Generic(Object*, int messageID, MessageData*)
{
    gCalls.push_back("G" + std::to_string(messageID));
}
bool CanHandle(Object*, int)
{
    return true;
}

class MessageRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        objecttest::RegisterTestClasses();
        gCalls.clear();
    }
};
} // namespace

TEST_F(MessageRegistryTest, BuiltinMessagesAreNumberedInByteOrder)
{
    const RegisteredMessageList* list = GetRegisteredMessageList();
    ASSERT_NE(nullptr, list);
    ASSERT_EQ(kBuiltinMessageCount, list->size());
    EXPECT_STREQ("OnTriggerEnter", (*list)[0]->name);
    EXPECT_STREQ("OnCanvasHierarchyChanged", (*list)[65]->name);

    CreateMessageHandlers();
    BuildMessageHandlerTable();
    const MessageHandlers* handlers = GetMessageHandlers();
    ASSERT_NE(nullptr, handlers);
    ASSERT_EQ(65, handlers->GetMessageCount());

    std::vector<std::string> names;
    for (int i = 0; i < list->size(); ++i)
    {
        if (((*list)[i]->options & kMessageUnlisted) == 0)
            names.push_back((*list)[i]->name);
    }
    std::sort(names.begin(), names.end());
    for (size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(names[i], handlers->GetMessageName(int(i)));
    EXPECT_EQ(0, kForceRecreateCollider.messageID);
    EXPECT_EQ(64, kWillRenderObject.messageID);
    EXPECT_EQ(-1, kDestroyedComponent.messageID);
    EXPECT_EQ(-1, handlers->FindMessageID("OnDestroyedComponent"));
    EXPECT_EQ(kCollisionEnter.messageID + 1, kCollisionEnter2D.messageID);
    EXPECT_EQ(kMessageParamInt, handlers->GetMessageParamType(kTransformChanged.messageID));
    EXPECT_EQ("NetworkPlayer", std::string(handlers->GetMessageIdentifier(kPlayerConnected.messageID)
                                               .scriptParameterTypeName));
    for (int classID = 0; classID < handlers->GetClassCount(); ++classID)
        EXPECT_FALSE(handlers->HasBit(classID, kDestroyedComponent.messageID));
}

TEST_F(MessageRegistryTest, ConflictingDefinitionsKeepTheFirst)
{
    struct Case
    {
        MessageIdentifier second;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {MessageIdentifier("Zeta", kMessageParamBool, 1),
         {"There are conflicting definitions of the message: Zeta. The parameter of one message has to be the same "
          "across all definitions of that message."}},
        {MessageIdentifier("Zeta", kMessageParamInt, 0), {"There are conflicting options of the message: Zeta"}},
        {MessageIdentifier("Zeta", kMessageParamInt, 1, "Other"),
         {"There are conflicting definitions of the message: Zeta. The parameter of one message has to be the same "
          "across all definitions of that message."}},
        {MessageIdentifier("Zeta", kMessageParamInt, 1), {}},
    };
    for (const Case& c : cases)
    {
        MessageIdentifier first("Zeta", kMessageParamInt, 1);
        MessageIdentifier second = c.second;
        MessageIdentifier alpha("alpha", 0, 0);
        MessageIdentifier beta("Beta", 0, 0);
        MessageIdentifier hidden("Hidden", 0, kMessageUnlisted);
        RegisteredMessageList list;
        list.Append(&first);
        list.Append(&alpha);
        list.Append(&second);
        list.Append(&beta);
        list.Append(&hidden);
        MessageHandlers handlers;
        objecttest::LogCapture log;
        handlers.AssignMessageIDs(list);
        EXPECT_EQ(c.messages, log.messages);
        ASSERT_EQ(3, handlers.GetMessageCount());
        // Capital letters sort before lower-case ones.
        EXPECT_EQ(0, beta.messageID);
        EXPECT_EQ(1, first.messageID);
        EXPECT_EQ(1, second.messageID);
        EXPECT_EQ(2, alpha.messageID);
        EXPECT_EQ(-1, hidden.messageID);
        EXPECT_EQ(kMessageParamInt, handlers.GetMessageParamType(1));
    }
}

TEST_F(MessageRegistryTest, HandlersAreInheritedAndParameterTypesChecked)
{
    MessageIdentifier toScripts("MsgA", kMessageParamInt, kMessageToScripts);
    MessageIdentifier engineOnly("MsgB", 0, 0);
    MessageIdentifier typed("MsgC", kMessageParamFloat, 0);
    RegisteredMessageList list;
    list.Append(&toScripts);
    list.Append(&engineOnly);
    list.Append(&typed);
    MessageHandlers handlers;
    handlers.AssignMessageIDs(list);
    // Component handles A and B; Transform overrides B; GameObject accepts C with any type;
    // EditorExtension declares C with the wrong type; TestObject has only a generic handler.
    handlers.RegisterHandler(ClassID(Component), toScripts, &HandlerA, kMessageParamInt);
    handlers.RegisterHandler(ClassID(Component), engineOnly, &HandlerA, 0);
    handlers.RegisterHandler(ClassID(Transform), engineOnly, &HandlerB, 0);
    handlers.RegisterHandler(ClassID(GameObject), typed, &HandlerA, 0);
    handlers.RegisterHandler(ClassID(EditorExtension), typed, &HandlerB, kMessageParamInt);
    handlers.RegisterGenericHandler(objecttest::TestObject::kClassID, &Generic, &CanHandle);
    objecttest::LogCapture log;
    handlers.Build();

    struct Case
    {
        int classID;
        bool a, b, c;
    };
    const Case cases[] = {
        {ClassID(Component), true, true, false},
        {ClassID(Transform), true, true, false},
        {ClassID(GameObject), false, false, true},
        {ClassID(EditorExtension), false, false, false},
        {objecttest::TestObject::kClassID, true, false, false},
        {objecttest::TestDerivedObject::kClassID, true, false, false},
        {ClassID(Object), false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.classID);
        EXPECT_EQ(c.a, handlers.HasBit(c.classID, toScripts.messageID));
        EXPECT_EQ(c.b, handlers.HasBit(c.classID, engineOnly.messageID));
        EXPECT_EQ(c.c, handlers.HasBit(c.classID, typed.messageID));
    }
    // The wrong declaration is inherited too: each class below EditorExtension without its
    // own handler is reported.
    EXPECT_TRUE(log.Contains("The message: MsgC in the class with classID: 18 uses a parameter type that is "
                             "different from the message's parameter type: 100000 != 100002."));
    EXPECT_TRUE(log.Contains("The message: MsgC in the class with classID: 4 uses a parameter type that is "
                             "different from the message's parameter type: 100000 != 100002."));
    EXPECT_FALSE(log.Contains("The message: MsgC in the class with classID: 1 uses a parameter type that is "
                              "different from the message's parameter type: 0 != 100002."));
    for (const std::string& message : log.messages)
        EXPECT_NE(std::string::npos, message.find("The message: MsgC in the class with classID: ")) << message;

    MessageData data;
    handlers.Invoke(nullptr, ClassID(Transform), engineOnly.messageID, &data);
    handlers.Invoke(nullptr, ClassID(Transform), toScripts.messageID, &data);
    handlers.Invoke(nullptr, objecttest::TestDerivedObject::kClassID, toScripts.messageID, &data);
    EXPECT_EQ((std::vector<std::string>{"B1", "A0", "G0"}), gCalls);
    EXPECT_TRUE(handlers.WillHandle(nullptr, objecttest::TestObject::kClassID, toScripts.messageID));
    EXPECT_FALSE(handlers.WillHandle(nullptr, objecttest::TestObject::kClassID, engineOnly.messageID));
    EXPECT_TRUE(handlers.WillHandle(nullptr, ClassID(Transform), engineOnly.messageID));
}

TEST(MessageData, ValuesRoundTrip)
{
    MessageData data;
    data.SetFloat(-2.5f);
    EXPECT_EQ(kMessageParamFloat, data.type);
    EXPECT_EQ(-2.5f, data.GetFloat());
    data.SetInt(-7);
    EXPECT_EQ(-7, data.GetInt());
    data.SetBool(true);
    EXPECT_TRUE(data.GetBool());
    int target = 0;
    data.SetPointer(ClassID(Component), &target);
    EXPECT_EQ(&target, data.GetPointer());
}

namespace
{
// In a child process: the runtime's stop must take the table and the message list with it.
int StopRuntimeAndReport()
{
    CreateMessageHandlers();
    BuildMessageHandlerTable();
    if (GetMessageHandlers() == nullptr || GetRegisteredMessageList() == nullptr)
        return 2;
    StopEngineRuntime();
    return GetMessageHandlers() == nullptr && GetRegisteredMessageList() == nullptr ? 0 : 1;
}
} // namespace

TEST(MessageRegistryDeathTest, StoppingTheRuntimeDestroysTheTableAndTheList)
{
    EXPECT_EXIT(std::_Exit(StopRuntimeAndReport()), ::testing::ExitedWithCode(0), "");
}
