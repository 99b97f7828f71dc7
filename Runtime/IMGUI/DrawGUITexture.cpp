#include "Runtime/IMGUI/DrawGUITexture.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Graphics/Texture.h"
#include "Runtime/Graphics/TextureQualitySettings.h"
#include "Runtime/IMGUI/GUITextureMesh.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kHiddenEngineMaterialFlags = 61;

bool gShaderRequested = false;
Shader* gShader = nullptr;
PPtr<Material> gMaterial;

float AxisScale(int dataSize, int storedSize, int mipLimit)
{
    const int stored = storedSize >> mipLimit;
    if (stored < 1)
        return 1.0f;
    return float(dataSize >> mipLimit) / float(stored);
}
} // namespace

Shader* GetGUITextureShader()
{
    if (!gShaderRequested)
    {
        gShaderRequested = true;
        gShader = GetBuiltinResourceManager().GetResource<Shader>("Internal-GUITexture.shader");
    }
    return gShader;
}

Material* GetGUITextureMaterial()
{
    if (Material* material = gMaterial.Get())
        return material;
    Shader* shader = GetGUITextureShader();
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateMaterial(*shader, kHiddenEngineMaterialFlags);
    gMaterial = PPtr<Material>(material);
    return material;
}

void CleanupGUITextureShader()
{
    if (Material* material = gMaterial.Get())
        DestroySingleObject(material);
    gMaterial = PPtr<Material>();
    gShader = nullptr;
    gShaderRequested = false;
}

void GetGUITextureScale(Texture& texture, int mipLimit, float& scaleX, float& scaleY)
{
    scaleX = scaleY = 1.0f;
    const int width = texture.GetDataWidth(), height = texture.GetDataHeight();
    const bool powerOfTwo = (width & (width - 1)) == 0 && (height & (height - 1)) == 0;
    const bool padded = texture.GetGLWidth() != width || texture.GetGLHeight() != height;
    if (texture.GetDimension() != 2 || powerOfTwo || !padded)
        return;
    const int limit = mipLimit < 0 ? 0 : (mipLimit > 31 ? 31 : mipLimit);
    scaleX = AxisScale(width, texture.GetGLWidth(), limit);
    scaleY = AxisScale(height, texture.GetGLHeight(), limit);
}

void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, uint32_t color, Material* material)
{
    GetGUITextureShader();
    if (texture == nullptr)
    {
        ErrorString("DrawGUITexture: texture is null");
        return;
    }
    if (material == nullptr)
        return;
    GUITextureMesh mesh;
    BuildGUITextureMesh(screenRect, texture->GetDataWidth(), texture->GetDataHeight(), leftBorder, rightBorder,
                        topBorder, bottomBorder, ColorRGBA32(color), false, mesh);
    static const int32_t mainTex = PropertyNameToIndex("_MainTex");
    float scaleX = 1.0f, scaleY = 1.0f;
    GetGUITextureScale(*texture, texture->HasMipMap() ? GetGlobalMipLevelLimit() : 0, scaleX, scaleY);
    material->SetTexture(mainTex, texture);
    material->SetTextureScale(mainTex, Vector2f(scaleX, scaleY));
    const int passes = material->GetPassCount();
    for (int pass = 0; pass < passes; ++pass)
        if (const ChannelAssigns* channels = material->SetPass(pass, GetGlobalShaderState()))
            DrawGUITextureMeshChunk(mesh, *channels);
}
