#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

const char kMaterialTestShader[] =
    "Shader \"T/Mat\" { Properties { _Color (\"c\", Color) = (1,0.5,0,1) _MainTex (\"t\", 2D) = \"white\" {} "
    "_Glossy (\"g\", Float) = 0.25 } SubShader { Tags { \"Queue\"=\"Transparent+1\" } Pass { "
    "SetTexture [_MainTex] { constantColor [_Color] combine texture * constant } } } }";

namespace
{
int gColorSpace = 0;
int AnswerColorSpace(const Object&)
{
    return gColorSpace;
}
} // namespace

void MaterialTest::SetUpTestSuite()
{
    Object::InitializeAllClasses();
}

void MaterialTest::SetUp()
{
    m_Previous = ActiveGraphicsDeviceUnchecked();
    m_Device = new GfxDeviceNull();
    SetActiveGraphicsDevice(m_Device);
}

void MaterialTest::TearDown()
{
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
        DestroySingleObject(*it);
    for (Shader* shader : m_Shaders)
        DestroySingleObject(shader);
    SetActiveGraphicsDevice(m_Previous);
    delete m_Device;
}

Shader* MaterialTest::MakeShader(const std::string& text)
{
    Shader* shader = static_cast<Shader*>(ConstructObject<Shader>(kMemShader, ObjectCreationMode::Default));
    LockObjectCreation();
    Object::AllocateAndRegisterInstanceID(shader);
    UnlockObjectCreation();
    m_Shaders.push_back(shader);
    shader->SetScriptText(text);
    return shader;
}

Material* MaterialTest::Keep(Material* material)
{
    m_Objects.push_back(material);
    return material;
}

Object* MaterialTest::MakeStandInObject()
{
    Object* object = Object::Produce(ClassID(EditorExtension), 0, kMemBaseObject, ObjectCreationMode::Default);
    m_Objects.push_back(object);
    return object;
}

ScopedColorSpace::ScopedColorSpace(int colorSpace)
{
    gColorSpace = colorSpace;
    m_PreviousSettings = OptionalManagerByIndex(kPlayerSettings);
    // Any object stands in for the settings: the installed function answers.
    m_Settings = Object::Produce(ClassID(EditorExtension), 0, kMemBaseObject, ObjectCreationMode::Default);
    SetManagerByIndex(kPlayerSettings, m_Settings);
    SetEffectiveColorSpaceFunction(&AnswerColorSpace);
}

ScopedColorSpace::~ScopedColorSpace()
{
    SetEffectiveColorSpaceFunction(nullptr);
    SetManagerByIndex(kPlayerSettings, m_PreviousSettings);
    DestroySingleObject(m_Settings);
}
