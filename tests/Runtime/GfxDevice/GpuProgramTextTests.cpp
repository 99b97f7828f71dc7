#include <gtest/gtest.h>
#include <string>
#include "Runtime/GfxDevice/GfxDeviceNull.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GpuProgramText.h"
#include "tests/Runtime/GfxDevice/GfxTestSupport.h"

namespace
{
class TextProgram : public GpuProgram
{
public:
    explicit TextProgram(const std::string& text) : source(text) {}
    void ApplyGpuProgram(const GpuProgramParameters&, const uint8_t*) override {}
    std::string source;
};

// A device of any renderer whose builders hand back the text they were given.
class ProgramTestDevice : public GfxDeviceNull
{
public:
    explicit ProgramTestDevice(GfxDeviceRenderer renderer) { SetRenderer(renderer); }
    GpuProgram* CreateGlslProgram(const char* source, CreateGpuProgramOutput&) override
    {
        ++builds;
        return new TextProgram(std::string("glsl:") + source);
    }
    GpuProgram* CreateMetalProgram(const char* source, CreateGpuProgramOutput&) override
    {
        ++builds;
        return new TextProgram(std::string("metal:") + source);
    }
    int builds = 0;
};

// Makes the device the one programs are built for, for one test.
class ScopedProgramDevice
{
public:
    ScopedProgramDevice(GfxDeviceRenderer renderer, int glesLevel)
        : device(renderer), m_Previous(ActiveGraphicsDeviceUnchecked())
    {
        m_Caps->glesLevel = glesLevel;
        SetActiveGraphicsDevice(&device);
    }
    ~ScopedProgramDevice() { SetActiveGraphicsDevice(m_Previous); }
    GraphicsCaps* Caps() { return m_Caps.operator->(); }

    ProgramTestDevice device;

private:
    ScopedGraphicsCaps m_Caps;
    GfxDevice* m_Previous;
};

// The built program's text, or "" when none was built.
std::string Build(const char* text)
{
    CreateGpuProgramOutput output;
    GpuProgram* program = CreateGpuProgramFromText(text, output);
    std::string result = program != nullptr ? static_cast<TextProgram*>(program)->source : "";
    delete program;
    return result;
}

struct SupportCase
{
    GfxDeviceRenderer renderer;
    int level;
    const char* text;
    bool unsupported;
};

class ProgramSupportTest : public ::testing::TestWithParam<SupportCase>
{
};

TEST_P(ProgramSupportTest, FollowsTheDevice)
{
    const SupportCase& c = GetParam();
    ScopedProgramDevice scope(c.renderer, c.level);
    EXPECT_EQ(IsProgramTextUnsupported(c.text), c.unsupported) << c.text;
}

INSTANTIATE_TEST_SUITE_P(
    Markers, ProgramSupportTest,
    ::testing::Values(
        // ES 3.0: its own variants, neither the ES 2.0 nor the ES 3.1 ones.
        SupportCase{kGfxRendererOpenGLES3x, 2, "!!GLES3#version 300 es", false},
        SupportCase{kGfxRendererOpenGLES3x, 2, "!!GLES attribute", true},
        SupportCase{kGfxRendererOpenGLES3x, 2, "!!GLES31 x", true}, SupportCase{kGfxRendererOpenGLES3x, 2, "!!GLES31AEP", true},
        SupportCase{kGfxRendererOpenGLES3x, 4, "!!GLES31AEP x", false},
        SupportCase{kGfxRendererOpenGLES3x, 3, "!!GLES31AEP x", true}, SupportCase{kGfxRendererOpenGLES3x, 3, "!!GLES31 x", false},
        SupportCase{kGfxRendererOpenGLES20, 1, "!!GLES x", false}, SupportCase{kGfxRendererOpenGLES20, 1, "!!GLES3 x", true},
        SupportCase{kGfxRendererOpenGLCore, 12, "!!GL4x x", false}, SupportCase{kGfxRendererOpenGLCore, 11, "!!GL4x x", true},
        SupportCase{kGfxRendererOpenGLCore, 7, "!!GL3x x", false}, SupportCase{kGfxRendererOpenGLES3x, 2, "!!GL3x x", true},
        SupportCase{kGfxRendererOpenGLES3x, 2, "!!GLSL x", true}, SupportCase{kGfxRendererOpenGLES3x, 2, "vs_4_0_level_9", true},
        SupportCase{kGfxRendererOpenGLES3x, 2, "sce_fp_psp2", true}, SupportCase{kGfxRendererOpenGLES3x, 2, "3.0-!!ARBfp1.0", true},
        SupportCase{kGfxRendererOpenGLES3x, 2, "metal_vs x", true}, SupportCase{kGfxRendererMetal, 0, "metal_fs x", false},
        SupportCase{kGfxRendererMetal, 0, "!!GLES3 x", true}, SupportCase{kGfxRendererMetal, 0, "agal_vs", false},
        SupportCase{kGfxRendererMetal, 0, "something else", false},
        // The null device takes everything.
        SupportCase{kGfxRendererNull, 0, "!!GLSL x", false}, SupportCase{kGfxRendererNull, 0, "ps_5_0", false}));

TEST(ProgramSupportTest, DesktopCompatibilityFlagsAddTheirESVersions)
{
    ScopedProgramDevice scope(kGfxRendererOpenGLCore, 8);
    EXPECT_TRUE(IsProgramTextUnsupported("!!GLES31 x"));
    scope.Caps()->glesCompatibleES31 = true;
    scope.Caps()->glesCompatibleES30 = true;
    scope.Caps()->glesCompatibleES20 = true;
    EXPECT_FALSE(IsProgramTextUnsupported("!!GLES31 x"));
    EXPECT_FALSE(IsProgramTextUnsupported("!!GLES31AEP x"));
    EXPECT_FALSE(IsProgramTextUnsupported("!!GLES3 x"));
    // The ES 2.0 variant stays for ES 2.0 contexts only; creation still takes it.
    EXPECT_TRUE(IsProgramTextUnsupported("!!GLES x"));
    EXPECT_EQ(Build("!!GLES body"), "glsl: body");
}

TEST(CreateGpuProgramFromTextTest, BuildsFromTheTextAfterTheMarker)
{
    ScopedProgramDevice scope(kGfxRendererOpenGLES3x, 2);
    LogCapture log;
    EXPECT_EQ(Build("!!GLES3#version 300 es\nvoid main(){}"), "glsl:#version 300 es\nvoid main(){}");
    EXPECT_EQ(Build("!!GLES attribute"), "");
    EXPECT_EQ(Build("!!GLES31 x"), "");
    EXPECT_EQ(Build("!!GLSL x"), "");
    EXPECT_EQ(Build("ps_3_0 x"), "");
    EXPECT_EQ(Build("agal_ps x"), "");
    EXPECT_EQ(Build("metal_vs x"), "");
    EXPECT_EQ(scope.device.builds, 1);
    EXPECT_TRUE(log.messages.empty());
}

TEST(CreateGpuProgramFromTextTest, LevelsPickTheDesktopAndNewerVariants)
{
    ScopedProgramDevice scope(kGfxRendererOpenGLCore, 12);
    EXPECT_EQ(Build("!!GL4xA"), "glsl:A");
    EXPECT_EQ(Build("!!GL2xB"), "glsl:B");
    scope.Caps()->glesLevel = 5;
    EXPECT_EQ(Build("!!GLES31AEPC"), "glsl:C");
    EXPECT_EQ(Build("!!GL3xD"), "");
}

TEST(CreateGpuProgramFromTextTest, MetalTakesTheWholeText)
{
    ScopedProgramDevice scope(kGfxRendererMetal, 0);
    LogCapture log;
    EXPECT_EQ(Build("metal_fs fragment"), "metal:metal_fs fragment");
    EXPECT_EQ(Build("!!GLES3 x"), "");
    EXPECT_TRUE(log.messages.empty());
}

TEST(CreateGpuProgramFromTextTest, TextsNoDeviceTakesAreReported)
{
    ScopedProgramDevice scope(kGfxRendererOpenGLES3x, 2);
    {
        LogCapture log;
        EXPECT_EQ(Build("!!error"), "");
        EXPECT_NE(log.console.find("Shader had programs with errors, disabling subshader\n"), std::string::npos);
        EXPECT_FALSE(log.Contains("Failed to create a shader variant (starts with '!!error'). You probably have "
                                  "precompiled shader asset from an old Orvex version."));
    }
    {
        LogCapture log;
        EXPECT_EQ(Build(""), "");
        EXPECT_TRUE(log.Contains("GpuProgram creation error: empty shader string"));
    }
    {
        LogCapture log;
        EXPECT_EQ(Build("!!errors and more"), "");
        EXPECT_TRUE(log.Contains("Failed to create a shader variant (starts with '!!errors a'). You probably have "
                                 "precompiled shader asset from an old Orvex version."));
    }
    {
        LogCapture log;
        EXPECT_EQ(Build("abc"), "");
        EXPECT_TRUE(log.Contains("Failed to create a shader variant (starts with 'abc'). You probably have "
                                 "precompiled shader asset from an old Orvex version."));
    }
    EXPECT_EQ(scope.device.builds, 0);
}

TEST(CreateGpuProgramFromTextTest, DeviceCreateGpuProgramUsesTheText)
{
    ScopedProgramDevice scope(kGfxRendererOpenGLES20, 1);
    CreateGpuProgramOutput output;
    GpuProgram* program = scope.device.CreateGpuProgram("!!GLESvoid main(){}", output);
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(static_cast<TextProgram*>(program)->source, "glsl:void main(){}");
    scope.device.DestroyGpuProgram(program);
}

struct DefineCase
{
    const char* name;
    const char* text;
    const char* block;
    const char* rest;
};

class ExtractDefineBlockTest : public ::testing::TestWithParam<DefineCase>
{
};

TEST_P(ExtractDefineBlockTest, CutsTheBlocksOut)
{
    const DefineCase& c = GetParam();
    std::string block = "old";
    std::string rest = "old";
    ExtractDefineBlock(block, c.name, c.text, &rest);
    EXPECT_EQ(block, c.block);
    EXPECT_EQ(rest, c.rest);
    std::string alone;
    ExtractDefineBlock(alone, c.name, c.text, nullptr);
    EXPECT_EQ(alone, c.block);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ExtractDefineBlockTest,
    ::testing::Values(
        DefineCase{"VERTEX", "common\n#ifdef VERTEX\nvs\n#endif\ntail\n", "\nvs\n", "common\ntail\n"},
        DefineCase{"VERTEX", "#ifdef VERTEXLIGHT\nx\n#endif\n#ifdef VERTEX\nv\n#endif\n", "\nv\n",
                   "#ifdef VERTEXLIGHT\nx\n#endif\n"},
        DefineCase{"VERTEX", "#ifdef VERTEX\na\n#if B\nb\n#endif\nc\n#endif\nz", "\na\n#if B\nb\n#endif\nc\n", "z"},
        DefineCase{"FRAGMENT", "#ifdef VERTEX\nv\n#endif\n#ifdef FRAGMENT\tf1\n#endif\nmid\n#ifdef FRAGMENT\nf2\n#endif",
                   "\tf1\n\nf2\n", "#ifdef VERTEX\nv\n#endif\nmid\n"},
        DefineCase{"VERTEX", "no blocks here", "", "no blocks here"},
        DefineCase{"VERTEX", "#ifdef VERTEX\nunclosed", "", "#ifdef VERTEX\nunclosed"},
        DefineCase{"VERTEX", "#ifdef VERTEX", "", "#ifdef VERTEX"}));
} // namespace
