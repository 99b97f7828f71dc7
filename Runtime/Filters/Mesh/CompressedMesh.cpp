#include "Runtime/Filters/Mesh/CompressedMesh.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Filters/Mesh/Mesh.h"

namespace
{
const MeshCompressionSettings kSettings[4] = {
    {-1, -1, -1, -1},
    {20, 8, 16, 8},
    {16, 8, 10, 6},
    {10, 6, 8, 4},
};

// Larger stored counts are refused before anything is allocated for them.
constexpr uint32_t kMaxCompressedIndices = 1u << 24;

int UVSetDimension(uint32_t uvInfo, int set)
{
    const uint32_t bits = (uvInfo >> (4 * set)) & 0xF;
    return (bits & 4) != 0 ? int(bits & 3) + 1 : 0;
}

// The walk of the decompression over the weights: how many vertices they fill and how many
// bone indices they use; false when a weight is above 31.
bool WalkWeights(const dynamic_array<uint32_t>& weights, uint32_t& vertices, uint32_t& boneIndices)
{
    vertices = 0;
    boneIndices = 0;
    uint32_t total = 0;
    int slot = 0;
    for (uint32_t weight : weights)
    {
        if (weight > 31)
            return false;
        total += weight;
        ++boneIndices;
        ++slot;
        if (total >= 31 || slot == 3)
        {
            if (total < 31)
                ++boneIndices;
            ++vertices;
            total = 0;
            slot = 0;
        }
    }
    if (slot != 0)
        ++vertices;
    return true;
}
} // namespace

MeshCompressionSettings GetMeshCompressionSettings(int level)
{
    return level >= 0 && level < 4 ? kSettings[level] : kSettings[0];
}

bool CompressedMesh::IsConsistent(const CompressedMesh& c)
{
    const PackedBitVector* all[] = {&c.m_Vertices, &c.m_UV, &c.m_Normals, &c.m_Tangents, &c.m_Weights,
                                    &c.m_NormalSigns, &c.m_TangentSigns, &c.m_FloatColors, &c.m_BoneIndices,
                                    &c.m_Triangles};
    for (const PackedBitVector* vector : all)
        if (!vector->HasDataForItems())
            return false;
    if (c.m_Vertices.m_NumItems % 3 != 0)
        return false;
    const uint64_t n = c.m_Vertices.m_NumItems / 3;
    if (n > kMeshMaxVertexCount)
        return false;
    if (c.m_Normals.m_NumItems != 0 && (c.m_Normals.m_NumItems != 2 * n || c.m_NormalSigns.m_NumItems != n))
        return false;
    if (c.m_Tangents.m_NumItems != 0 &&
        (c.m_Tangents.m_NumItems != 2 * n || c.m_TangentSigns.m_NumItems != c.m_Tangents.m_NumItems))
        return false;
    if (c.m_FloatColors.m_NumItems != 0 && c.m_FloatColors.m_NumItems != 4 * n)
        return false;
    if (c.m_UVInfo != 0)
    {
        uint64_t expected = 0;
        for (int set = 0; set < 4; ++set)
            expected += uint64_t(UVSetDimension(c.m_UVInfo, set)) * n;
        if (c.m_UV.m_NumItems != expected)
            return false;
    }
    else if (c.m_UV.m_NumItems != 0 && c.m_UV.m_NumItems != 2 * n && c.m_UV.m_NumItems != 4 * n)
        return false;
    // At most four bone indices a vertex; more would only be allocated, never read.
    if (c.m_Triangles.m_NumItems > kMaxCompressedIndices || c.m_BoneIndices.m_NumItems > 4 * n)
        return false;
    if (c.m_Weights.m_NumItems != 0)
    {
        if (c.m_Weights.m_NumItems > 4 * n)
            return false;
        dynamic_array<uint32_t> weights(kMemTempAlloc);
        weights.resize_uninitialized(c.m_Weights.m_NumItems);
        PackedBitVector::UnpackInts(c.m_Weights, weights.data());
        uint32_t vertices = 0, boneIndices = 0;
        if (!WalkWeights(weights, vertices, boneIndices) || vertices != n ||
            boneIndices > c.m_BoneIndices.m_NumItems)
            return false;
    }
    return true;
}

void CompressedMesh::Compress(CompressedMesh& c, Mesh& mesh, const MeshCompressionSettings& settings)
{
    // Without vertex bytes (dropped after upload) only the indices and skin are left to keep.
    const uint32_t n = mesh.HasVertexData() ? mesh.GetVertexCount() : 0;
    const VertexData& vertices = mesh.GetVertexData();
    dynamic_array<float> temp(kMemTempAlloc);

    if (vertices.HasChannel(kShaderChannelVertex) && n != 0)
    {
        temp.resize_uninitialized(size_t(n) * 3);
        mesh.GetVertices(reinterpret_cast<Vector3f*>(temp.data()));
        PackedBitVector::PackFloats(c.m_Vertices, temp.data(), 3, 12, n, settings.positionBits, false);
    }

    const dynamic_array<uint8_t>& bytes = mesh.GetIndexBuffer();
    PackedBitVector::PackInts(c.m_Triangles, reinterpret_cast<const uint16_t*>(bytes.data()),
                              uint32_t(bytes.size() / 2));

    c.m_UVInfo = 0;
    dynamic_array<float> uv(kMemTempAlloc);
    for (int set = 0; set < 4; ++set)
    {
        const int channel = kShaderChannelTexCoord0 + set;
        if (!vertices.HasChannel(channel) || n == 0)
            continue;
        const int dimension = std::clamp<int>(vertices.GetChannel(channel).dimension, 1, 4);
        c.m_UVInfo |= uint32_t(4 | (dimension - 1)) << (4 * set);
        const size_t start = uv.size();
        uv.resize_uninitialized(start + size_t(n) * dimension);
        mesh.GetUv(set, uv.data() + start, dimension);
    }
    PackedBitVector::PackFloats(c.m_UV, uv.data(), 1, 4, uint32_t(uv.size()), settings.uvBits, true);

    auto packDirections = [&](int channel, int dimension, PackedFloatVector& xy, PackedIntVector& signs) {
        const VertexChannelPointer p = mesh.GetChannelPointerChecked(channel, kChannelFormatFloat, dimension);
        if (p.pointer == nullptr)
            return;
        dynamic_array<float> planar(kMemTempAlloc);
        dynamic_array<uint32_t> signBits(kMemTempAlloc);
        for (uint32_t i = 0; i < n; ++i)
        {
            const float* v = reinterpret_cast<const float*>(p.pointer + size_t(i) * p.stride);
            planar.push_back(v[0]);
            planar.push_back(v[1]);
            signBits.push_back(v[2] > 0.0f ? 1u : 0u);
            if (dimension == 4)
                signBits.push_back(v[3] > 0.0f ? 1u : 0u);
        }
        PackedBitVector::PackFloats(xy, planar.data(), 2, 8, n, settings.normalBits, false);
        PackedBitVector::PackInts(signs, signBits.data(), uint32_t(signBits.size()));
    };
    packDirections(kShaderChannelNormal, 3, c.m_Normals, c.m_NormalSigns);
    packDirections(kShaderChannelTangent, 4, c.m_Tangents, c.m_TangentSigns);

    if (vertices.HasChannel(kShaderChannelColor) && n != 0)
    {
        temp.resize_uninitialized(size_t(n) * 4);
        mesh.GetColors(reinterpret_cast<ColorRGBAf*>(temp.data()));
        PackedBitVector::PackFloats(c.m_FloatColors, temp.data(), 1, 4, n * 4, settings.colorBits, false);
    }

    const dynamic_array<BoneInfluence>& skin = mesh.GetSkin();
    if (!skin.empty() && skin.size() == n)
    {
        dynamic_array<uint32_t> weights(kMemTempAlloc);
        dynamic_array<uint32_t> bones(kMemTempAlloc);
        for (const BoneInfluence& influence : skin)
        {
            int last = 0;
            for (int k = 0; k < 4; ++k)
                if (influence.weight[k] != 0.0f)
                    last = k;
            uint32_t total = 0;
            size_t lastStored = weights.size();
            for (int k = 0; k < 3 && k <= last && total <= 30; ++k)
            {
                // A NaN weight counts as 0.
                const float weight = influence.weight[k] >= 0.0f ? std::min(influence.weight[k], 1.0f) : 0.0f;
                const uint32_t stored = uint32_t(weight * 31.0f);
                lastStored = weights.size();
                weights.push_back(stored);
                bones.push_back(uint32_t(influence.boneIndex[k]));
                total += stored;
            }
            if (last == 3 && total <= 30)
                bones.push_back(uint32_t(influence.boneIndex[3]));
            else if (last <= 2 && total <= 30)
                weights[lastStored] += 31 - total;
        }
        PackedBitVector::PackInts(c.m_Weights, weights.data(), uint32_t(weights.size()));
        PackedBitVector::PackInts(c.m_BoneIndices, bones.data(), uint32_t(bones.size()));
    }
}

bool CompressedMesh::Decompress(const CompressedMesh& c, Mesh& mesh)
{
    if (!IsConsistent(c))
    {
        ErrorStringObject("Corrupt compressed mesh", &mesh);
        return false;
    }
    const uint32_t n = c.m_Vertices.m_NumItems / 3;
    mesh.DetachSharedData();
    SharedMeshData& shared = mesh.GetSharedData();

    shared.m_IndexBuffer.clear();
    shared.m_IndexBuffer.resize_uninitialized(size_t(c.m_Triangles.m_NumItems) * 2);
    PackedBitVector::UnpackInts(c.m_Triangles, reinterpret_cast<uint16_t*>(shared.m_IndexBuffer.data()));

    VertexChannelFormat16 formats[kShaderChannelCount];
    std::copy(kDefaultChannelFormats, kDefaultChannelFormats + kShaderChannelCount, formats);
    uint32_t channels = 0;
    if (c.m_Vertices.m_NumItems != 0)
        channels |= 1u << kShaderChannelVertex;
    if (c.m_Normals.m_NumItems != 0)
        channels |= 1u << kShaderChannelNormal;
    int uvDimensions[4] = {0, 0, 0, 0};
    if (c.m_UVInfo != 0)
        for (int set = 0; set < 4; ++set)
            uvDimensions[set] = UVSetDimension(c.m_UVInfo, set);
    else if (c.m_UV.m_NumItems != 0)
    {
        uvDimensions[0] = 2;
        if (c.m_UV.m_NumItems == 4 * n)
            uvDimensions[1] = 2;
    }
    for (int set = 0; set < 4; ++set)
    {
        if (uvDimensions[set] == 0)
            continue;
        channels |= 1u << (kShaderChannelTexCoord0 + set);
        formats[kShaderChannelTexCoord0 + set] = MakeChannelFormat(kChannelFormatFloat, uvDimensions[set]);
    }
    if (c.m_Tangents.m_NumItems != 0)
        channels |= 1u << kShaderChannelTangent;
    bool colorBytes = true;
    if (c.m_FloatColors.m_NumItems != 0)
    {
        channels |= 1u << kShaderChannelColor;
        const PackedBitVector& colors = c.m_FloatColors;
        if (colors.m_Start < 0.0f || colors.m_Start + colors.m_Range > 1.0f)
        {
            colorBytes = false;
            formats[kShaderChannelColor] = MakeChannelFormat(kChannelFormatFloat, 4);
        }
    }
    {
        VertexData empty;
        mesh.GetVertexData().Swap(empty);
    }
    mesh.ResizeVerticesDefault(n, channels, channels, formats);
    mesh.m_ColorInDeviceOrder = false;
    VertexData& vertices = mesh.GetVertexData();

    if (VertexChannelPointer p = vertices.GetChannelPointer(kShaderChannelVertex); p.pointer != nullptr)
        PackedBitVector::UnpackFloats(c.m_Vertices, reinterpret_cast<float*>(p.pointer), 3, p.stride, 0, int32_t(n));
    uint32_t uvStart = 0;
    for (int set = 0; set < 4; ++set)
    {
        if (uvDimensions[set] == 0)
            continue;
        const VertexChannelPointer p = vertices.GetChannelPointer(kShaderChannelTexCoord0 + set);
        if (p.pointer != nullptr)
            PackedBitVector::UnpackFloats(c.m_UV, reinterpret_cast<float*>(p.pointer), uvDimensions[set], p.stride,
                                          uvStart, int32_t(n));
        uvStart += uint32_t(uvDimensions[set]) * n;
    }

    auto unpackDirections = [&](int channel, const PackedFloatVector& xy, const PackedIntVector& signs,
                                int signsPerVertex) {
        const VertexChannelPointer p = vertices.GetChannelPointer(channel);
        if (p.pointer == nullptr || xy.m_NumItems == 0)
            return;
        dynamic_array<float> planar(kMemTempAlloc);
        planar.resize_uninitialized(size_t(n) * 2);
        PackedBitVector::UnpackFloats(xy, planar.data(), 2, 8, 0, int32_t(n));
        dynamic_array<uint32_t> signBits(kMemTempAlloc);
        signBits.resize_uninitialized(size_t(n) * signsPerVertex);
        PackedBitVector::UnpackInts(signs, signBits.data());
        for (uint32_t i = 0; i < n; ++i)
        {
            float x = planar[2 * i], y = planar[2 * i + 1];
            const float zz = 1.0f - x * x - y * y;
            float z = 0.0f;
            if (zz < 0.0f)
            {
                const float length = std::sqrt(x * x + y * y);
                x /= length;
                y /= length;
            }
            else
                z = std::sqrt(zz);
            if (signBits[size_t(i) * signsPerVertex] == 0)
                z = -z;
            float* out = reinterpret_cast<float*>(p.pointer + size_t(i) * p.stride);
            out[0] = x;
            out[1] = y;
            out[2] = z;
            if (signsPerVertex == 2)
                out[3] = signBits[size_t(i) * 2 + 1] == 1 ? 1.0f : -1.0f;
        }
    };
    unpackDirections(kShaderChannelNormal, c.m_Normals, c.m_NormalSigns, 1);
    unpackDirections(kShaderChannelTangent, c.m_Tangents, c.m_TangentSigns, 2);

    if (c.m_FloatColors.m_NumItems != 0)
    {
        dynamic_array<float> colors(kMemTempAlloc);
        colors.resize_uninitialized(size_t(n) * 4);
        PackedBitVector::UnpackFloats(c.m_FloatColors, colors.data(), 1, 4, 0, int32_t(n * 4));
        const VertexChannelPointer p = vertices.GetChannelPointer(kShaderChannelColor);
        for (uint32_t i = 0; i < n && p.pointer != nullptr; ++i)
        {
            uint8_t* out = p.pointer + size_t(i) * p.stride;
            for (int k = 0; k < 4; ++k)
            {
                const float value = colors[size_t(i) * 4 + k];
                if (colorBytes)
                    out[k] = value > 1.0f ? 255 : uint8_t(std::max(0.0f, value) * 255.0f + 0.5f);
                else
                    std::memcpy(out + k * 4, &value, 4);
            }
        }
        if (colorBytes)
            mesh.ApplyDeviceColorOrder();
    }

    if (c.m_Weights.m_NumItems != 0)
    {
        dynamic_array<uint32_t> weights(kMemTempAlloc);
        dynamic_array<uint32_t> bones(kMemTempAlloc);
        weights.resize_uninitialized(c.m_Weights.m_NumItems);
        bones.resize_uninitialized(c.m_BoneIndices.m_NumItems);
        PackedBitVector::UnpackInts(c.m_Weights, weights.data());
        PackedBitVector::UnpackInts(c.m_BoneIndices, bones.data());
        dynamic_array<BoneInfluence>& skin = shared.m_Skin;
        skin.clear();
        skin.resize(n);
        uint32_t vertex = 0, bone = 0, total = 0;
        int slot = 0;
        for (uint32_t w = 0; w < weights.size() && vertex < n; ++w)
        {
            BoneInfluence& influence = skin[vertex];
            influence.weight[slot] = float(weights[w]) / 31.0f;
            influence.boneIndex[slot] = bone < bones.size() ? int32_t(bones[bone]) : 0;
            ++bone;
            total += weights[w];
            ++slot;
            if (total >= 31 || slot == 3)
            {
                if (total < 31)
                {
                    influence.weight[3] = float(31 - total) / 31.0f;
                    influence.boneIndex[3] = bone < bones.size() ? int32_t(bones[bone]) : 0;
                    ++bone;
                }
                for (int k = slot; k < 4 && total >= 31; ++k)
                {
                    influence.weight[k] = 0.0f;
                    influence.boneIndex[k] = 0;
                }
                ++vertex;
                total = 0;
                slot = 0;
            }
        }
    }
    mesh.SetChannelsDirty(channels, true);
    return true;
}
