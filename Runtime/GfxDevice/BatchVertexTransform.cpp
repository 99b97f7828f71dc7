#include "Runtime/GfxDevice/BatchVertexTransform.h"
#include <climits>
#include <cstring>
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Simd/VertexKernels.h"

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

const uint32_t kSpriteSourceVertexBytes = 20;
} // namespace

bool CanTransformVerticesWithKernels(const TransformVerticesRequest& request)
{
    const bool hasNormal = request.normalOffset >= 0;
    const bool hasTangent = request.tangentOffset >= 0;
    const bool hasExtra = request.extra != nullptr && request.extraBytes != 0;
    if (request.flags != 0 || (hasTangent && !hasNormal))
        return false;
    if (request.stride == 0 || request.stride > uint32_t(INT_MAX))
        return false;
    // The kernels read the normal straight after the position and copy whole words.
    if (hasNormal && request.normalOffset != int(sizeof(Vector3f)))
        return false;
    if (hasExtra && (request.extraBytes > 23 || request.extraBytes % 4 != 0 || request.extraStride != request.stride))
        return false;
    return true;
}

void TransformVerticesForBatch(const TransformVerticesRequest& request)
{
    if (request.vertexCount == 0)
        return;
    if (!CanTransformVerticesWithKernels(request))
    {
        TransformVerticesStrided(request);
        return;
    }
    const bool hasNormal = request.normalOffset >= 0;
    const bool hasTangent = request.tangentOffset >= 0;
    const bool hasExtra = request.extra != nullptr && request.extraBytes != 0;
    const int group = hasTangent ? kTransformVerticesPositionNormalTangent
                                 : (hasNormal ? kTransformVerticesPositionNormal : kTransformVerticesPosition);
    const int words = hasExtra ? int(request.extraBytes / 4) : 0;
    const uint8_t* end = request.source + size_t(request.vertexCount) * request.stride;
    TransformVertices[group * (kTransformVerticesMaxExtraWords + 1) + words](
        request.source, end, hasExtra ? request.extra : nullptr, request.matrix->GetPtr(), request.destination,
        int(request.stride), hasTangent ? request.source + request.tangentOffset : nullptr);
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

uint32_t GetSpriteBatchVertexSize(bool withNormal, bool withTangent)
{
    // Position, colour and texture coordinate; the tangent comes only with the normal.
    return 24 + (withNormal ? 12 + (withTangent ? 16 : 0) : 0);
}

void TransformSpriteVerticesForBatch(void* destination, const Matrix4x4f& matrix, size_t sourceBytes,
                                     const void* source, ColorRGBA32 color, bool withNormal, bool withTangent)
{
    // Whole source vertices only: the kernels would read a partial last one.
    const size_t bytes = sourceBytes - sourceBytes % kSpriteSourceVertexBytes;
    if (bytes == 0)
        return;
    uint32_t packed;
    std::memcpy(&packed, &color, sizeof(packed));
    const uint8_t* begin = static_cast<const uint8_t*>(source);
    const uint8_t* end = begin + bytes;
    if (withNormal && withTangent)
        TransformSpriteVerticesWithNormalTangent(begin, end, matrix.GetPtr(), destination, packed);
    else if (withNormal)
        TransformSpriteVerticesWithNormal(begin, end, matrix.GetPtr(), destination, packed);
    else
        TransformSpriteVertices(begin, end, matrix.GetPtr(), destination, packed);
}
