// GLSL programs on the OpenGL ES device: parameters found by reflection, the ES 2 precision
// line, and the program binary cache on disk.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/ShaderChannel.h"
#include "Runtime/GfxDevice/opengles/ApiLayerGLES.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
#include "Runtime/GfxDevice/opengles/GlslUniformReflectionGLES.h"
#include "Runtime/GfxDevice/opengles/GraphicsCapsGLES.h"
#include "Runtime/GfxDevice/opengles/ProgramBinaryCacheGLES.h"
#include "Runtime/Graphics/Image/TextureFormat.h"
#include "tests/Runtime/GfxDevice/opengles/GLESTestDevice.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
const char kArrayProgram[] = "#version 300 es\n"
                             "#ifdef VERTEX\n"
                             "in vec4 _glesVertex;\n"
                             "uniform vec4 colors[4];\n"
                             "uniform mat4 bones[2];\n"
                             "out vec4 tint;\n"
                             "void main() { gl_Position = bones[0] * bones[1] * _glesVertex;"
                             " tint = colors[0] + colors[1] + colors[2] + colors[3]; }\n"
                             "#endif\n" GLES_TEST_TINT_FRAGMENT;

bool HasValueParam(const GpuProgramParameters& params, const char* name)
{
    int buffer = 0;
    return params.FindValueParam(PropertyNameToIndex(name), &buffer) != nullptr;
}

std::vector<std::filesystem::path> FilesIn(const std::string& folder)
{
    std::vector<std::filesystem::path> files;
    if (std::filesystem::exists(folder))
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path());
    return files;
}

std::vector<uint8_t> ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}
} // namespace

TEST_F(GLESDeviceTest, AVectorArrayIsEnteredUnderItsBaseNameAndEachElement)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kArrayProgram, output);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters& params = *output.GetParams();
    for (const char* name : {"colors", "colors0", "colors1", "colors2", "colors3", "bones0", "bones1"})
        EXPECT_TRUE(HasValueParam(params, name)) << name;
    // Matrix arrays go element by element only; no element past the end.
    EXPECT_FALSE(HasValueParam(params, "bones"));
    EXPECT_FALSE(HasValueParam(params, "colors4"));
    delete program;
}

TEST_F(GLESDeviceTest, ATooLargeArrayIsCutTo99ElementsWithOneMessage)
{
    const char text[] = "#version 300 es\n"
                        "#ifdef VERTEX\n"
                        "in vec4 _glesVertex;\n"
                        "uniform vec4 many[120];\n"
                        "void main() { gl_Position = _glesVertex + many[int(_glesVertex.w)]; }\n"
                        "#endif\n"
                        "#ifdef FRAGMENT\n"
                        "precision mediump float;\n"
                        "out vec4 color;\n"
                        "void main() { color = vec4(1.0); }\n"
                        "#endif\n";
    LogCapture log;
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(text, output);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(), "GLSL: array sizes larger than 99 not supported"),
              1);
    EXPECT_TRUE(HasValueParam(*output.GetParams(), "many98"));
    EXPECT_FALSE(HasValueParam(*output.GetParams(), "many99"));
    delete program;
}

struct PrecisionCase
{
    const char* text;
    bool high;
    const char* expected;
};

class PrecisionLineTest : public ::testing::TestWithParam<PrecisionCase>
{
};

TEST_P(PrecisionLineTest, GoesAfterTheHeadUnlessTheTextSetsOne)
{
    EXPECT_EQ(AddPrecisionLineGLES(GetParam().text, GetParam().high), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, PrecisionLineTest,
    ::testing::Values(PrecisionCase{"void main() {}\n", false, "precision mediump float;\nvoid main() {}\n"},
                      PrecisionCase{"void main() {}\n", true, "precision highp float;\nvoid main() {}\n"},
                      PrecisionCase{"#version 100\n#extension GL_OES_standard_derivatives : enable\nvoid main() {}\n",
                                    false,
                                    "#version 100\n#extension GL_OES_standard_derivatives : enable\n"
                                    "precision mediump float;\nvoid main() {}\n"},
                      PrecisionCase{"precision highp float;\nvoid main() {}\n", false,
                                    "precision highp float;\nvoid main() {}\n"},
                      PrecisionCase{"#version 100\nprecision mediump float;\nvoid main() {}\n", true,
                                    "#version 100\nprecision mediump float;\nvoid main() {}\n"}));

class ProgramBinaryCacheTest : public GLESDeviceTest
{
protected:
    std::vector<uint8_t> DrawWithNewProgram(bool* fromCache)
    {
        const uint8_t texels[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
        device->UploadTexture2D(TestTextureID(5), kTexDim2D, texels, sizeof(texels), 2, 2, kTexFormatRGBA32, 1, 0,
                                0);
        device->SetTextureParams(TestTextureID(5), kTexDim2D, 0, 1, 1, false, 0);
        CreateGpuProgramOutput output;
        GpuProgram* program = BuildProgram(kTexturedQuadProgram, output);
        if (program == nullptr)
            return {};
        *fromCache = static_cast<GlslGpuProgramGLES*>(program)->WasLoadedFromCache();
        device->Clear(kGfxClearAll, ColorRGBAf(0, 0, 0, 1), 1.0f, 0);
        UseProgram(program, output.GetParams());
        device->SetTexture(kShaderFragment, 0, 0, TestTextureID(5), kTexDim2D, 0.0f);
        DrawQuad(*output.GetChannelAssigns());
        std::vector<uint8_t> pixels = ReadPixels(4, 4);
        delete program;
        device->DeleteTexture(TestTextureID(5));
        return pixels;
    }
};

TEST_F(ProgramBinaryCacheTest, OneFilePerProgramAndADamagedFileIsIgnoredAndRewritten)
{
    ASSERT_TRUE(IsProgramBinaryCacheEnabled());
    EXPECT_EQ(GetProgramBinaryCacheFolder(), cacheFolder + "/");
    bool fromCache = true;
    const std::vector<uint8_t> first = DrawWithNewProgram(&fromCache);
    EXPECT_FALSE(fromCache);
    std::vector<std::filesystem::path> files = FilesIn(cacheFolder);
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].filename().string().size(), 32u);
    const std::vector<uint8_t> stored = ReadFile(files[0]);

    EXPECT_EQ(DrawWithNewProgram(&fromCache), first);
    EXPECT_TRUE(fromCache);
    EXPECT_EQ(FilesIn(cacheFolder).size(), 1u);

    // Truncated, then one binary byte altered: compiled again, the picture unchanged, the file whole again.
    std::vector<uint8_t> truncated(stored.begin(), stored.begin() + long(stored.size() / 2));
    std::vector<uint8_t> altered = stored;
    altered[altered.size() - 5] ^= 0x5a;
    for (const std::vector<uint8_t>& damaged : {truncated, altered})
    {
        WriteFile(files[0], damaged);
        EXPECT_EQ(DrawWithNewProgram(&fromCache), first);
        EXPECT_FALSE(fromCache);
        // The driver's binary need not repeat byte for byte; whole again means it loads.
        EXPECT_EQ(DrawWithNewProgram(&fromCache), first);
        EXPECT_TRUE(fromCache);
    }
    EXPECT_EQ(FilesIn(cacheFolder).size(), 1u);
}

TEST_F(ProgramBinaryCacheTest, AFolderThatCannotBeMadeReportsFailure)
{
    const std::string blocker = cacheFolder + "-file";
    WriteFile(blocker, {1, 2, 3});
    LogCapture log;
    EXPECT_FALSE(InitProgramBinaryCache((blocker + "/cache").c_str()));
    EXPECT_FALSE(IsProgramBinaryCacheEnabled());
    EXPECT_FALSE(log.messages.empty());
}

TEST(ProgramBinaryCacheFile, ReadsOnlyAnIntactFileOfItsKey)
{
    const std::string texts[2] = {"vertex text", "fragment text"};
    const ProgramBinaryCacheKey key = MakeProgramBinaryCacheKey(texts, 2);
    const uint8_t binary[] = {9, 8, 7, 6, 5, 4, 3, 2, 1};
    const std::vector<uint8_t> file = WriteProgramBinaryCacheFile(key, 0x1234, binary, sizeof(binary));
    uint32_t format = 0;
    size_t offset = 0, length = 0;
    ASSERT_TRUE(ReadProgramBinaryCacheFile(file.data(), file.size(), key, &format, &offset, &length));
    EXPECT_EQ(format, 0x1234u);
    ASSERT_EQ(length, sizeof(binary));
    EXPECT_TRUE(std::equal(binary, binary + sizeof(binary), file.begin() + long(offset)));

    const std::string moved[2] = {"vertex tex", "tfragment text"};
    const ProgramBinaryCacheKey other = MakeProgramBinaryCacheKey(moved, 2);
    EXPECT_NE(ProgramBinaryCacheFileName(key), ProgramBinaryCacheFileName(other));
    EXPECT_FALSE(ReadProgramBinaryCacheFile(file.data(), file.size(), other, &format, &offset, &length));
    EXPECT_FALSE(ReadProgramBinaryCacheFile(file.data(), file.size() - 1, key, &format, &offset, &length));
    for (size_t at : {size_t(0), size_t(4), size_t(12), size_t(20), size_t(40), file.size() - 1})
    {
        std::vector<uint8_t> changed = file;
        changed[at] ^= 1;
        EXPECT_FALSE(ReadProgramBinaryCacheFile(changed.data(), changed.size(), key, &format, &offset, &length))
            << "byte " << at;
    }
}

namespace
{
const char kTintUniformProgram[] = "#version 300 es\n"
                                   "#ifdef VERTEX\n"
                                   "in vec4 _glesVertex;\n"
                                   "uniform vec4 tintValue;\n"
                                   "uniform vec2 tintScale;\n"
                                   "out vec4 tint;\n"
                                   "void main() { gl_Position = _glesVertex; tint = tintValue * tintScale.x"
                                   " + vec4(tintScale.y); }\n"
                                   "#endif\n" GLES_TEST_TINT_FRAGMENT;

std::vector<float> UniformValue(uint32_t program, const char* name)
{
    // The device never reads uniforms back, so its table has no entry for it.
    static const auto getUniform = reinterpret_cast<PFNGLGETUNIFORMFVPROC>(ResolveGLEntryPoint("glGetUniformfv"));
    std::vector<float> value(4, -1.0f);
    getUniform(program, GetCurrentApiLayerGLES()->gl.GetUniformLocation(program, name), value.data());
    return value;
}

// n uniforms in one text, each sampled so none is optimised away.
std::string SamplerProgram(int count)
{
    std::string text = "#version 300 es\n" GLES_TEST_POSITION_VERTEX
                       "#ifdef FRAGMENT\nprecision mediump float;\nout vec4 color;\n";
    for (int i = 0; i < count; ++i)
        text += "uniform sampler2D tex" + std::to_string(i) + ";\n";
    text += "void main() { color = vec4(0.0)";
    for (int i = 0; i < count; ++i)
        text += " + texture(tex" + std::to_string(i) + ", vec2(0.5))";
    return text + "; }\n#endif\n";
}
} // namespace

TEST_F(GLESDeviceTest, ReApplyingAVectorSendsNothingAndChangingOneComponentSendsThemAll)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(kTintUniformProgram, output);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters& params = *output.GetParams();
    const uint32_t gl = static_cast<GlslGpuProgramGLES*>(program)->GetProgram();
    ASSERT_EQ(params.GetValueParams().size(), 2u);
    // The packed values: one 16-byte entry per plain vector, in the record's order.
    auto pack = [&](const float tint[4], const float scale[2]) {
        std::vector<uint8_t> values(size_t(params.GetValuesSize()), 0);
        for (size_t i = 0; i < params.GetValueParams().size(); ++i)
        {
            const bool isTint = params.GetValueParams()[i].nameID == PropertyNameToIndex("tintValue");
            std::memcpy(&values[i * 16], isTint ? tint : scale, isTint ? 16 : 8);
        }
        return values;
    };
    const float tint[4] = {0.25f, 0.5f, 0.75f, 1.0f}, scale[2] = {1.0f, 0.0f};
    std::vector<uint8_t> values = pack(tint, scale);
    UseProgram(program, &params, values.data());
    EXPECT_EQ(UniformValue(gl, "tintValue"), std::vector<float>(tint, tint + 4));

    // Changed behind the cache: the same values again do not reach GL.
    const GLFunctionsGLES& api = GetCurrentApiLayerGLES()->gl;
    const float behind[4] = {9.0f, 9.0f, 9.0f, 9.0f};
    api.Uniform4fv(api.GetUniformLocation(gl, "tintValue"), 1, behind);
    api.Uniform2fv(api.GetUniformLocation(gl, "tintScale"), 1, behind);
    UseProgram(program, &params, values.data());
    EXPECT_EQ(UniformValue(gl, "tintValue"), std::vector<float>(behind, behind + 4));

    // One component changed: all of the vector goes, and only that vector.
    const float changed[4] = {0.25f, 0.5f, 0.5f, 1.0f};
    values = pack(changed, scale);
    UseProgram(program, &params, values.data());
    EXPECT_EQ(UniformValue(gl, "tintValue"), std::vector<float>(changed, changed + 4));
    EXPECT_EQ(UniformValue(gl, "tintScale")[0], 9.0f);
    delete program;
}

TEST_F(GLESDeviceTest, AProgramMayUseAsManySamplersAsTheDeviceHasTextureUnitsButNotOneMore)
{
    GraphicsCapsGLES& caps = GetGraphicsCapsGLES();
    const int units = caps.maxTextureUnits;
    caps.maxTextureUnits = 3;
    for (int count : {3, 4})
    {
        LogCapture log;
        CreateGpuProgramOutput output;
        const std::string text = SamplerProgram(count);
        GpuProgram* program = device->CreateGlslProgram(text.c_str(), output);
        ASSERT_NE(program, nullptr);
        EXPECT_EQ(int(output.GetParams()->GetTextureParams().size()), count);
        EXPECT_EQ(program->IsSupported(), count == 3) << count;
        EXPECT_EQ(log.console.find("Warning: Shader '<unknown>' exceeds the number of texture image units, marking "
                                   "as unsupported.\n") != std::string::npos,
                  count == 4)
            << log.console;
        delete program;
    }
    caps.maxTextureUnits = units;
}

TEST_F(GLESDeviceTest, SamplersTakeUnitsInOrderAndADepthCompareNameLosesItsPrefix)
{
    const char text[] = "#version 300 es\n"
                        GLES_TEST_POSITION_VERTEX
                        "#ifdef FRAGMENT\n"
                        "precision mediump float;\n"
                        "uniform sampler2D _MainTex;\n"
                        "uniform mediump sampler2DShadow hlslcc_zcmp_ShadowMapTexture;\n"
                        "out vec4 color;\n"
                        "void main() { color = texture(_MainTex, vec2(0.5))"
                        " * texture(hlslcc_zcmp_ShadowMapTexture, vec3(0.5)); }\n"
                        "#endif\n";
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(text, output);
    ASSERT_NE(program, nullptr);
    const GpuProgramParameters& params = *output.GetParams();
    const GpuProgramParameters::TextureParameter* main = params.FindTextureParam(PropertyNameToIndex("_MainTex"), 2);
    const GpuProgramParameters::TextureParameter* shadow =
        params.FindTextureParam(PropertyNameToIndex("_ShadowMapTexture"), 2);
    ASSERT_NE(main, nullptr);
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(params.FindTextureParam(PropertyNameToIndex("hlslcc_zcmp_ShadowMapTexture"), 2), nullptr);
    // Units follow GL's order, whichever it is; each sampler is set to its unit.
    EXPECT_EQ(std::min(main->index, shadow->index), 0);
    EXPECT_EQ(std::max(main->index, shadow->index), 1);
    const uint32_t gl = static_cast<GlslGpuProgramGLES*>(program)->GetProgram();
    const GLFunctionsGLES& api = GetCurrentApiLayerGLES()->gl;
    GLint unit = -1;
    api.GetUniformiv(gl, api.GetUniformLocation(gl, "hlslcc_zcmp_ShadowMapTexture"), &unit);
    EXPECT_EQ(unit, shadow->index);
    delete program;
}

TEST(GlslUniformNames, BuiltInSpellingsAndDepthCompareNamesAreTranslated)
{
    const struct
    {
        const char* glsl;
        const char* engine;
    } cases[] = {{"gl_ModelViewProjectionMatrix", "glstate_matrix_mvp"},
                 {"gl_NormalMatrix", "_glesNormalMatrix"},
                 {"_glesLightSource[2].spotDirection", "orvex_SpotDirection2"},
                 {"_glesLightModel.ambient", "glstate_lightmodel_ambient"},
                 {"hlslcc_zcmp_ShadowMap", "_ShadowMap"},
                 {"_MainTex", nullptr},
                 {"hlslcc_zcm_ShadowMap", nullptr}};
    for (const auto& c : cases)
    {
        const char* translated = TranslateUniformName(c.glsl);
        if (c.engine == nullptr)
            EXPECT_EQ(translated, nullptr) << c.glsl;
        else
            EXPECT_STREQ(translated, c.engine) << c.glsl;
    }
}

struct TangentCase
{
    const char* declarations;
    const char* use;
    int component; // -1: no tangent input
    const char* name;
};

class TangentInputTest : public GLESDeviceTest, public ::testing::WithParamInterface<TangentCase>
{
};

TEST_P(TangentInputTest, TakesTheFirstFreeComponentWhenTheTextNamesItTwice)
{
    const TangentCase& c = GetParam();
    const std::string text = std::string("#version 300 es\n#ifdef VERTEX\nin vec4 _glesVertex;\n") + c.declarations +
                             "out vec4 tint;\nvoid main() { gl_Position = _glesVertex; tint = vec4(0.0)" + c.use +
                             "; }\n#endif\n" GLES_TEST_TINT_FRAGMENT;
    CreateGpuProgramOutput output;
    GpuProgram* program = BuildProgram(text.c_str(), output);
    ASSERT_NE(program, nullptr);
    const ChannelAssigns& channels = *output.GetChannelAssigns();
    int tangentComponent = -1;
    for (int component = 0; component < 27; ++component)
        if (channels.GetSourceForTarget(component) == kShaderChannelTangent)
            tangentComponent = component;
    EXPECT_EQ(tangentComponent, c.component);
    if (c.name != nullptr)
    {
        const uint32_t gl = static_cast<GlslGpuProgramGLES*>(program)->GetProgram();
        EXPECT_EQ(GetCurrentApiLayerGLES()->gl.GetAttribLocation(gl, c.name), c.component - 1);
    }
    delete program;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TangentInputTest,
    ::testing::Values(TangentCase{"in vec4 _glesTANGENT;\n", " + _glesTANGENT", 6, "_glesTANGENT"},
                      TangentCase{"in vec4 in_TANGENT0;\n", " + in_TANGENT0", 6, "in_TANGENT0"},
                      // The third texture coordinate holds component 6: the tangent moves on.
                      TangentCase{"in vec4 _glesMultiTexCoord2;\nin vec4 _glesTANGENT;\n",
                                  " + _glesMultiTexCoord2 + _glesTANGENT", 7, "_glesTANGENT"},
                      TangentCase{"// no TANGENT input\n", "", -1, nullptr}));
