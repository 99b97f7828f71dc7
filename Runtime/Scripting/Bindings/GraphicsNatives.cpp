#include "Runtime/Scripting/Bindings/GraphicsNatives.h"
#include "Platform/ScriptingRuntime/InternalCallRegistry.h"
#include "Platform/ScriptingRuntime/ScriptArray.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Scripting/Bindings/BindingHelpers.h"
#include "Runtime/Shaders/Material.h"
#include "ScriptAPI/Math/Vector2.h"

namespace
{
static_assert(sizeof(OrvexEngine::Vector2) == sizeof(Vector2f), "offsets cross as pairs of floats");

Texture* SourceOf(const ScriptingObject* source)
{
    return static_cast<Texture*>(OptionalNativeOfClass(source, Texture::kClassID));
}

RenderTexture* DestinationOf(const ScriptingObject* dest)
{
    return static_cast<RenderTexture*>(OptionalNativeOfClass(dest, RenderTexture::kClassID));
}

Material* MaterialOf(const ScriptingObject* material)
{
    return static_cast<Material*>(OptionalNativeOfClass(material, Material::kClassID));
}

void GraphicsBlitNative(ScriptingObject* source, ScriptingObject* dest)
{
    GraphicsBlit(SourceOf(source), DestinationOf(dest));
}

void GraphicsBlitMaterialNative(ScriptingObject* source, ScriptingObject* dest, ScriptingObject* material,
                                int32_t pass, bool setRT)
{
    GraphicsBlitMaterial(SourceOf(source), DestinationOf(dest), MaterialOf(material), pass, setRT);
}

void GraphicsBlitMultiTapNative(ScriptingObject* source, ScriptingObject* dest, ScriptingObject* material,
                                const ScriptArray<OrvexEngine::Vector2>& offsets)
{
    // A null array is reported by the blit; an empty one still has a valid address.
    static const Vector2f kNoTaps[1] = {};
    const Vector2f* taps = nullptr;
    int32_t count = 0;
    if (!offsets.IsNull())
    {
        count = offsets.Length();
        taps = count > 0 ? reinterpret_cast<const Vector2f*>(&offsets[0]) : kNoTaps;
    }
    GraphicsBlitMultiTap(SourceOf(source), DestinationOf(dest), MaterialOf(material), taps, count);
}
} // namespace

void RegisterGraphicsNatives()
{
    RegisterInternalCall("OrvexEngine.Graphics::Blit", &GraphicsBlitNative);
    RegisterInternalCall("OrvexEngine.Graphics::Internal_BlitMaterial", &GraphicsBlitMaterialNative);
    RegisterInternalCall("OrvexEngine.Graphics::Internal_BlitMultiTap", &GraphicsBlitMultiTapNative);
}
