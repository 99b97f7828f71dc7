#include "Runtime/GI/Enlighten/GIDebugDrawing.h"
#include <algorithm>
#include "Runtime/Camera/CameraManager.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Graphics/GraphicsHelper.h"
#include "Runtime/Graphics/Texture2D.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/HiddenMaterial.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ScriptMapper.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
constexpr int kVecLightmapST = 59;
constexpr int kVecDynamicLightmapST = 60;
const ColorRGBAf kBoundsColor(0.490f, 0.690f, 0.980f, 0.373f);

// Kept by instance ID, so a material destroyed with the objects of a run is made again.
struct DebugMaterials
{
    InstanceID texture = 0, color = 0, uv = 0;
    bool named = false;
    FastPropertyName mainTex, staticUV1, decodeHDR, toLinear, color_;
};

DebugMaterials& Names()
{
    static DebugMaterials materials;
    if (!materials.named)
    {
        materials.named = true;
        materials.mainTex.Init("_MainTex");
        materials.staticUV1.Init("_StaticUV1");
        materials.decodeHDR.Init("_Decode_HDR");
        materials.toLinear.Init("_ConvertToLinearSpace");
        materials.color_.Init("_Color");
    }
    return materials;
}

Material* TextureMaterial()
{
    return GetHiddenMaterial(Names().texture, "Hidden/GIDebug/TextureUV");
}

Material* ColorMaterial()
{
    return GetHiddenMaterial(Names().color, "Unlit/Color");
}

Material* UVMaterial()
{
    return GetHiddenMaterial(Names().uv, "Hidden/GIDebug/UV1sAsPositions");
}

// Viewport and the three matrices, captured and restored together.
struct GIDebugDeviceState
{
    explicit GIDebugDeviceState(GfxDevice& device)
        : device(device), viewport(device.GetViewport()), view(device.GetViewMatrix()), world(device.GetWorldMatrix()),
          projection(device.GetProjectionMatrix())
    {
    }
    ~GIDebugDeviceState()
    {
        device.SetViewport(viewport);
        device.SetViewMatrix(view);
        device.SetWorldMatrix(world);
        device.SetProjectionMatrix(projection);
    }
    GfxDevice& device;
    RectInt viewport;
    Matrix4x4f view, world, projection;
};

void SetLightmapScaleOffset(const Vector4f& st)
{
    BuiltinShaderParamValues& builtins = GetBuiltinShaderValues();
    builtins.SetVectorParam(kVecLightmapST, st);
    builtins.SetVectorParam(kVecDynamicLightmapST, st);
}

const ChannelAssigns* ApplyPass(Material& material)
{
    return material.SetPass(0, GetGlobalShaderState());
}

const ChannelAssigns* SetupTextureMaterial(Texture2D* texture, int type, const Vector4f& st)
{
    DebugMaterials& m = Names();
    Material* material = TextureMaterial();
    if (material == nullptr)
        return nullptr;
    float decode = -1.0f, linear = 0.0f;
    const float gammaToLinear = GetActiveColorSpace() == 0 ? 1.0f : 0.0f;
    if (type == 2)
        decode = 97.0f, linear = gammaToLinear;
    else if (type == 3)
        decode = 5.0f, linear = gammaToLinear;
    else if (type == 5)
        decode = 5.0f;
    material->SetTexture(m.mainTex.index, texture);
    material->SetFloat(m.staticUV1.index, (type == 5 || type == 6) ? 1.0f : 0.0f);
    material->SetColor(m.decodeHDR.index, ColorRGBAf(decode, 1.0f, 0.0f, 0.0f));
    material->SetFloat(m.toLinear.index, linear);
    SetLightmapScaleOffset(st);
    return ApplyPass(*material);
}

const ChannelAssigns* SetupColorMaterial(const ColorRGBAf& color)
{
    Material* material = ColorMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetColor(Names().color_.index, color);
    return ApplyPass(*material);
}

const ChannelAssigns* SetupUVMaterial(const ColorRGBAf& color, const Vector4f& st, int type)
{
    DebugMaterials& m = Names();
    Material* material = type == -1 ? nullptr : UVMaterial();
    if (material == nullptr)
        return nullptr;
    material->SetColor(m.color_.index, color);
    material->SetFloat(m.staticUV1.index, type == 0 ? 1.0f : 0.0f);
    SetLightmapScaleOffset(st);
    return ApplyPass(*material);
}

void DrawUnitQuad(GfxDevice& device, const ChannelAssigns* channels)
{
    device.ImmediateBegin(kPrimitiveQuads, channels);
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const auto& c : corners)
    {
        device.ImmediateTexCoordAll(c[0], c[1], 0.0f);
        device.ImmediateVertex(c[0], c[1], 0.0f);
    }
    device.ImmediateEnd();
}
} // namespace

void CleanupGIDebugMaterials()
{
    DebugMaterials& m = Names();
    DestroyHiddenMaterial(m.texture);
    DestroyHiddenMaterial(m.color);
    DestroyHiddenMaterial(m.uv);
}

Material* FindShaderMaterial(const char* shaderName)
{
    ScriptMapper* mapper = GetScriptMapperPtr();
    Shader* shader = mapper ? mapper->FindShader(shaderName) : nullptr;
    return shader ? Material::CreateMaterial(*shader, 61) : nullptr;
}

void GetGIOverlaySize(int textureWidth, int textureHeight, const Rectf& window, float scale, int& width,
                      int& height)
{
    if (scale <= 0.0f || textureWidth <= 0)
    {
        width = textureWidth;
        height = textureHeight;
        return;
    }
    const float aspect = float(textureHeight) / float(textureWidth);
    const int w0 = int(window.width) - 10, h0 = int(window.height) - 10;
    const int sw = int((w0 + 0.5f) * scale), sh = int((h0 + 0.5f) * scale);
    height = std::min(sh, int(sw * aspect));
    width = aspect > 0.0f ? int(height / aspect) : 0;
}

void GetGIWireBoxCorners(const AABB& bounds, Vector3f corners[8])
{
    const Vector3f e = bounds.m_Extent + bounds.m_Extent * 0.01f;
    for (int i = 0; i < 8; ++i)
        corners[i] = Vector3f(bounds.m_Center.x + ((i & 1) ? e.x : -e.x), bounds.m_Center.y + ((i & 2) ? e.y : -e.y),
                              bounds.m_Center.z + ((i & 4) ? e.z : -e.z));
}

ColorRGBAf GetGIOverlayFrameColor(float scale)
{
    return scale > 0.0f ? ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f) : ColorRGBAf(0.949f, 0.722f, 0.267f, 1.0f);
}

void DrawWireBox(const AABB& bounds)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr)
        return;
    Vector3f c[8];
    GetGIWireBoxCorners(bounds, c);
    // Corners differing in exactly one bit share an edge.
    device->ImmediateBegin(kPrimitiveLines, nullptr);
    for (int a = 0; a < 8; ++a)
        for (int bit = 1; bit < 8; bit <<= 1)
            if ((a & bit) == 0)
            {
                device->ImmediateVertex(c[a].x, c[a].y, c[a].z);
                device->ImmediateVertex(c[a | bit].x, c[a | bit].y, c[a | bit].z);
            }
    device->ImmediateEnd();
}

void DrawBoundsBox(const AABB& bounds)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    if (device == nullptr || ColorMaterial() == nullptr)
        return;
    const Matrix4x4f world = device->GetWorldMatrix();
    Matrix4x4f identity;
    identity.SetIdentity();
    device->SetWorldMatrix(identity);
    if (SetupColorMaterial(kBoundsColor))
        DrawWireBox(bounds);
    device->SetWorldMatrix(world);
}

void DrawGITextureOverlay(Texture2D* texture, int type, Object* object, float scale)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    CameraManager* cameras = GetCameraManagerPtr();
    if (texture == nullptr || device == nullptr || cameras == nullptr)
        return;
    GIDebugDeviceState saved(*device);
    const Rectf& window = cameras->GetWindowRect();
    int width = 0, height = 0;
    GetGIOverlaySize(texture->GetDataWidth(), texture->GetDataHeight(), window, scale, width, height);
    RectInt inner;
    inner.x = int(window.x) + 5;
    inner.y = 5;
    inner.width = width;
    inner.height = height;
    RectInt frame;
    frame.x = inner.x - 1;
    frame.y = 4;
    frame.width = width + 2;
    frame.height = height + 2;
    FlipScreenRectIfNeeded(*device, inner);
    FlipScreenRectIfNeeded(*device, frame);

    Matrix4x4f projection, identity;
    projection.SetOrtho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    identity.SetIdentity();
    device->SetProjectionMatrix(projection);
    device->SetViewMatrix(identity);
    device->SetWorldMatrix(identity);
    if (const ChannelAssigns* channels = SetupColorMaterial(GetGIOverlayFrameColor(scale)))
    {
        device->SetViewport(frame);
        DrawUnitQuad(*device, channels);
    }
    if (const ChannelAssigns* channels = SetupTextureMaterial(texture, type, Vector4f(1.0f, 1.0f, 0.0f, 0.0f)))
    {
        device->SetViewport(inner);
        DrawUnitQuad(*device, channels);
    }
    if (scale > 0.0f && object != nullptr && object->IsDerivedFrom(ClassID(MeshRenderer)))
        DrawRendererUVs(type, *static_cast<MeshRenderer*>(object));
}

void DrawRendererUVs(int type, MeshRenderer& renderer)
{
    GfxDevice* device = ActiveGraphicsDeviceUnchecked();
    Mesh* mesh = renderer.GetCachedMesh();
    if (device == nullptr || mesh == nullptr)
        return;
    Vector4f st(1.0f, 1.0f, 0.0f, 0.0f);
    if (type == 1)
    {
        LightmapSettings* settings = GetLightmapSettingsPtr();
        const EnlightenRendererInformation* info =
            settings ? settings->GetEnlightenSceneMapping().GetRendererInformation(renderer.GetInstanceID()) : nullptr;
        if (info)
        {
            st = info->dynamicLightmapSTInSystem;
            // Relative to the renderer's own real-time lightmap scale-offset when it has one.
            const Vector4f own = renderer.GetLightmapSTDynamic();
            if (renderer.GetLightmapIndexDynamic() >= 0 && own.x != 0.0f && own.y != 0.0f)
                st = Vector4f(st.x / own.x, st.y / own.y, st.z - own.z * st.x / own.x, st.w - own.w * st.y / own.y);
        }
    }
    else if (type == 0 && renderer.GetLightmapIndex() >= 0)
        st = renderer.GetLightmapST();
    const ChannelAssigns* channels = SetupUVMaterial(kBoundsColor, st, type);
    if (channels == nullptr)
        return;
    device->SetWireframe(true);
    for (int slot = 0; slot < renderer.GetMaterialCount(); ++slot)
        DrawMeshRaw(*channels, *mesh, renderer.GetSubsetIndex(slot), nullptr, renderer.GetAdditionalVertexStreams());
    device->SetWireframe(false);
}
