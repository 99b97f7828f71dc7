#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Mono/ScriptObjectQueries.h"
#include "Runtime/Scripting/Bindings/EngineObjectHelpers.h"
#include "tests/Runtime/Mono/ScriptHostFixture.h"
#include "tests/ScriptAPI/ResourceTestFiles.h"
#include "tests/TestSupport/AssetBundleTestSupport.h"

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

TEST_F(EngineObjectHelpersTest, AStoredLightIsLoadedByItsReferenceAndLoadedAgainAfterAnUnload)
{
    resourceapitest::InstalledResources files;
    bundletest::BundleFile stored;
    stored.withBundle = false;
    stored.assets = {{2, ClassID(Light), "Sun", 0}};
    const std::string path = files.WriteFile("lights.assets", bundletest::WriteBundleFile(stored));
    const PPtr<Light> sun(files.IDOf(path, 2));
    ASSERT_EQ(Object::IDToPointer(sun.GetInstanceID()), nullptr);

    Object* loaded = PPtrToLight(&sun);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->GetClassID(), ClassID(Light));
    // In memory: the same object, without a second load.
    EXPECT_EQ(PPtrToLight(&sun), loaded);

    UnloadObjectFromScript(loaded);
    ASSERT_EQ(Object::IDToPointer(sun.GetInstanceID()), nullptr);
    Object* again = PPtrToLight(&sun);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetInstanceID(), sun.GetInstanceID());
    EXPECT_EQ(again->GetClassID(), ClassID(Light));
}
