#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/Texture.h"
#include "ScriptAPI/Rendering/Shader.h"
#include "tests/ScriptAPI/RaisedMessage.h"
#include "tests/ScriptAPI/Rendering/RenderingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace api = OrvexEngine;
using scriptapitest::RaisedMessage;

namespace
{
class MaterialApiTest : public renderingtest::RenderingApiTest
{
protected:
    static std::vector<float> Channels(const api::Color& c) { return {c.r, c.g, c.b, c.a}; }
};
} // namespace

TEST_F(MaterialApiTest, PropertyIDsAreInternedAndNullIsMinusOne)
{
    EXPECT_EQ(-1, api::Shader::PropertyToID(ScriptString()));
    const int32_t color = api::Shader::PropertyToID(ScriptString("_Color"));
    EXPECT_NE(-1, color);
    EXPECT_EQ(color, api::Shader::PropertyToID(ScriptString("_Color")));
    EXPECT_NE(color, api::Shader::PropertyToID(ScriptString("_OtherColor")));
}

TEST_F(MaterialApiTest, ShaderFindAndSupport)
{
    EXPECT_EQ(nullptr, api::Shader::Find(ScriptString("No/Such")));
    EXPECT_EQ(nullptr, api::Shader::Find(ScriptString()));
    Ref<api::Shader> shader = api::Shader::Find(ScriptString("Test/Plain"));
    ASSERT_NE(nullptr, shader);
    EXPECT_EQ("Test/Plain", std::string(shader->get_name().View()));
    EXPECT_TRUE(shader->get_isSupported());
}

TEST_F(MaterialApiTest, ANewMaterialUsesItsShaderAndReadsWhatWasWritten)
{
    Ref<api::Material> material = NewMaterial();
    ASSERT_TRUE(bool(material));
    EXPECT_TRUE(material->get_shader() == api::Shader::Find(ScriptString("Test/Plain")));
    EXPECT_EQ(1, material->get_passCount());
    // The shader's default.
    EXPECT_EQ((std::vector<float>{1, 1, 1, 1}), Channels(material->get_color()));
    material->set_color(api::Color(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(Channels(material->get_color()), Channels(material->GetColor(ScriptString("_Color"))));
    EXPECT_EQ(Channels(material->get_color()),
              Channels(material->GetColor(api::Shader::PropertyToID(ScriptString("_Color")))));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 0}), Channels(material->GetColor(ScriptString("_Missing"))));
    material->SetVector(ScriptString("_Tint"), api::Vector4(1, 2, 3, 4));
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), Channels(material->GetColor(ScriptString("_Tint"))));
    material->SetFloat(ScriptString("_Cutoff"), 0.5f);
    EXPECT_EQ(0.5f, static_cast<Material*>(NativeOf(material))->GetFloat(api::Shader::PropertyToID(ScriptString("_Cutoff"))));
    EXPECT_EQ(nullptr, material->get_mainTexture().Get());
}

TEST_F(MaterialApiTest, ACopyIsASeparateMaterial)
{
    Ref<api::Material> source = NewMaterial();
    source->set_name(ScriptString("Source"));
    source->set_color(api::Color(1, 0, 0, 1));
    Ref<api::Material> copy = NewScriptObject<api::Material>(source);
    KeepNative(*NativeOf(copy));
    EXPECT_EQ("Source", std::string(copy->get_name().View()));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1}), Channels(copy->get_color()));
    copy->set_color(api::Color(0, 0, 1, 1));
    EXPECT_EQ((std::vector<float>{1, 0, 0, 1}), Channels(source->get_color()));
}

TEST_F(MaterialApiTest, CreationNeedsALiveShaderOrSource)
{
    EXPECT_EQ("", RaisedMessage<NullReferenceException>(
                      [] { NewScriptObject<api::Material>(Ref<api::Shader>()); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>(
                      [] { NewScriptObject<api::Material>(Ref<api::Material>()); }));
    Ref<api::Material> gone = NewMaterial();
    api::Object::DestroyImmediate(gone);
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { NewScriptObject<api::Material>(gone); }));
    EXPECT_EQ("", RaisedMessage<NullReferenceException>([&] { gone->get_color(); }));
}

TEST_F(MaterialApiTest, SetPassOutsideThePassesLogsAndFails)
{
    Ref<api::Material> material = NewMaterial();
    material->set_name(ScriptString("OnePass"));
    for (const int32_t pass : {-1, 1})
    {
        LogCapture capture;
        EXPECT_FALSE(material->SetPass(pass));
        EXPECT_EQ(std::vector<std::string>{"Trying to access pass " + std::to_string(pass) +
                                           ", but material 'OnePass' subshader (0) has only 1 valid passes."},
                  capture.messages);
    }
}

TEST_F(MaterialApiTest, RenderQueueFollowsTheShaderUntilSet)
{
    MakeShader(renderingtest::OnePassShaderText("Test/Transparent", "Transparent"));
    Ref<api::Material> material = NewMaterial("Test/Transparent");
    EXPECT_EQ(3000, material->get_renderQueue());
    material->set_renderQueue(2450);
    EXPECT_EQ(2450, material->get_renderQueue());
    material->set_renderQueue(-1);
    EXPECT_EQ(3000, material->get_renderQueue());
    Ref<api::Material> geometry = NewMaterial();
    EXPECT_EQ(2000, geometry->get_renderQueue());
    geometry->set_renderQueue(3000);
    EXPECT_EQ(3000, geometry->get_renderQueue());
}

TEST_F(MaterialApiTest, CopyPropertiesFromNullLogsAndChangesNothing)
{
    Ref<api::Material> material = NewMaterial();
    material->set_color(api::Color(0, 1, 0, 1));
    {
        LogCapture capture;
        material->CopyPropertiesFromMaterial(nullptr);
        EXPECT_EQ(std::vector<std::string>{"Trying to copy properties from null material."}, capture.messages);
    }
    EXPECT_EQ((std::vector<float>{0, 1, 0, 1}), Channels(material->get_color()));
    Ref<api::Material> other = NewMaterial();
    other->set_color(api::Color(0, 0, 1, 1));
    material->CopyPropertiesFromMaterial(other);
    EXPECT_EQ((std::vector<float>{0, 0, 1, 1}), Channels(material->get_color()));
    // A null source is reported before the material itself is looked at.
    api::Object::DestroyImmediate(material);
    LogCapture capture;
    material->CopyPropertiesFromMaterial(nullptr);
    EXPECT_EQ(1u, capture.messages.size());
}

TEST_F(MaterialApiTest, KeywordsAndShaderChanges)
{
    Ref<api::Material> material = NewMaterial();
    EXPECT_EQ(0, material->get_shaderKeywords().Length());
    material->EnableKeyword(ScriptString("GLOW_ON"));
    material->EnableKeyword(ScriptString("BLUR_ON"));
    const ScriptArray<ScriptString> keywords = material->get_shaderKeywords();
    std::vector<std::string> names;
    for (int32_t i = 0; i < keywords.Length(); ++i)
        names.emplace_back(keywords.Get(i).View());
    EXPECT_EQ(2u, names.size());
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "GLOW_ON"));
    EXPECT_NE(names.end(), std::find(names.begin(), names.end(), "BLUR_ON"));

    MakeShader(renderingtest::OnePassShaderText("Test/Other"));
    Ref<api::Shader> other = api::Shader::Find(ScriptString("Test/Other"));
    material->set_shader(other);
    EXPECT_TRUE(material->get_shader() == other);
}
