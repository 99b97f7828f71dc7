#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"

namespace
{
// Every wrapper of the texture, drawing, light-probe and GUI classes reaches a registered native.
TEST(GraphicsNatives, NoDeclaredDrawingWrapperIsLeftUnbound)
{
    std::vector<std::string> unresolved;
    CheckInternalCallBindings(
        [](const char* name, void* userData) { static_cast<std::vector<std::string>*>(userData)->push_back(name); },
        &unresolved);
    for (const std::string& name : unresolved)
    {
        for (const char* area :
             {"OrvexEngine.Texture::", "OrvexEngine.Texture2D::", "OrvexEngine.RenderTexture::",
              "OrvexEngine.QualitySettings::", "OrvexEngine.Graphics::", "OrvexEngine.GL::", "OrvexEngine.Gizmos::",
              "OrvexEngine.Gradient::", "OrvexEngine.Light::", "OrvexEngine.Rendering.SphericalHarmonicsL2::",
              "OrvexEngine.GUITexture::", "OrvexEngine.GUILayer::"})
            EXPECT_NE(0u, name.rfind(area, 0)) << name;
    }
}

TEST(GraphicsNatives, EachDrawingCallHasItsOwnNative)
{
    const char* const names[] = {
        "OrvexEngine.Graphics::Blit",        "OrvexEngine.Graphics::Internal_BlitMaterial",
        "OrvexEngine.Graphics::Internal_BlitMultiTap", "OrvexEngine.GL::Begin",
        "OrvexEngine.GL::Vertex3",           "OrvexEngine.GL::TexCoord2",
        "OrvexEngine.GL::End",               "OrvexEngine.GL::LoadOrtho",
        "OrvexEngine.GL::INTERNAL_CALL_LoadProjectionMatrix", "OrvexEngine.GL::LoadIdentity",
        "OrvexEngine.GL::PushMatrix",        "OrvexEngine.GL::PopMatrix",
        "OrvexEngine.Gradient::Init",        "OrvexEngine.Gradient::Cleanup",
    };
    std::vector<InternalCallFunction> seen;
    for (const char* name : names)
    {
        const InternalCallFunction native = ResolveInternalCall(name);
        ASSERT_NE(nullptr, native) << name;
        for (InternalCallFunction other : seen)
            EXPECT_NE(other, native) << name;
        seen.push_back(native);
    }
}
} // namespace
