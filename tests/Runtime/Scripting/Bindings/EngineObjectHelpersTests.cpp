#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Scripting/Bindings/EngineObjectHelpers.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"

namespace
{
class EngineObjectHelpersTest : public scripttest::ScriptHostTest
{
};
} // namespace

TEST_F(EngineObjectHelpersTest, ALightReferenceResolvesToWhateverLiveObjectHasItsID)
{
    const PPtr<Light> none;
    EXPECT_EQ(PPtrToLight(&none), nullptr);
    EXPECT_EQ(PPtrToLight(nullptr), nullptr);

    // The class is not checked: another object under the ID comes back as it is.
    Orvex::GameObject& gameObject = CreateGameObjectWithComponents("not a light", "Transform", nullptr);
    const PPtr<Light> other(gameObject.GetInstanceID());
    EXPECT_EQ(PPtrToLight(&other), &gameObject);
    const InstanceID id = gameObject.GetInstanceID();
    DestroyObjectImmediate(&gameObject);
    // A run-time ID that is gone has no file to load it from.
    const PPtr<Light> gone(id);
    EXPECT_EQ(PPtrToLight(&gone), nullptr);
}
