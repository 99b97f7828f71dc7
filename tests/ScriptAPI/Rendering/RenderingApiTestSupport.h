#pragma once
// The rendering API tests: the API objects fixture on the null device, with shaders made
// from text, a script mapper that knows them, engine objects the test makes (destroyed again
// afterwards) and the camera manager's window set to a known size.
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/Object.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "tests/ScriptAPI/ObjectsTestSupport.h"

class GfxDevice;
class ScriptMapper;
class Shader;

namespace renderingtest
{
// A one-pass shader with a main colour and texture, in the given render queue.
std::string OnePassShaderText(const char* name, const char* queue = "Geometry");

class RenderingApiTest : public objectstest::ApiObjectsTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Parsed and known to the script mapper under its name.
    Shader& MakeShader(const std::string& text);
    Ref<OrvexEngine::Shader> ShaderHandle(Shader& shader);
    // A new material over a one-pass shader, as `new Material(shader)` makes it.
    Ref<OrvexEngine::Material> NewMaterial(const char* shaderName = "Test/Plain");
    // An engine object made by the test, destroyed after it.
    template <class T> T& MakeObject();
    // The wrapper of an engine object.
    template <class T> static Ref<T> Handle(Object& native);
    static Ref<ScriptingObject> WrapperOfNative(Object& native);
    // Objects a test made through the API.
    void KeepNative(Object& native);

    static constexpr float kWindowWidth = 640.0f;
    static constexpr float kWindowHeight = 480.0f;

private:
    Object& MakeObjectOfClass(int classID);
    GfxDevice* m_PreviousDevice = nullptr;
    GfxDevice* m_Device = nullptr;
    Object* m_PreviousMapper = nullptr;
    ScriptMapper* m_Mapper = nullptr;
    std::vector<int32_t> m_Objects;
};

template <class T> T& RenderingApiTest::MakeObject()
{
    return static_cast<T&>(MakeObjectOfClass(T::kClassID));
}

template <class T> Ref<T> RenderingApiTest::Handle(Object& native)
{
    return Ref<T>(dynamic_cast<T*>(WrapperOfNative(native).Get()));
}
} // namespace renderingtest
