#include "Runtime/Camera/SkyboxRendering.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraUtil.h"
#include "Runtime/Camera/SkyboxMeshes.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector4.h"
#include "Runtime/Core/Transform/Transform.h"
#include "Runtime/Filters/Mesh/MeshVertexFormat.h"
#include "Runtime/GI/Light.h"
#include "Runtime/GI/ReflectionProbes.h"
#include "Runtime/GI/RenderSettings.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceSetup.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ParsedShader.h"
#include "Runtime/Shaders/Shader.h"

namespace
{
// Built-in vectors.
enum
{
    kVecWorldSpaceLightPos0 = 33,
    kVecLightColor0 = 34,
    kVecSHAr = 61, // then SHAg, SHAb, SHBr, SHBg, SHBb, SHC
};
constexpr int kSixSidedPassCount = 6;

Veltrace::SubShader* ActiveSubShader(Material& material, Shader*& shader)
{
    shader = material.GetShader();
    if (shader == nullptr || shader->GetParsedForm() == nullptr || shader->GetParsedForm()->subShaders.empty())
        return nullptr;
    return &shader->GetParsedForm()->GetActiveSubShader();
}

void Draw(VertexBuffer* buffer, MeshVertexFormat* format, uint32_t stride, const ChannelAssigns& channels,
          uint32_t firstVertex, uint32_t vertexCount)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (device == nullptr || buffer == nullptr || format == nullptr || vertexCount == 0)
        return;
    VertexDeclaration* declaration = format->GetVertexDeclaration(channels.GetSourceMap(), nullptr);
    VertexStreamSource stream;
    stream.buffer = buffer;
    stream.stride = stride;
    DrawBuffersRange range;
    range.topology = kPrimitiveTriangles;
    range.firstVertex = firstVertex;
    range.vertexCount = vertexCount;
    device->DrawBuffers(nullptr, &stream, 1, &range, 1, declaration, channels);
}

bool IsSkyLightMode(int lightMode)
{
    return lightMode == Veltrace::kLightModeAlways || lightMode == Veltrace::kLightModeVertex ||
           lightMode == Veltrace::kLightModeForwardBase;
}
} // namespace

void SetSkyboxDepthAtInfinity(Matrix4x4f& projection, float nearPlane)
{
    projection.Get(2, 2) = -0.9999989867f;
    projection.Get(3, 2) = -1.0f;
    projection.Get(2, 3) = -1.9999990463f * nearPlane;
}

float GetStereoSkyboxScale(float farPlane)
{
    // 1/sqrt(3): the cube's corners sit at sqrt(3) times its half size.
    return farPlane * 0.99f * 0.57735f;
}

void SetupSkyboxLight(GfxDevice& device)
{
    Vector3f direction(0.0f, 0.0f, -1.0f);
    ColorRGBAf color(0.0f, 0.0f, 0.0f, 0.0f);
    const RenderSettings* settings = GetRenderSettingsPtr();
    if (const Light* sun = settings != nullptr ? settings->GetSun() : nullptr)
    {
        if (const Transform* transform = sun->GetGameObject().GetTransformPtr())
            direction = RotateVectorByQuat(transform->GetRotation(), Vector3f(0.0f, 0.0f, -1.0f));
        // A probe's capture must not bake the sun's light into what it reflects.
        if (!IsRenderingReflectionProbe())
            color = sun->GetConvertedFinalColor();
    }
    BuiltinShaderParamValues& values = device.GetBuiltinParamValues();
    values.SetVectorParam(kVecWorldSpaceLightPos0, Vector4f(direction.x, direction.y, direction.z, 0.0f));
    values.SetVectorParam(kVecLightColor0, Vector4f(color.r, color.g, color.b, color.a));
    device.DisableLights(0);
    // A cleared probe: every coefficient vector zero, the last one's w one as the probe layout has it.
    for (int i = 0; i < 6; ++i)
        values.SetVectorParam(kVecSHAr + i, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    values.SetVectorParam(kVecSHAr + 6, Vector4f(0.0f, 0.0f, 0.0f, 1.0f));
}

void DrawSkyboxFace(Material& material, int face)
{
    if (face < 0 || face >= kSixSidedPassCount)
        return;
    Shader* shader = nullptr;
    Veltrace::SubShader* subShader = ActiveSubShader(material, shader);
    if (subShader == nullptr || size_t(face) >= subShader->passes.size())
        return;
    const ChannelAssigns* channels =
        material.SetPassWithShader(face, shader, GetGlobalShaderState(), shader->GetActiveSubShaderIndex());
    if (channels == nullptr)
        return;
    Draw(GetSkyboxCubeBuffer(), GetSkyboxCubeVertexFormat(), kSkyboxCubeVertexSize, *channels, uint32_t(face) * 6,
         6);
}

void DrawSkyboxPasses(Material& material)
{
    Shader* shader = nullptr;
    Veltrace::SubShader* subShader = ActiveSubShader(material, shader);
    if (subShader == nullptr)
        return;
    const int passCount = int(subShader->passes.size());
    for (int i = 0; i < passCount; ++i)
    {
        if (!IsSkyLightMode(subShader->passes[size_t(i)]->state.lightMode))
            continue;
        const ChannelAssigns* channels =
            material.SetPassWithShader(i, shader, GetGlobalShaderState(), shader->GetActiveSubShaderIndex());
        if (channels == nullptr)
            continue;
        VertexBuffer* sphere = GetSkyboxSphereBuffer();
        Draw(sphere, GetSkyboxSphereVertexFormat(), kSkyboxSphereVertexSize, *channels, 0,
             GetSkyboxSphereVertexCount());
    }
}

void RenderSkybox(Material* material, const Camera& camera)
{
    GfxDevice* device = ActiveGraphicsDevice();
    if (material == nullptr || device == nullptr)
        return;
    DeviceMVPMatricesSaver saved(*device);
    Matrix4x4f world;
    if (camera.GetStereoEnabled())
    {
        // The eyes' projections stay; only the sky's size follows the far plane.
        const float scale = GetStereoSkyboxScale(camera.GetFar());
        world.SetTRS(camera.GetPosition(), Quaternionf::identity(), Vector3f(scale, scale, scale));
        device->SetWorldMatrix(world);
    }
    else
    {
        const float nearPlane = camera.GetNear() * 0.01f;
        const float scale = camera.GetFar() * 10.0f;
        world.SetTRS(camera.GetPosition(), Quaternionf::identity(), Vector3f(scale, scale, scale));
        Matrix4x4f projection;
        if (camera.GetOrthographic())
            projection.SetIdentity();
        else
            camera.GetSkyboxProjectionMatrix(nearPlane, projection);
        SetSkyboxDepthAtInfinity(projection, nearPlane);
        device->SetWorldMatrix(world);
        device->SetProjectionMatrix(projection);
    }
    SetupSkyboxLight(*device);
    Shader* shader = nullptr;
    Veltrace::SubShader* subShader = ActiveSubShader(*material, shader);
    if (subShader != nullptr && subShader->passes.size() == size_t(kSixSidedPassCount))
    {
        for (int face = 0; face < kSixSidedPassCount; ++face)
            DrawSkyboxFace(*material, face);
    }
    else
        DrawSkyboxPasses(*material);
}
