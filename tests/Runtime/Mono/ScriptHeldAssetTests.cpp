#include <gtest/gtest.h>
#include <functional>
#include "Platform/ScriptingRuntime/ScriptList.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Core/BaseClasses/BatchDelete.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Serialize/UnusedAssetCollector.h"
#include "ScriptAPI/EngineObjects.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Texture2D.h"
#include "ScriptHostFixture.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace Game
{
class HeldTextureBox : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(HeldTextureBox)
public:
    Ref<OrvexEngine::Texture2D> inside;
};
ORVEX_SCRIPT_CLASS(HeldTextureBox, "Game.dll", "Game", "HeldTextureBox", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSerializable)
{
    ORVEX_FIELD(inside);
}

// Holds a texture in each way script code can.
class TextureHolder : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(TextureHolder)
public:
    Ref<OrvexEngine::Texture2D> stored;
    Ref<OrvexEngine::Texture2D> notStored;
    Ref<HeldTextureBox> box;
    ScriptList<Ref<OrvexEngine::Texture2D>> list;
    // A member the class does not register.
    Ref<OrvexEngine::Texture2D> plain;
};
ORVEX_SCRIPT_CLASS(TextureHolder, "Game.dll", "Game", "TextureHolder", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_FIELD(stored);
    ORVEX_PRIVATE_FIELD(notStored);
    ORVEX_FIELD(box);
    ORVEX_FIELD(list);
}
} // namespace Game

namespace
{
using Texture = Ref<OrvexEngine::Texture2D>;

class ScriptHeldAssetTest : public scripttest::ScriptHostTest
{
protected:
    Game::TextureHolder& AddHolder()
    {
        MonoBehaviour& component = AddScript(MakeGameObject("holder"), Game::TextureHolder::StaticClass());
        return *reinterpret_cast<Game::TextureHolder*>(component.GetInstance());
    }
    static void Collect(bool traceScripts)
    {
        CaptureLog([traceScripts] { CollectUnusedAssets(traceScripts); });
        WaitForBatchDeletion();
    }
};

struct HoldCase
{
    const char* name;
    std::function<void(Game::TextureHolder&, const Texture&)> hold;
    bool keptWithoutTracing;
};

const HoldCase kHoldCases[] = {
    {"serialized field", [](Game::TextureHolder& h, const Texture& t) { h.stored = t; }, true},
    {"private field", [](Game::TextureHolder& h, const Texture& t) { h.notStored = t; }, false},
    {"unregistered member", [](Game::TextureHolder& h, const Texture& t) { h.plain = t; }, false},
    {"field of a held script object",
     [](Game::TextureHolder& h, const Texture& t)
     {
         h.box = NewScriptObject<Game::HeldTextureBox>();
         h.box->inside = t;
     },
     true},
    {"list element",
     [](Game::TextureHolder& h, const Texture& t)
     {
         h.list = ScriptList<Texture>::New();
         h.list.Add(t);
     },
     true},
};

TEST_F(ScriptHeldAssetTest, ATextureOnlyAScriptHoldsSurvivesTheCollectionAndCanBeUsed)
{
    for (const HoldCase& c : kHoldCases)
    {
        SCOPED_TRACE(c.name);
        Game::TextureHolder& holder = AddHolder();
        const OrvexEngine::Color red{1, 0, 0, 1};
        InstanceID id = 0;
        {
            Texture texture = NewScriptObject<OrvexEngine::Texture2D>(4, 4);
            texture->SetPixel(1, 2, red);
            id = texture->GetInstanceID();
            c.hold(holder, texture);
        }
        Collect(true);
        ASSERT_NE(Object::IDToPointer(id), nullptr);

        // Used through the script's reference after the collection.
        Texture held(static_cast<OrvexEngine::Texture2D*>(Object::IDToPointer(id)->GetCachedScriptingObject()));
        ASSERT_TRUE(held);
        held->Apply();
        const OrvexEngine::Color read = held->GetPixel(1, 2);
        EXPECT_EQ(read.r, 1.0f);
        EXPECT_EQ(read.g, 0.0f);
        held = nullptr;

        // Without tracing only what the component stores keeps it.
        Collect(false);
        EXPECT_EQ(Object::IDToPointer(id) != nullptr, c.keptWithoutTracing);
    }
}

TEST_F(ScriptHeldAssetTest, ATextureTheScriptLetGoOfIsUnloaded)
{
    Game::TextureHolder& holder = AddHolder();
    holder.plain = NewScriptObject<OrvexEngine::Texture2D>(4, 4);
    holder.stored = NewScriptObject<OrvexEngine::Texture2D>(4, 4);
    const InstanceID plain = holder.plain->GetInstanceID();
    const InstanceID stored = holder.stored->GetInstanceID();
    holder.plain = nullptr;
    holder.stored = nullptr;
    Collect(true);
    EXPECT_EQ(Object::IDToPointer(plain), nullptr);
    EXPECT_EQ(Object::IDToPointer(stored), nullptr);
}
} // namespace
