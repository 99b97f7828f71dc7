#pragma once
// A real OpenGL ES device on the headless EGL context, and what the tests draw with it.
#include <gtest/gtest.h>
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/GfxDevice/GfxDeviceSelection.h"
#include "Runtime/GfxDevice/GpuProgram.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"

class GpuProgram;

class GLESDeviceTest : public ::testing::Test
{
protected:
    // Back buffer size of the headless context for the fixture's device.
    virtual int BackBufferSize() const { return 4; }
    void SetUp() override;
    void TearDown() override;

    // Creates the device again (after the test changed its settings); false when it failed.
    bool Recreate(int level = 5);
    void DestroyDevice();

    // Bottom-up RGBA8 pixels of the current target.
    std::vector<uint8_t> ReadPixels(int width, int height);
    // A program of the engine's GLSL text, built by the device; null (and a failure) when it is unsupported.
    GpuProgram* BuildProgram(const char* text, CreateGpuProgramOutput& output);
    void UseProgram(GpuProgram* program, const GpuProgramParameters* params, const uint8_t* values = nullptr);
    // A screen-filling quad of two triangles (position xyz, uv), drawn with the given channel binding.
    void DrawQuad(const ChannelAssigns& channels, float depth = 0.0f, const uint8_t* colors = nullptr);

    GfxDeviceGLES* device = nullptr;
    std::string cacheFolder;

private:
    GfxDeviceSelection m_Selection;
    GraphicsCaps m_Caps;
    GfxDevice* m_Active = nullptr;
};

// Texture IDs of the tests: high enough not to meet anything else's.
inline TextureID TestTextureID(int n)
{
    return TextureID(9000 + n);
}

// The textured-quad program (position and first texture coordinate).
extern const char kTexturedQuadProgram[];
// Position and vertex colour, the colour drawn as it is.
extern const char kVertexColorProgram[];
// The vertex section passing the position through.
#define GLES_TEST_POSITION_VERTEX                                                                                      \
    "#ifdef VERTEX\n"                                                                                                  \
    "in vec4 _glesVertex;\n"                                                                                           \
    "void main() { gl_Position = _glesVertex; }\n"                                                                     \
    "#endif\n"
// The fragment section drawing the vertex stage's "tint" output.
#define GLES_TEST_TINT_FRAGMENT                                                                                        \
    "#ifdef FRAGMENT\n"                                                                                                \
    "precision mediump float;\n"                                                                                       \
    "in vec4 tint;\n"                                                                                                  \
    "out vec4 color;\n"                                                                                                \
    "void main() { color = tint; }\n"                                                                                  \
    "#endif\n"
