#pragma once
// Sets an object's world matrix and its odd-negative-scale face winding on the device.
#include "Runtime/Core/Math/TransformType.h"

class GfxDevice;
class Matrix4x4f;
struct RendererTransformInfo;

void ApplyObjectMatrix(GfxDevice& device, const Matrix4x4f& worldMatrix, TransformType type);
void ApplyObjectMatrix(GfxDevice& device, const RendererTransformInfo& info);
