// The render settings' sun: the stored light reference when it names a live light, else
// the brightest directional light.
#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/Serialize/GenerateIDFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "tests/Runtime/GI/LightTestSupport.h"

namespace
{
// Points every reference the settings store at one object.
class PointEveryReferenceAt : public GenerateIDFunctor
{
public:
    explicit PointEveryReferenceAt(InstanceID target) : m_Target(target) {}
    InstanceID GenerateInstanceID(InstanceID, uint32_t) override { return m_Target; }

private:
    InstanceID m_Target;
};

class RenderSettingsSun : public LightTest
{
protected:
    void TearDown() override
    {
        if (m_Settings != nullptr)
            DestroySingleObject(m_Settings);
        LightTest::TearDown();
    }

    RenderSettings& SettingsWithSun(InstanceID sun)
    {
        m_Settings = Object::Produce(ClassID(RenderSettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        PointEveryReferenceAt functor(sun);
        PPtrRemapTransfer remap(0, functor, true);
        m_Settings->VirtualRedirectTransfer(remap);
        return *static_cast<RenderSettings*>(m_Settings);
    }

    Object* m_Settings = nullptr;
};
} // namespace

TEST_F(RenderSettingsSun, TheStoredLightIsTheSunAndAnythingElseFallsBackToTheBrightestDirectionalLight)
{
    Light& directional = NewLight(kLightKindDirectional, "Directional");
    Light& point = NewLight(kLightKindPoint, "Point");
    // Made outside the fixture's list, which would look at it again after the destroy.
    Orvex::GameObject& goneObject = CreateGameObjectWithComponents("Gone", "Transform", "Light", nullptr);
    const InstanceID goneID = goneObject.GetComponentByClassID(ClassID(Light))->GetInstanceID();
    DestroyObjectImmediate(&goneObject);
    struct Case
    {
        const char* what;
        InstanceID stored;
        const Light* sun;
    };
    const Case cases[] = {
        {"a stored light that is no directional light", point.GetInstanceID(), &point},
        {"no stored light", 0, &directional},
        {"a stored object that is no light", point.GetGameObjectPtr()->GetInstanceID(), &directional},
        {"a stored light that was destroyed", goneID, &directional},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SettingsWithSun(c.stored).GetSun(), c.sun);
        DestroySingleObject(m_Settings);
        m_Settings = nullptr;
    }
}
