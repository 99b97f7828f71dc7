#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <vector>
#include "ObjectTestSupport.h"

namespace ObjectEventTestsFile
{
using namespace objecttest;

namespace
{
struct Call
{
    std::string who;
    ObjectEventKind kind;
};
std::vector<Call> gCalls;

struct Listener
{
    std::string name;
};

void Record(void* userData, Object*, ObjectEventKind kind)
{
    gCalls.push_back(Call{static_cast<Listener*>(userData)->name, kind});
}

void OtherRecord(void* userData, Object*, ObjectEventKind kind)
{
    gCalls.push_back(Call{"other " + static_cast<Listener*>(userData)->name, kind});
}

class ObjectEventTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        gCalls.clear();
        object = ProduceTestObject();
        ASSERT_NE(nullptr, object);
    }
    void TearDown() override
    {
        DestroySingleObject(object);
        gCalls.clear();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const Call& call : gCalls)
            names.push_back(call.who);
        return names;
    }
    Object* object = nullptr;
    // Members, so that they outlive the destroy event that TearDown sends.
    Listener a{"a"};
    Listener b{"b"};
};
} // namespace

TEST_F(ObjectEventTest, InvokeCallsEveryEntryHeadFirst)
{
    object->AddEvent(&Record, &a);
    object->AddEvent(&Record, &b);
    object->AddEvent(&OtherRecord, &a);
    object->InvokeEvent(kObjectEventBecameVisible);
    EXPECT_EQ((std::vector<std::string>{"other a", "b", "a"}), Names());
    for (const Call& call : gCalls)
        EXPECT_EQ(kObjectEventBecameVisible, call.kind);
}

TEST_F(ObjectEventTest, HasEventMatchesCallbackAndUserDataTogether)
{
    object->AddEvent(&Record, &a);
    EXPECT_TRUE(object->HasEvent(&Record, &a));
    EXPECT_FALSE(object->HasEvent(&Record, &b));
    EXPECT_FALSE(object->HasEvent(&OtherRecord, &a));
}

TEST_F(ObjectEventTest, RemovingAPairAddedTwiceRemovesOneEntry)
{
    object->AddEvent(&Record, &a);
    object->AddEvent(&Record, &a);
    object->RemoveEvent(&Record, &a);
    EXPECT_TRUE(object->HasEvent(&Record, &a));

    DestroySingleObject(object);
    object = nullptr;
    ASSERT_EQ(1u, gCalls.size());
    EXPECT_EQ("a", gCalls[0].who);
    EXPECT_EQ(kObjectEventWillDestroy, gCalls[0].kind);
}

TEST_F(ObjectEventTest, RemovingAPairThatIsNotThereChangesNothing)
{
    object->AddEvent(&Record, &a);
    object->RemoveEvent(&Record, &b);
    object->RemoveEvent(&OtherRecord, &a);
    object->InvokeEvent(kObjectEventBecameInvisible);
    EXPECT_EQ((std::vector<std::string>{"a"}), Names());
    object->RemoveEvent(&Record, &a);
    EXPECT_FALSE(object->HasEvent(&Record, &a));
}

namespace
{
Listener gAdded{"added during destroy"};

void AddDuringDestroy(void* userData, Object* object, ObjectEventKind kind)
{
    gCalls.push_back(Call{static_cast<Listener*>(userData)->name, kind});
    object->AddEvent(&Record, &gAdded);
}

Listener* gToRemove = nullptr;

void RemoveOtherDuringDestroy(void* userData, Object* object, ObjectEventKind kind)
{
    gCalls.push_back(Call{static_cast<Listener*>(userData)->name, kind});
    object->RemoveEvent(&Record, gToRemove);
}
} // namespace

TEST_F(ObjectEventTest, EventAddedByADestroyCallbackIsNotCalled)
{
    Listener adder{"adder"};
    object->AddEvent(&AddDuringDestroy, &adder);
    DestroySingleObject(object);
    object = nullptr;
    EXPECT_EQ((std::vector<std::string>{"adder"}), Names());
}

// The destroy walk works on the entries taken off the object: an entry that a callback
// removes meanwhile is still called once and freed once.
TEST_F(ObjectEventTest, DestroyCallbackRemovingALaterEntryDoesNotBreakTheWalk)
{
    Listener first{"first"};
    Listener remover{"remover"};
    gToRemove = &first;
    object->AddEvent(&Record, &first);
    object->AddEvent(&RemoveOtherDuringDestroy, &remover);
    DestroySingleObject(object);
    object = nullptr;
    EXPECT_EQ((std::vector<std::string>{"remover", "first"}), Names());
}

TEST_F(ObjectEventTest, ManyEventsOnManyObjects)
{
    std::vector<Listener> listeners(3000);
    std::vector<Object*> objects;
    for (int i = 0; i < 3; ++i)
        objects.push_back(ProduceTestObject());
    for (size_t i = 0; i < listeners.size(); ++i)
    {
        listeners[i].name = std::to_string(i);
        objects[i % 3]->AddEvent(&Record, &listeners[i]);
    }
    for (size_t i = 0; i < listeners.size(); i += 2)
        objects[i % 3]->RemoveEvent(&Record, &listeners[i]);
    for (Object* each : objects)
        DestroySingleObject(each);
    EXPECT_EQ(listeners.size() / 2, gCalls.size());
    for (const Call& call : gCalls)
        EXPECT_EQ(1, std::stoi(call.who) % 2);
}
// Only the main thread edits an event list: an add or remove from another thread is
// refused with an error naming the object, and the list stays as it was.
TEST_F(ObjectEventTest, EditsOffTheMainThreadAreRefusedWithAnError)
{
    object->AddEvent(&Record, &a);
    LogCapture log;
    std::thread([&] {
        object->AddEvent(&Record, &b);
        object->RemoveEvent(&Record, &a);
    }).join();

    EXPECT_TRUE(object->HasEvent(&Record, &a));
    EXPECT_FALSE(object->HasEvent(&Record, &b));
    object->InvokeEvent(kObjectEventBecameVisible);
    EXPECT_EQ((std::vector<std::string>{"a"}), Names());
    const std::string named = "(TestObject, instance ID " + std::to_string(object->GetInstanceID()) + ")";
    ASSERT_EQ(2u, log.messages.size());
    for (size_t i = 0; i < log.messages.size(); ++i)
    {
        EXPECT_EQ(kLogModeError, log.modes[i] & kLogModeError);
        EXPECT_NE(std::string::npos, log.messages[i].find("The event list of \"\" " + named)) << log.messages[i];
        EXPECT_NE(std::string::npos, log.messages[i].find("off the main thread")) << log.messages[i];
    }

    // Back on the main thread the same edits go through.
    object->AddEvent(&Record, &b);
    object->RemoveEvent(&Record, &a);
    EXPECT_TRUE(object->HasEvent(&Record, &b));
    EXPECT_FALSE(object->HasEvent(&Record, &a));
}
} // namespace ObjectEventTestsFile
