// The player settings' stored colour space reaches code that keeps converted colours: a
// material's repeated colour write (which skips the colour-space lookup) follows a stored
// colour space read into the settings.
#include <gtest/gtest.h>
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Player/PlayerModuleLibraryRegistration.h"
#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/Shader.h"

namespace PlayerSettingsColorSpaceNoticeTestsFile
{
using namespace playertest;

namespace
{
// As a device that renders linear colour would answer: the stored colour space itself.
int StoredColorSpace(const Object& settings)
{
    return static_cast<const PlayerSettings&>(settings).GetActiveColorSpace();
}

float SheetRed(const Material& material, int32_t name)
{
    const Veltrace::PropertySheet* sheet = material.GetPropertySheet();
    auto found = sheet->GetVectors().find(name);
    return found != sheet->GetVectors().end() ? found->second.x : -1.0f;
}
} // namespace

TEST(PlayerSettingsColorSpace, AStoredColorSpaceReadIntoTheSettingsReachesRepeatedMaterialWrites)
{
    GfxDevice* previousDevice = ActiveGraphicsDeviceUnchecked();
    GfxDeviceNull device;
    SetActiveGraphicsDevice(&device);
    PlayerSettings* settings = ProduceManager<PlayerSettings>();
    ASSERT_NE(nullptr, settings);
    const std::vector<uint8_t> gammaStream = WriteStream(*settings);
    SetManagerByIndex(kPlayerSettings, settings);
    SetEffectiveColorSpaceFunction(&StoredColorSpace);

    Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(shader);
    UnlockObjectCreation();
    shader->SetScriptText("Shader \"T/Stored\" { Properties { _Color (\"c\", Color) = (1,1,1,1) } "
                          "SubShader { Pass { } } }");
    Material* material = Material::CreateMaterial(*shader, 0);
    const int32_t color = PropertyNameToIndex("_Color");
    const ColorRGBAf grey(0.5f, 0.5f, 0.5f, 0.5f);
    material->SetColor(color, grey);
    material->SetColor(color, grey);
    EXPECT_FLOAT_EQ(0.5f, SheetRed(*material, color)) << "gamma";

    AssignFields(*settings, datafields::FieldMap{{"m_ActiveColorSpace", "1"}});
    ASSERT_EQ(1, GetActiveColorSpace());
    material->SetColor(color, grey);
    EXPECT_NEAR(0.214f, SheetRed(*material, color), 0.001f) << "linear after the field was assigned";

    ASSERT_TRUE(ReadStream(*settings, gammaStream));
    ASSERT_EQ(0, GetActiveColorSpace());
    material->SetColor(color, grey);
    EXPECT_FLOAT_EQ(0.5f, SheetRed(*material, color)) << "gamma after a stored stream was read";

    DestroySingleObject(material);
    DestroySingleObject(shader);
    SetManagerByIndex(kPlayerSettings, nullptr);
    DestroySingleObject(settings);
    // The player's own answer again, as the suite's start installed it.
    RegisterPlayerModuleLibrary();
    SetActiveGraphicsDevice(previousDevice);
}
} // namespace PlayerSettingsColorSpaceNoticeTestsFile
