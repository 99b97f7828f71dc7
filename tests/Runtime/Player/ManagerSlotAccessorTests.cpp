#include <gtest/gtest.h>
#include "PlayerTestSupport.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/InputManager.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Player/TimeManager.h"
#include "Runtime/Player/WebService/CloudWebServicesManager.h"

namespace ManagerSlotAccessorTestsFile
{
namespace
{
struct Accessor
{
    const char* name;
    int slot;
    int classID;
    Object* (*get)();
};

const Accessor kAccessors[] = {
    {"build settings", kBuildSettings, ClassID(BuildSettings), [] { return static_cast<Object*>(GetBuildSettingsPtr()); }},
    {"input manager", kInputManager, ClassID(InputManager), [] { return static_cast<Object*>(GetInputManagerPtr()); }},
    {"player settings", kPlayerSettings, ClassID(PlayerSettings),
     [] { return static_cast<Object*>(GetPlayerSettingsPtr()); }},
    {"cloud web services", kCloudWebServicesManager, ClassID(CloudWebServicesManager),
     [] { return static_cast<Object*>(GetCloudWebServicesManagerIfExists()); }},
};

// Each optional accessor answers its own manager, and null for an empty slot or for
// another class left in the slot (a downcast there would be undefined).
TEST(ManagerSlotAccessor, AnswersOnlyTheSlotsOwnClass)
{
    playertest::ProduceManager<TimeManager>();
    for (const Accessor& accessor : kAccessors)
    {
        SCOPED_TRACE(accessor.name);
        Object* previous = OptionalManagerByIndex(accessor.slot);
        SetManagerByIndex(accessor.slot, nullptr);
        EXPECT_EQ(nullptr, accessor.get());

        Object* stranger = Object::Produce(ClassID(TimeManager), 0, kMemManager, ObjectCreationMode::Default);
        SetManagerByIndex(accessor.slot, stranger);
        EXPECT_EQ(nullptr, accessor.get());
        SetManagerByIndex(accessor.slot, nullptr);
        DestroySingleObject(stranger);

        Object* own = Object::Produce(accessor.classID, 0, kMemManager, ObjectCreationMode::Default);
        ASSERT_NE(nullptr, own);
        SetManagerByIndex(accessor.slot, own);
        EXPECT_EQ(own, accessor.get());
        SetManagerByIndex(accessor.slot, previous);
        DestroySingleObject(own);
    }
}
} // namespace
} // namespace ManagerSlotAccessorTestsFile
