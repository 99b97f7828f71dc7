#pragma once
// Full-screen blits between textures, the workhorse of image effects.
#include <cstdint>
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Platform/ScriptingRuntime/ScriptClassBody.h"

namespace OrvexEngine
{
class Material;
class RenderTexture;
class Texture;
struct Vector2;

class Graphics final : public ScriptingObject
{
    ORVEX_SCRIPT_CLASS_BODY(Graphics)
public:
    // A plain copy (null dest: the current target); a null source grabs the current target.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest);
    // Every pass of mat in order, or the one pass given; a null or destroyed material logs
    // "Graphics.Blit: material is null" and draws nothing.
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& mat);
    static void Blit(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& mat,
                     int32_t pass);
    // One texture-coordinate set per offset (in source texels) for each pass of mat.
    static void BlitMultiTap(const Ref<Texture>& source, const Ref<RenderTexture>& dest, const Ref<Material>& mat,
                             const ScriptArray<Vector2>& offsets);

private:
    static void Internal_BlitMaterial(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                                      const Ref<Material>& mat, int32_t pass, bool setRT);
    static void Internal_BlitMultiTap(const Ref<Texture>& source, const Ref<RenderTexture>& dest,
                                      const Ref<Material>& mat, const ScriptArray<Vector2>& offsets);
};
} // namespace OrvexEngine
