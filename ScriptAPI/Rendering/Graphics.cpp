#include "ScriptAPI/Rendering/Graphics.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptRegistration.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Rendering/Material.h"
#include "ScriptAPI/Rendering/RenderTexture.h"

namespace OrvexEngine
{
namespace
{
#define ORVEX_GRAPHICS_CALL(name) "OrvexEngine.Graphics::" name

InternalCallBinding<void(ScriptingObject*, ScriptingObject*)> gBlit(
    ORVEX_GRAPHICS_CALL("Blit(OrvexEngine.Texture,OrvexEngine.RenderTexture)"));
InternalCallBinding<void(ScriptingObject*, ScriptingObject*, ScriptingObject*, int32_t, bool)> gBlitMaterial(
    ORVEX_GRAPHICS_CALL("Internal_BlitMaterial(OrvexEngine.Texture,OrvexEngine.RenderTexture,OrvexEngine.Material,"
                        "System.Int32,System.Boolean)"));
InternalCallBinding<void(ScriptingObject*, ScriptingObject*, ScriptingObject*, const ScriptArray<Vector2>&)>
    gBlitMultiTap(ORVEX_GRAPHICS_CALL("Internal_BlitMultiTap(OrvexEngine.Texture,OrvexEngine.RenderTexture,"
                                      "OrvexEngine.Material,OrvexEngine.Vector2[])"));

ScriptingObject* Raw(const Ref<Texture>& ref)
{
    return ref.Get();
}

ScriptingObject* Raw(const Ref<RenderTexture>& ref)
{
    return ref.Get();
}

ScriptingObject* Raw(const Ref<Material>& ref)
{
    return ref.Get();
}
} // namespace

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest)
{
    gBlit(Raw(source), Raw(dest));
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& mat)
{
    Internal_BlitMaterial(source, dest, mat, -1, true);
}

void Graphics::Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& mat,
                    int32_t pass)
{
    Internal_BlitMaterial(source, dest, mat, pass, true);
}

void Graphics::BlitMultiTap(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& mat,
                            const ScriptArray<Vector2>& offsets)
{
    Internal_BlitMultiTap(source, dest, mat, offsets);
}

void Graphics::Internal_BlitMaterial(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                                     const Ref<Material>& mat, int32_t pass, bool setRT)
{
    gBlitMaterial(Raw(source), Raw(dest), Raw(mat), pass, setRT);
}

void Graphics::Internal_BlitMultiTap(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                                     const Ref<Material>& mat, const ScriptArray<Vector2>& offsets)
{
    gBlitMultiTap(Raw(source), Raw(dest), Raw(mat), offsets);
}
} // namespace OrvexEngine

ORVEX_SCRIPT_CLASS(OrvexEngine::Graphics, "OrvexEngine.dll", "OrvexEngine", "Graphics", ScriptingObject,
                   kTypeAttributePublic | kTypeAttributeSealed)
{
}
