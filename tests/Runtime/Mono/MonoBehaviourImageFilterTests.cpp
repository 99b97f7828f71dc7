// Script components with OnRenderImage as their camera's image filters: joining and leaving
// the camera's chain with the component, the stage and LDR flags their method's attributes
// give, and the filter calling the script.
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Camera/RenderLoops/CameraRenderLoop.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "ScriptAPI/Attributes.h"
#include "ScriptAPI/Rendering/RenderTexture.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"

namespace scripttest
{
// Stand-ins for the engine assembly's optional attributes, under the names the engine looks for.
class StandInImageEffectOpaque : public OrvexEngine::SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(StandInImageEffectOpaque)
};
class StandInImageEffectTransformsToLDR : public OrvexEngine::SystemAttribute
{
    ORVEX_SCRIPT_CLASS_BODY(StandInImageEffectTransformsToLDR)
};

class PlainImageFilter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(PlainImageFilter)
public:
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>& source,
                       const Ref<OrvexEngine::RenderTexture>& destination)
    {
        Log().push_back(NameOf(this) + ".OnRenderImage" + (source ? " source" : "") +
                        (destination ? " destination" : ""));
    }
};

class OpaqueLDRImageFilter : public OrvexEngine::MonoBehaviour
{
    ORVEX_SCRIPT_CLASS_BODY(OpaqueLDRImageFilter)
public:
    void OnRenderImage(const Ref<OrvexEngine::RenderTexture>&, const Ref<OrvexEngine::RenderTexture>&)
    {
        Log().push_back(NameOf(this) + ".OnRenderImage");
    }
};
} // namespace scripttest

using scripttest::OpaqueLDRImageFilter;
using scripttest::PlainImageFilter;
using scripttest::StandInImageEffectOpaque;
using scripttest::StandInImageEffectTransformsToLDR;

ORVEX_SCRIPT_CLASS(StandInImageEffectOpaque, "OrvexEngine.dll", "OrvexEngine", "ImageEffectOpaque",
                   OrvexEngine::SystemAttribute, kTypeAttributePublic | kTypeAttributeSealed)
{
}
ORVEX_SCRIPT_CLASS(StandInImageEffectTransformsToLDR, "OrvexEngine.dll", "OrvexEngine", "ImageEffectTransformsToLDR",
                   OrvexEngine::SystemAttribute, kTypeAttributePublic | kTypeAttributeSealed)
{
}
ORVEX_SCRIPT_CLASS(PlainImageFilter, "Game.dll", "Game", "PlainImageFilter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ORVEX_METHOD(OnRenderImage);
}
ORVEX_SCRIPT_CLASS(OpaqueLDRImageFilter, "Game.dll", "Game", "OpaqueLDRImageFilter", OrvexEngine::MonoBehaviour,
                   kTypeAttributePublic)
{
    ScriptingMethod* method = ORVEX_METHOD(OnRenderImage);
    method->AddAttribute(StandInImageEffectOpaque::StaticClass());
    method->AddAttribute(StandInImageEffectTransformsToLDR::StaticClass());
}

namespace
{
class ScriptImageFilterTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        // Defined before the script manager starts, so it finds the attribute classes.
        StandInImageEffectOpaque::StaticClass();
        StandInImageEffectTransformsToLDR::StaticClass();
        PlainImageFilter::StaticClass();
        OpaqueLDRImageFilter::StaticClass();
        ScriptHostTest::SetUp();
    }
    // A game object with a camera, whose filters the scripts join.
    ImageFilters& CameraWithFilters(Orvex::GameObject& gameObject)
    {
        std::string error;
        auto* camera = static_cast<Camera*>(AddComponentByName(gameObject, "Camera", &error));
        EXPECT_NE(camera, nullptr) << error;
        return *camera->GetRenderLoop()->imageFilters;
    }
};
} // namespace

TEST_F(ScriptImageFilterTest, AnEnabledScriptIsItsCamerasFilterUntilItIsDisabled)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    ImageFilters& filters = CameraWithFilters(gameObject);
    MonoBehaviour& script = AddScript(gameObject, PlainImageFilter::StaticClass());
    ASSERT_EQ(filters.GetFilters().size(), 1u);
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());
    const ImageFilter filter = filters.GetFilters()[0];
    EXPECT_EQ(filter.component, &script);
    EXPECT_EQ(filter.transformsToLDR, 0);

    TakeLog();
    filter.callback(filter.component, nullptr, nullptr);
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"a.OnRenderImage"}));

    script.SetEnabled(false);
    EXPECT_TRUE(filters.GetFilters().empty());
    script.SetEnabled(true);
    EXPECT_EQ(filters.GetFilters().size(), 1u);
    // A script on an object without a camera joins nothing.
    Orvex::GameObject& other = MakeGameObject("b");
    AddScript(other, PlainImageFilter::StaticClass());
    EXPECT_EQ(filters.GetFilters().size(), 1u);
}

TEST_F(ScriptImageFilterTest, TheMethodsAttributesMakeItAnOpaqueLDRFilter)
{
    Orvex::GameObject& gameObject = MakeGameObject("a");
    ImageFilters& filters = CameraWithFilters(gameObject);
    MonoBehaviour& script = AddScript(gameObject, OpaqueLDRImageFilter::StaticClass());
    EXPECT_TRUE(filters.GetFilters().empty());
    ASSERT_EQ(filters.GetOpaqueFilters().size(), 1u);
    EXPECT_EQ(filters.GetOpaqueFilters()[0].component, &script);
    EXPECT_EQ(filters.GetOpaqueFilters()[0].transformsToLDR, 1);
    EXPECT_EQ(filters.GetOpaqueFilters()[0].afterOpaque, 1);
    script.SetEnabled(false);
    EXPECT_TRUE(filters.GetOpaqueFilters().empty());
}
