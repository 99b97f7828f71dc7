// GLSL programs on the OpenGL ES device: parameters found by reflection, the ES 2 precision
// line, and the program binary cache on disk.
#include <gtest/gtest.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GpuProgramParameters.h"
#include "Runtime/GfxDevice/opengles/GlslGpuProgramGLES.h"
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
        EXPECT_EQ(ReadFile(files[0]), stored);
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
