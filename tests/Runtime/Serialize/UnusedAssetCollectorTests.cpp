#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "CloneTestClasses.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Serialize/UnusedAssetCollector.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace UnusedAssetCollectorTestsFile
{
using namespace clonetest;
using Orvex::Component;
using Orvex::GameObject;

namespace
{
int LiveObjectCount()
{
    return Object::FindObjectsOfType(ClassID(Object), nullptr, false);
}

std::string Collect(bool traceScripts = false)
{
    std::string log = CaptureLog([traceScripts] { CollectUnusedAssets(traceScripts); });
    WaitForBatchDeletion();
    return log;
}

// Each number printed with "%f" (digits, a point, six digits) becomes "#".
std::string MaskNumbers(const std::string& text)
{
    std::string masked;
    for (size_t i = 0; i < text.size();)
    {
        size_t j = i;
        while (j < text.size() && text[j] >= '0' && text[j] <= '9')
            ++j;
        size_t k = j;
        if (j > i && k < text.size() && text[k] == '.')
        {
            ++k;
            while (k < text.size() && text[k] >= '0' && text[k] <= '9')
                ++k;
        }
        if (j > i && k == j + 7)
        {
            masked += '#';
            i = k;
        }
        else
            masked += text[i++];
    }
    return masked;
}

bool IsAlive(InstanceID id)
{
    return Object::IDToPointer(id) != nullptr;
}

class UnusedAssetCollectorTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterCloneTestClasses(); }
    void SetUp() override { Collect(); }
    void TearDown() override
    {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
        {
            Object* object = Object::IDToPointer(*it);
            if (object == nullptr)
                continue;
            if (object->GetClassID() == ClassID(GameObject))
                DestroyObjectImmediate(object);
            else if (!object->IsDerivedFrom(ClassID(Component)))
                DestroySingleObject(object);
        }
        WaitForBatchDeletion();
    }
    ReferringAsset& MakeAsset(const char* name, int hideFlags = 0)
    {
        ReferringAsset& asset = *static_cast<ReferringAsset*>(
            Object::Produce(ReferringAsset::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
        asset.SetName(name);
        asset.SetHideFlags(hideFlags);
        created.push_back(asset.GetInstanceID());
        return asset;
    }
    GameObject& MakeGameObject(const char* name, const char* componentClass)
    {
        GameObject& gameObject = CreateGameObjectWithComponents(name, "Transform", componentClass, nullptr);
        created.push_back(gameObject.GetInstanceID());
        return gameObject;
    }
    std::vector<InstanceID> created;
};

TEST_F(UnusedAssetCollectorTest, AssetOfASceneComponentSurvivesUntilTheComponentIsGone)
{
    ReferringAsset& texture = MakeAsset("Texture");
    ReferringAsset& material = MakeAsset("Material");
    material.target = PPtr<Object>(&texture);
    GameObject& renderer = MakeGameObject("Renderer", "ReferringComponent");
    static_cast<ReferringComponent*>(renderer.GetComponentByClassID(ReferringComponent::kClassID))->target =
        PPtr<Object>(&material);
    const InstanceID textureID = texture.GetInstanceID();
    const InstanceID materialID = material.GetInstanceID();

    Collect();
    EXPECT_TRUE(IsAlive(materialID));
    EXPECT_TRUE(IsAlive(textureID)) << "reached through the material";
    EXPECT_TRUE(IsAlive(renderer.GetInstanceID())) << "scene game objects are never candidates";

    DestroyObjectImmediate(&renderer);
    Collect();
    EXPECT_FALSE(IsAlive(materialID));
    EXPECT_FALSE(IsAlive(textureID));
}

TEST_F(UnusedAssetCollectorTest, WhatKeepsAnUnreferencedAsset)
{
    struct KeepCase
    {
        const char* name;
        int hideFlags;
        bool kept;
    };
    const std::vector<KeepCase> cases = {
        {"no flags", 0, false},
        {"hide flag 1", 1, false},
        {"hide flag 32", 32, true},
        {"hide flags 32 and 1", 33, true},
    };
    for (const KeepCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        ReferringAsset& asset = MakeAsset(c.name, c.hideFlags);
        ReferringAsset& referenced = MakeAsset("referenced");
        asset.target = PPtr<Object>(&referenced);
        const InstanceID assetID = asset.GetInstanceID();
        const InstanceID referencedID = referenced.GetInstanceID();
        for (int round = 0; round < 2; ++round)
        {
            Collect();
            EXPECT_EQ(c.kept, IsAlive(assetID));
            EXPECT_EQ(c.kept, IsAlive(referencedID)) << "what a kept object refers to is kept";
        }
    }
}

TEST_F(UnusedAssetCollectorTest, ReportLines)
{
    for (int unused : {0, 1, 3})
    {
        SCOPED_TRACE(unused);
        for (int i = 0; i < unused; ++i)
            MakeAsset("Unused");
        const int before = LiveObjectCount();
        const std::string log = Collect();
        const std::string first =
            "\nUnloading " + std::to_string(unused) +
            " unused Assets to reduce memory usage. Loaded Objects now: " + std::to_string(before - unused) +
            ".\n";
        EXPECT_NE(std::string::npos, log.find(first)) << log;
        const size_t total = log.find("Total: ");
        ASSERT_NE(std::string::npos, total) << log;
        EXPECT_EQ("Total: # ms (FindLiveObjects: # ms CreateObjectMapping: # ms MarkObjects: # ms  "
                  "DeleteObjects: # "
                  "ms)\n\n",
                  MaskNumbers(log.substr(total)))
            << log;
        EXPECT_EQ(std::string::npos, log.find("UnloadUnusedAssets incorrect")) << log;
    }
}

// An asset that comes into memory while references are being followed, and refers to an
// otherwise unreferenced asset: both stay, and the collection reports the load.
TEST_F(UnusedAssetCollectorTest, ObjectsLoadedWhileMarkingAreKept)
{
    ReferringAsset& target = MakeAsset("Only the loaded asset refers to me");
    ReferringAsset& unused = MakeAsset("Unused");
    GameObject& loader = MakeGameObject("Loader", "LoadingComponent");
    LoadingComponent& component =
        *static_cast<LoadingComponent*>(loader.GetComponentByClassID(LoadingComponent::kClassID));
    component.loadTarget = target.GetInstanceID();
    const InstanceID targetID = target.GetInstanceID();
    const InstanceID unusedID = unused.GetInstanceID();

    const std::string log = Collect();
    EXPECT_NE(
        std::string::npos,
        log.find(
            "UnloadUnusedAssets incorrect caused some assets to load. This can easily cause deadlocks or "
            "crashes."))
        << log;
    ASSERT_NE(0, component.loaded);
    created.push_back(component.loaded);
    EXPECT_TRUE(IsAlive(component.loaded)) << "never classified, never deleted";
    EXPECT_TRUE(IsAlive(targetID)) << "referred to by the loaded asset";
    EXPECT_FALSE(IsAlive(unusedID)) << "the collection completes";

    // Once the loaded asset is an ordinary candidate, the next collection unloads both.
    const InstanceID loadedID = component.loaded;
    const std::string next = Collect();
    EXPECT_EQ(std::string::npos, next.find("UnloadUnusedAssets incorrect")) << next;
    EXPECT_FALSE(IsAlive(loadedID));
    EXPECT_FALSE(IsAlive(targetID));
}

// A script runtime that holds one asset from a static field and runs unload callbacks.
class RecordingScripting : public ScriptingObjectInterface
{
public:
    uint32_t ManagedGCHandleNewPinned(ScriptingObjectPtr) override { return 0; }
    void ManagedGCHandleFree(uint32_t) override {}
    void SetCachedPtr(ScriptingObjectPtr, Object*) override {}
    void SetInstanceID(ScriptingObjectPtr, InstanceID) override {}
    bool BeginLivenessWalk(size_t, ScriptLivenessCallback callback, void* userData) override
    {
        m_Callback = callback;
        m_UserData = userData;
        ++begun;
        return true;
    }
    void WalkLivenessFromStaticFields() override
    {
        if (staticField != 0)
            m_Callback(staticField, m_UserData);
    }
    void EndLivenessWalk() override { ++ended; }

    InstanceID staticField = 0;
    int begun = 0;
    int ended = 0;

private:
    ScriptLivenessCallback m_Callback = nullptr;
    void* m_UserData = nullptr;
};

TEST_F(UnusedAssetCollectorTest, StaticFieldOfAScriptKeepsAnAssetOnlyWithTracing)
{
    ScriptingObjectInterface* previous = GetScriptingObjectInterface();
    RecordingScripting scripting;
    SetScriptingObjectInterface(&scripting);
    struct TraceCase
    {
        bool trace;
        bool kept;
    };
    for (const TraceCase& c : {TraceCase{true, true}, TraceCase{false, false}})
    {
        SCOPED_TRACE(c.trace);
        ReferringAsset& held = MakeAsset("Held by a static field");
        ReferringAsset& behind = MakeAsset("Behind it");
        held.target = PPtr<Object>(&behind);
        scripting.staticField = held.GetInstanceID();
        const InstanceID behindID = behind.GetInstanceID();
        const int begun = scripting.begun;
        Collect(c.trace);
        EXPECT_EQ(c.kept, IsAlive(scripting.staticField));
        EXPECT_EQ(c.kept, IsAlive(behindID)) << "followed from the held asset";
        EXPECT_EQ(begun + (c.trace ? 1 : 0), scripting.begun);
        EXPECT_EQ(scripting.begun, scripting.ended);
    }
    SetScriptingObjectInterface(previous);
}
} // namespace
} // namespace UnusedAssetCollectorTestsFile
