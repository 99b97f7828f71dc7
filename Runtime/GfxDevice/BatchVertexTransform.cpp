#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include <cstring>
#include "Runtime/Core/Math/Matrix4x4.h"

namespace
{
void ReadVector3(const uint8_t* source, Vector3f& out)
{
    std::memcpy(&out, source, sizeof(Vector3f));
}

uint8_t* WriteVector3(uint8_t* destination, const Vector3f& value)
{
    std::memcpy(destination, &value, sizeof(Vector3f));
    return destination + sizeof(Vector3f);
}
} // namespace

void TransformVerticesForBatch(const TransformVerticesRequest& request)
{
    // The vector-unit kernels join here; until then every layout takes the portable loops.
    TransformVerticesStrided(request);
}

void TransformVerticesStrided(const TransformVerticesRequest& request)
{
    const Matrix4x4f& matrix = *request.matrix;
    Matrix4x4f normalMatrix = matrix;
    if ((request.flags & kTransformVerticesNormalizeByInverse) != 0)
    {
        Matrix4x4f inverse;
        InvertAffineMatrix4x4(matrix.GetPtr(), inverse.GetPtr());
        TransposeMatrix4x4(&inverse, &normalMatrix);
    }
    const bool hasNormal = request.normalOffset >= 0;
    const bool hasTangent = request.tangentOffset >= 0;
    const uint8_t* source = request.source;
    const uint8_t* extra = request.extra;
    uint8_t* out = static_cast<uint8_t*>(request.destination);
    for (uint32_t i = 0; i < request.vertexCount; ++i)
    {
        Vector3f value;
        ReadVector3(source, value);
        out = WriteVector3(out, matrix.MultiplyPoint3(value));
        if (hasNormal)
        {
            ReadVector3(source + request.normalOffset, value);
            out = WriteVector3(out, normalMatrix.MultiplyVector3(value));
        }
        if (extra != nullptr && request.extraBytes != 0)
        {
            std::memcpy(out, extra, request.extraBytes);
            out += request.extraBytes;
            extra += request.extraStride;
        }
        if (hasTangent)
        {
            ReadVector3(source + request.tangentOffset, value);
            out = WriteVector3(out, matrix.MultiplyVector3(value));
            std::memcpy(out, source + request.tangentOffset + sizeof(Vector3f), sizeof(float));
            out += sizeof(float);
        }
        source += request.stride;
    }
}
