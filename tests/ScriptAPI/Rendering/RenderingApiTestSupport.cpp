#include "RenderingApiTestSupport.h"
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace renderingtest
{
std::string OnePassShaderText(const char* name, const char* queue)
{
    return std::string("Shader \"") + name +
           "\" { Properties { _Color (\"c\", Color) = (1,1,1,1) _MainTex (\"t\", 2D) = \"white\" {} } "
           "SubShader { Tags { \"Queue\"=\"" +
           queue + "\" } Pass { SetTexture [_MainTex] { constantColor [_Color] combine texture * constant } } } }";
}

void RenderingApiTest::SetUp()
{
    ApiObjectsTest::SetUp();
    m_PreviousDevice = ActiveGraphicsDeviceUnchecked();
    m_Device = new GfxDeviceNull();
    SetActiveGraphicsDevice(m_Device);
    m_PreviousMapper = OptionalManagerByIndex(kScriptMapper);
    m_Mapper = static_cast<ScriptMapper*>(&MakeObjectOfClass(ClassID(ScriptMapper)));
    SetManagerByIndex(kScriptMapper, m_Mapper);
    GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, kWindowWidth, kWindowHeight));
    MakeShader(OnePassShaderText("Test/Plain"));
}

void RenderingApiTest::TearDown()
{
    // Game objects (and the cameras on them) go first, then what they used.
    ApiObjectsTest::TearDown();
    SetManagerByIndex(kScriptMapper, m_PreviousMapper);
    for (auto it = m_Objects.rbegin(); it != m_Objects.rend(); ++it)
    {
        if (Object* object = Object::IDToPointer(*it))
            DestroySingleObject(object);
    }
    m_Objects.clear();
    SetActiveGraphicsDevice(m_PreviousDevice);
    delete m_Device;
    m_Device = nullptr;
}

Object& RenderingApiTest::MakeObjectOfClass(int classID)
{
    Object* made = Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default);
    made->Reset();
    made->AfterLoad(AfterLoadMode::CreatedFromCode);
    m_Objects.push_back(made->GetInstanceID());
    return *made;
}

void RenderingApiTest::KeepNative(Object& native)
{
    m_Objects.push_back(native.GetInstanceID());
}

Shader& RenderingApiTest::MakeShader(const std::string& text)
{
    // Parsed from its text alone: an empty shader's after-load would report it unsupported.
    auto* shader = static_cast<Shader*>(Object::Produce(ClassID(Shader), 0, kMemShader, ObjectCreationMode::Default));
    KeepNative(*shader);
    shader->SetScriptText(text);
    m_Mapper->AddShader(shader, shader->GetName());
    return *shader;
}

Ref<OrvexEngine::Shader> RenderingApiTest::ShaderHandle(Shader& shader)
{
    return Handle<OrvexEngine::Shader>(shader);
}

Ref<OrvexEngine::Material> RenderingApiTest::NewMaterial(const char* shaderName)
{
    Ref<OrvexEngine::Material> material =
        NewScriptObject<OrvexEngine::Material>(OrvexEngine::Shader::Find(ScriptString(shaderName)));
    if (material->GetCachedPtr() != nullptr)
        KeepNative(*material->GetCachedPtr());
    return material;
}

Ref<ScriptingObject> RenderingApiTest::WrapperOfNative(Object& native)
{
    return Ref<ScriptingObject>(GetManagedWrapperOfObject(&native));
}
} // namespace renderingtest
