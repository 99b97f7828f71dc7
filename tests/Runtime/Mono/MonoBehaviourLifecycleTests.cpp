#include <gtest/gtest.h>
#include <algorithm>
#include <deque>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/Modules/IAudio.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/BaseClasses/ScriptingObjectInterface.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Serialize/TextAsset.h"
#include "Runtime/Serialize/CloneObject.h"
#include "Runtime/Player/TimeManager.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "tests/TestSupport/LogCapture.h"

using scripttest::ScriptHostTest;
using Strings = std::vector<std::string>;

namespace Game
{
class RenderImageProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(RenderImageProbe)
public:
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>&, const Ref<OrvexEngine::RenderTexture>&) {}
};

class AudioFilterProbe : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(AudioFilterProbe)
public:
    void OnAudioFilterRead(const ScriptArray<float>&, int32_t) {}
};

ORVEX_SCRIPT_CLASS(AudioFilterProbe, "Game.dll", "Game", "AudioFilterProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnAudioFilterRead);
}

ORVEX_SCRIPT_CLASS(RenderImageProbe, "Game.dll", "Game", "RenderImageProbe", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnRenderImage);
}
} // namespace Game

namespace
{
class LifecycleTest : public ScriptHostTest
{
};

// An audio module that records what script components ask of their filters.
class RecordingAudio : public IAudio
{
public:
    void SetListenerPause(bool) override {}
    void SetGlobalPause(bool) override {}
    void FixedUpdate() override {}
    void Update() override {}
    void QuitHook() override {}
    void FrameEndHook() override {}
    void SceneLoadHook() override {}
    void SpareHookA() override {}
    void SpareHookB() override {}
    AudioClip* CreateAudioClipFromDownload(WWW&, bool, bool, int) override { return nullptr; }
    bool IsFormatSupported(const char*) override { return false; }
    AudioKit::DSP* GetOrCreateFilterDSP(AudioCustomFilter* filter) override { return UnitOf(filter); }
    AudioCustomFilter* CreateAudioCustomFilter(MonoBehaviour* behaviour) override
    {
        calls.push_back(std::string("create ") + behaviour->GetName());
        filters.push_back(behaviour);
        return reinterpret_cast<AudioCustomFilter*>(&filters.back());
    }
    void DeleteAudioCustomFilter(AudioCustomFilter* filter) override
    {
        calls.push_back(std::string("delete ") + (*reinterpret_cast<MonoBehaviour**>(filter))->GetName());
    }
    AudioKit::DSP* GetFilterDSP(AudioCustomFilter* filter) override { return UnitOf(filter); }
    void SetDSPBypass(AudioKit::DSP* unit, bool bypass) override
    {
        calls.push_back(std::string(bypass ? "bypass " : "play ") +
                        (*reinterpret_cast<MonoBehaviour**>(unit))->GetName());
    }
    void AudioManagerAfterLoad(int) override {}

    // A filter's unit is the filter's own slot: both name the component.
    static AudioKit::DSP* UnitOf(AudioCustomFilter* filter) { return reinterpret_cast<AudioKit::DSP*>(filter); }
    std::deque<MonoBehaviour*> filters;
    Strings calls;
};

// A frame of 0.02 s runs exactly one fixed step of 0.02 s.
const Strings kOneFrame = {"a.FixedUpdate", "a.Update", "a.LateUpdate"};
} // namespace

TEST_F(LifecycleTest, CallOrderOfTheLifeOfAScript)
{
    struct Case
    {
        const char* what;
        bool active;
        bool enabled;
        Strings atLoad;
        Strings firstFrame;
    };
    const Case cases[] = {
        {"enabled on an active object", true, true, {"a.Awake", "a.OnEnable"},
         {"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}},
        {"disabled on an active object", true, false, {"a.Awake"}, {}},
        {"enabled on an inactive object", false, true, {}, {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Orvex::GameObject& gameObject = MakeGameObject("a", c.active);
        LoadScript(gameObject, Game::LifecycleProbe::StaticClass(), c.enabled);
        EXPECT_EQ(TakeLog(), c.atLoad);
        RunFrame();
        EXPECT_EQ(TakeLog(), c.firstFrame);
        DestroyObjectImmediate(&gameObject);
        TakeLog();
    }
}

TEST_F(LifecycleTest, DisablingGivesOnDisableAndDestroyingOnDestroy)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    MonoBehaviour& component = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    RunFrame();
    TakeLog();
    component.SetEnabled(false);
    EXPECT_EQ(TakeLog(), Strings{"a.OnDisable"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    component.SetEnabled(true);
    EXPECT_EQ(TakeLog(), Strings{"a.OnEnable"});
    RunFrame();
    EXPECT_EQ(TakeLog(), kOneFrame);
    DestroyObjectImmediate(&gameObject);
    EXPECT_EQ(TakeLog(), (Strings{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStep)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    RunFrame();
    TakeLog();
    // 0.06 s is three fixed steps of the default 0.02 s.
    RunFrame(0.06);
    EXPECT_EQ(TakeLog(), (Strings{"a.FixedUpdate", "a.FixedUpdate", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    RunFrame(0.01);
    EXPECT_EQ(TakeLog(), (Strings{"a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ExecutionOrderDecidesTheUpdateOrder)
{
    // Made late first, so that creation order alone would put it first.
    Orvex::GameObject& late = MakeGameObject("late");
    AddScript(late, Game::LifecycleProbe::StaticClass(), 10);
    Orvex::GameObject& early = MakeGameObject("early");
    AddScript(early, Game::LifecycleProbe::StaticClass(), -10);
    RunFrame();
    TakeLog();
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"early.FixedUpdate", "late.FixedUpdate", "early.Update", "late.Update",
                                  "early.LateUpdate", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, AnUpdateDeclaredByABaseScriptClassRunsOnTheDerivedScript)
{
    struct Case
    {
        ManagedClass klass;
        const char* expected;
    };
    const Case cases[] = {
        {Game::BaseWithPrivateUpdate::StaticClass(), "a.Base.Update"},
        {Game::DerivedWithoutUpdate::StaticClass(), "a.Base.Update"},
        {Game::DerivedOverridingUpdate::StaticClass(), "a.Derived.Update"},
    };
    for (const Case& c : cases)
    {
        Orvex::GameObject& gameObject = MakeGameObject("a");
        MonoBehaviour& component = AddScript(gameObject, c.klass);
        TakeLog();
        component.Update();
        EXPECT_EQ(TakeLog(), Strings{c.expected}) << ManagedClassGetName(c.klass);
        // Called directly, as the lists would not: an inactive object's script gets no Update.
        gameObject.SetActive(false);
        TakeLog();
        component.Update();
        EXPECT_EQ(TakeLog(), Strings{}) << ManagedClassGetName(c.klass);
    }
}

TEST_F(LifecycleTest, AStartThatIsACoroutineRunsOnceBeforeTheFirstUpdate)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    AddScript(gameObject, Game::CoroutineStartProbe::StaticClass());
    EXPECT_EQ(TakeLog(), Strings{});
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Start step 1", "a.Update"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Update", "a.Start step 2"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Update"}));
}

TEST_F(LifecycleTest, AThrowingUpdateLogsOneExceptionPerFrameWhileOthersKeepUpdating)
{
    Orvex::GameObject& thrower = MakeGameObject("thrower");
    MonoBehaviour& throwing = AddScript(thrower, Game::ThrowingUpdate::StaticClass(), -1);
    Orvex::GameObject& other = MakeGameObject("a");
    AddScript(other, Game::LifecycleProbe::StaticClass());
    RunFrame();
    TakeLog();
    for (int frame = 0; frame < 3; ++frame)
    {
        // From the second frame on the list calls it through its binding, which throws too.
        EXPECT_TRUE(throwing.IsUpdateCallBound(kSlotUpdate));
        LogCapture capture;
        RunFrame();
        EXPECT_EQ(TakeLog(), (Strings{"a.FixedUpdate", "thrower.Update", "a.Update", "a.LateUpdate"}));
        // One exception entry: the exception's class and message, then the script frames.
        ASSERT_EQ(capture.modes, std::vector<int>{0x20104});
        EXPECT_EQ(capture.messages[0], "System.InvalidOperationException: update failed\nGame.ThrowingUpdate:Update ()");
    }
}

TEST_F(LifecycleTest, AnAwakeThatThrowsLeavesTheComponentDisabled)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    LogCapture capture;
    MonoBehaviour& component = LoadScript(gameObject, Game::ThrowingAwake::StaticClass(), true);
    EXPECT_FALSE(component.GetEnabled());
    EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnDisable"}));
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
}

TEST_F(LifecycleTest, DeactivatingTheGameObjectDisablesAndReactivatingEnablesWithoutAwake)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    EXPECT_EQ(TakeLog(), (Strings{"a.Awake", "a.OnEnable"}));
    gameObject.SetActive(false);
    EXPECT_EQ(TakeLog(), Strings{"a.OnDisable"});
    RunFrame();
    EXPECT_EQ(TakeLog(), Strings{});
    gameObject.SetActive(true);
    EXPECT_EQ(TakeLog(), Strings{"a.OnEnable"});
    RunFrame();
    EXPECT_EQ(TakeLog(), (Strings{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyImmediateOfADestroyedBehaviourIsRefused)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    MonoBehaviour& component = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    component.WillDestroyComponent();
    LogCapture capture;
    component.WillDestroyComponent();
    EXPECT_TRUE(capture.Contains(
        "DestroyImmediate should not be called on the same game object when destroying a MonoBehaviour"));
}

TEST_F(LifecycleTest, AClonedScriptComponentTakesOverItsSourcesScript)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    MonoBehaviour& source = AddScript(gameObject, Game::LifecycleProbe::StaticClass());
    RunFrame();
    TakeLog();
    Object* cloned = CloneObject(gameObject);
    ASSERT_NE(cloned, nullptr);
    auto& clone = static_cast<Orvex::GameObject&>(*cloned);
    auto* component = static_cast<MonoBehaviour*>(clone.GetComponentByClassID(ClassID(MonoBehaviour)));
    ASSERT_NE(component, nullptr);
    EXPECT_EQ(component->GetScriptInstanceID(), source.GetScriptInstanceID());
    ASSERT_NE(component->GetInstance(), nullptr);
    EXPECT_NE(component->GetInstance(), source.GetInstance());
    EXPECT_EQ(TakeLog(), (Strings{"a(Clone).Awake", "a(Clone).OnEnable"}));
    DestroyObjectImmediate(&clone);
    TakeLog();
}

TEST_F(LifecycleTest, AStoredScriptReferenceToSomethingElseBindsNothing)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    Object* produced = Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default);
    auto* component = static_cast<MonoBehaviour*>(produced);
    gameObject.AddComponentWithoutNotification(*component);
    Object* text = Object::Produce(ClassID(TextAsset), 0, kMemBaseObject, ObjectCreationMode::Default);
    GetScriptingObjectInterface()->BindScriptComponentToScript(*component, text->GetInstanceID(), text);
    EXPECT_EQ(component->GetScriptInstanceID(), 0);
    MonoScript& script = MakeScript(Game::LifecycleProbe::StaticClass());
    GetScriptingObjectInterface()->BindScriptComponentToScript(*component, script.GetInstanceID(), &script);
    EXPECT_EQ(component->GetScriptInstanceID(), script.GetInstanceID());
    DestroySingleObject(text);
}

TEST_F(LifecycleTest, OnRenderObjectRunsForEnabledScriptsOnActiveObjects)
{
    const bool createdManager = GetCameraManagerPtr() == nullptr;
    if (createdManager)
        CreateCameraManager();
    Orvex::GameObject& first = MakeGameObject("a");
    MonoBehaviour& firstScript = AddScript(first, Game::RenderObjectProbe::StaticClass());
    Orvex::GameObject& second = MakeGameObject("b");
    AddScript(second, Game::RenderObjectProbe::StaticClass());
    // Scripts without the method never join the list.
    AddScript(MakeGameObject("c"), Game::LifecycleProbe::StaticClass());
    TakeLog();
    GetCameraManager().InvokeOnRenderObject();
    EXPECT_EQ(TakeLog(), (Strings{"a.OnRenderObject", "b.OnRenderObject"}));
    firstScript.SetEnabled(false);
    GetCameraManager().InvokeOnRenderObject();
    EXPECT_EQ(TakeLog(), (Strings{"b.OnRenderObject"}));
    firstScript.SetEnabled(true);
    second.SetActive(false);
    GetCameraManager().InvokeOnRenderObject();
    EXPECT_EQ(TakeLog(), (Strings{"a.OnRenderObject"}));
    DestroyObjectImmediate(&first);
    GetCameraManager().InvokeOnRenderObject();
    EXPECT_TRUE(TakeLog().empty());
    if (createdManager)
        DestroyCameraManager();
}

// An enabled script with OnRenderImage on a camera's object is one of the camera's image
// filters, at the end of the render, until it is disabled or destroyed.
TEST_F(LifecycleTest, OnRenderImageMakesTheScriptAFilterOfItsCameraWhileEnabled)
{
    const bool createdManager = GetCameraManagerPtr() == nullptr;
    if (createdManager)
        CreateCameraManager();
    Orvex::GameObject& holder = CreateGameObjectWithComponents("camera", "Transform", "Camera", nullptr);
    auto& camera = static_cast<Camera&>(holder.GetComponentAtIndex(1));
    ASSERT_NE(camera.GetRenderLoop(), nullptr);
    const ImageFilters& filters = *camera.GetRenderLoop()->imageFilters;
    auto filterOf = [&](const MonoBehaviour& script) {
        return std::count_if(filters.GetFilters().begin(), filters.GetFilters().end(),
                             [&](const ImageFilter& filter) { return filter.component == &script; });
    };
    MonoBehaviour& script = AddScript(holder, Game::RenderImageProbe::StaticClass());
    // Scripts without the method are no filters.
    MonoBehaviour& other = AddScript(holder, Game::LifecycleProbe::StaticClass());
    EXPECT_EQ(filterOf(script), 1);
    EXPECT_EQ(filterOf(other), 0);
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());
    script.SetEnabled(false);
    EXPECT_EQ(filterOf(script), 0);
    script.SetEnabled(true);
    EXPECT_EQ(filterOf(script), 1);
    DestroyObjectImmediate(&script);
    EXPECT_TRUE(filters.GetFilters().empty());
    DestroyObjectImmediate(&holder);
    if (createdManager)
        DestroyCameraManager();
}

// A script with OnAudioFilterRead has the audio module's filter while it is enabled on an
// active game object, bypassed while it is not, and deleted with the component.
TEST_F(LifecycleTest, AnAudioFilterScriptPlaysWhileEnabledAndIsDeletedWithItsComponent)
{
    IAudio* previous = GetAudioInterface();
    RecordingAudio audio;
    SetAudioInterface(&audio);
    Orvex::GameObject& holder = MakeGameObject("a");
    MonoBehaviour& script = AddScript(holder, Game::AudioFilterProbe::StaticClass());
    AddScript(holder, Game::LifecycleProbe::StaticClass());
    EXPECT_EQ(audio.calls, (Strings{"create a", "play a"}));
    EXPECT_EQ(script.GetAudioFilterDSP(), RecordingAudio::UnitOf(reinterpret_cast<AudioCustomFilter*>(&audio.filters[0])));
    audio.calls.clear();
    script.SetEnabled(false);
    script.SetEnabled(true);
    EXPECT_EQ(audio.calls, (Strings{"bypass a", "play a"})) << "one filter for the component's life";
    // On an inactive game object no filter is made.
    Orvex::GameObject& asleep = MakeGameObject("b", false);
    MonoBehaviour& inactive = AddScript(asleep, Game::AudioFilterProbe::StaticClass());
    EXPECT_EQ(inactive.GetOrCreateAudioFilterDSP(), nullptr);
    EXPECT_EQ(inactive.GetAudioFilterDSP(), nullptr);
    audio.calls.clear();
    DestroyObjectImmediate(&holder);
    DestroyObjectImmediate(&asleep);
    EXPECT_EQ(audio.calls, (Strings{"bypass a", "delete a"}));
    SetAudioInterface(previous);
}
