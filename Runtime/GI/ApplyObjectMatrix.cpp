#include "Runtime/GI/ApplyObjectMatrix.h"
#include "Runtime/Camera/BaseRenderer.h"
#include "Runtime/GfxDevice/GfxDevice.h"

void ApplyObjectMatrix(GfxDevice& device, const Matrix4x4f& worldMatrix, TransformType type)
{
    device.SetWorldMatrixAndType(worldMatrix, type);
}

void ApplyObjectMatrix(GfxDevice& device, const RendererTransformInfo& info)
{
    ApplyObjectMatrix(device, info.worldMatrix, info.transformType);
}
