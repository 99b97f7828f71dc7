#include "Runtime/GfxDevice/BatchRendering.h"
#include <vector>
#include "Runtime/GfxDevice/ChannelAssigns.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceStats.h"
#include "Runtime/GfxDevice/VertexDataView.h"

namespace
{
const uint32_t kMaxMeshVertices = 300;
const uint32_t kMaxVertexChannelProducts = 900;
const uint32_t kMaxBatchIndices = 32000;
const uint32_t kMaxBatchVertices = 65536; // exclusive: indices are 16-bit
const uint32_t kMaxCombinedIndices = 0xC000;
const uint32_t kExtraChannelBits = 0x7C; // colour and the four texture coordinates

// Every bit between the lowest and the highest set one among colour and texture coordinates,
// so meshes agree on the packed layout of those channels.
uint32_t WidenChannelMask(uint32_t mask)
{
    const uint32_t extra = mask & kExtraChannelBits;
    if (extra == 0)
        return mask;
    const int low = __builtin_ctz(extra);
    const int high = 31 - __builtin_clz(extra);
    for (int bit = low; bit <= high; ++bit)
        mask |= 1u << bit;
    return mask;
}

uint32_t PresentChannels(const BatchMesh& mesh, uint32_t mask)
{
    return GetAvailableChannels(mesh.GetVertexData().layout) & mask;
}

bool SameExtraFormats(const BatchMesh& a, const BatchMesh& b, uint32_t mask)
{
    const VertexChannelsLayout& first = a.GetVertexData().layout;
    const VertexChannelsLayout& other = b.GetVertexData().layout;
    for (int channel = kShaderChannelColor; channel <= kShaderChannelTexCoord3; ++channel)
    {
        if ((mask & (1u << channel)) == 0)
            continue;
        if (first.channels[channel].format != other.channels[channel].format ||
            first.channels[channel].dimension != other.channels[channel].dimension)
            return false;
    }
    return true;
}

// The node's submesh, clamped to the mesh's last one; -1 when the mesh has none.
int ClampSubMesh(const BatchRenderNode& node)
{
    const int count = node.mesh->GetSubMeshCount();
    if (count <= 0)
        return -1;
    return node.subMeshIndex < 0 ? 0 : (node.subMeshIndex < count ? node.subMeshIndex : count - 1);
}

uint32_t IndicesOf(const BatchSubMesh& subMesh, bool joined)
{
    if (subMesh.topology != kPrimitiveTriangleStrip)
        return subMesh.indexCount;
    // A strip needs room to stay even, and a joined one two more to reach the previous.
    return subMesh.indexCount + (joined ? 3 : 1);
}

struct NodeMesh
{
    int subMeshIndex = -1;
    BatchSubMesh subMesh;
    BatchMeshBuffers buffers;
};

// The node's submesh and buffers; false when the node draws nothing.
bool Prepare(const BatchRenderNode& node, uint32_t mask, NodeMesh& out)
{
    if (node.mesh == nullptr)
        return false;
    out.subMeshIndex = ClampSubMesh(node);
    if (out.subMeshIndex < 0)
        return false;
    if (!node.mesh->GetMeshBuffers(out.buffers, mask, node.additionalStreams))
        return false;
    out.subMesh = node.mesh->GetSubMesh(out.subMeshIndex);
    return true;
}

void DrawAlone(GfxDevice& device, const BatchRenderNode& node, NodeMesh& mesh, const ChannelAssigns& channels,
               BatchNodeDrawer& drawer)
{
    if (node.properties != nullptr)
        device.SetShaderProperties(*node.properties);
    BatchRenderNode clamped = node;
    clamped.subMeshIndex = mesh.subMeshIndex;
    drawer.DrawNode(clamped, mesh.buffers, channels);
    device.ReleaseSharedMeshData(mesh.buffers.sharedData);
}

// Nodes i.. of one combined mesh from its shared buffers; the index after the group.
int DrawCombinedGroup(GfxDevice& device, const BatchRenderNode* nodes, int count, int i, NodeMesh& first,
                      uint32_t mask, const ChannelAssigns& channels)
{
    const BatchRenderNode& head = nodes[i];
    const uint32_t present = PresentChannels(*head.mesh, mask);
    std::vector<NodeMesh> group(1, first);
    uint32_t total = first.subMesh.indexCount;
    int next = i + 1;
    for (; next < count; ++next)
    {
        const BatchRenderNode& node = nodes[next];
        NodeMesh mesh;
        if (node.sharedMesh != head.sharedMesh || !Prepare(node, mask, mesh))
            break;
        const uint32_t added = IndicesOf(mesh.subMesh, true);
        const bool joins = mesh.subMesh.topology == first.subMesh.topology &&
                           mesh.buffers.streamCount == first.buffers.streamCount &&
                           mesh.buffers.streams[0].buffer == first.buffers.streams[0].buffer &&
                           PresentChannels(*node.mesh, mask) == present && total + added <= kMaxCombinedIndices;
        if (!joins)
        {
            device.ReleaseSharedMeshData(mesh.buffers.sharedData);
            break;
        }
        total += added;
        group.push_back(mesh);
    }

    device.SetWorldMatrixAndType(head.worldMatrix, NoScale);
    const int substitution = device.IsShaderActive(kShaderHull) || device.IsShaderActive(kShaderDomain) ? 1 : 0;
    std::vector<DrawBuffersRange> items;
    int primitives = 0;
    int vertices = 0;
    for (size_t k = 0; k < group.size(); ++k)
    {
        const DrawBuffersRange item = nodes[i + int(k)].mesh->GetSubMeshForDrawing(group[k].subMeshIndex, substitution);
        primitives += GetPrimitiveCount(int(item.indexCount), GfxPrimitiveType(item.topology), false);
        vertices += int(item.vertexCount);
        items.push_back(item);
    }
    device.DrawBuffers(first.buffers.indexBuffer, first.buffers.streams, first.buffers.streamCount, items.data(),
                       int(items.size()), first.buffers.declaration, channels);
    device.AddDrawCallStats(primitives, vertices, int(items.size()));
    for (NodeMesh& mesh : group)
        device.ReleaseSharedMeshData(mesh.buffers.sharedData);
    return next;
}

// The batch's vertex layout: the channels of the set, packed in channel order with the first
// mesh's formats; returns the stride.
uint32_t BuildBatchLayout(const BatchMesh& mesh, uint32_t channelSet, VertexChannelsLayout& layout)
{
    const VertexChannelsLayout& source = mesh.GetVertexData().layout;
    uint32_t stride = 0;
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelSet & (1u << channel)) == 0)
            continue;
        ChannelInfo& info = layout.channels[channel];
        info = source.channels[channel];
        info.stream = 0;
        info.offset = uint8_t(stride);
        stride += uint32_t(GetChannelByteSize(info));
    }
    return stride;
}

// Tries to merge nodes i.. into one dynamic batch; the index after the merged nodes, or i when
// the node is drawn on its own.
int DrawDynamicBatch(GfxDevice& device, const BatchRenderNode* nodes, int count, int i, NodeMesh& first,
                     uint32_t mask, const ChannelAssigns& channels, BatchNodeDrawer& drawer)
{
    const BatchRenderNode& head = nodes[i];
    const GfxPrimitiveType topology = first.subMesh.topology;
    if (!CanDynamicBatchMesh(*head.mesh, mask, first.subMesh.vertexCount) ||
        IndicesOf(first.subMesh, false) >= kMaxBatchIndices || (head.flags & kBatchNodeNeverBatch) != 0 ||
        topology == kPrimitiveLineStrip || head.additionalStreams != nullptr)
        return i;

    const uint32_t present = PresentChannels(*head.mesh, mask);
    std::vector<NodeMesh> run(1, first);
    uint32_t totalVertices = first.subMesh.vertexCount;
    uint32_t totalIndices = IndicesOf(first.subMesh, false);
    int next = i + 1;
    for (; next < count; ++next)
    {
        const BatchRenderNode& node = nodes[next];
        if ((node.flags & kBatchNodeNeverBatch) != 0 || node.sharedMesh != nullptr || node.mesh == nullptr ||
            node.additionalStreams != nullptr)
            break;
        const int subMeshIndex = ClampSubMesh(node);
        if (subMeshIndex < 0)
            break;
        const BatchSubMesh subMesh = node.mesh->GetSubMesh(subMeshIndex);
        if (subMesh.topology != topology || !CanDynamicBatchMesh(*node.mesh, mask, subMesh.vertexCount) ||
            totalVertices + subMesh.vertexCount >= kMaxBatchVertices ||
            totalIndices + IndicesOf(subMesh, true) > kMaxBatchIndices)
            break;
        NodeMesh mesh;
        if (!Prepare(node, mask, mesh))
            break;
        if (!SameExtraFormats(*head.mesh, *node.mesh, mask) || PresentChannels(*node.mesh, mask) != present)
        {
            device.ReleaseSharedMeshData(mesh.buffers.sharedData);
            break;
        }
        totalVertices += subMesh.vertexCount;
        totalIndices += IndicesOf(subMesh, true);
        run.push_back(mesh);
    }
    if (run.size() < 2)
        return i;

    const uint32_t channelSet = present | (1u << kShaderChannelVertex);
    VertexChannelsLayout layout;
    const uint32_t stride = BuildBatchLayout(*head.mesh, channelSet, layout);
    VertexDeclaration* declaration = device.GetVertexDeclaration(layout);
    device.BeginDynamicBatching(channels, channelSet, stride, declaration, totalVertices, totalIndices, topology);
    std::vector<size_t> refused;
    int batched = 0;
    for (size_t k = 0; k < run.size(); ++k)
    {
        const BatchRenderNode& node = nodes[i + int(k)];
        const BatchSubMesh& subMesh = run[k].subMesh;
        const uint16_t* indices = node.mesh->GetIndices();
        const uint32_t flags = (node.flags & kBatchNodeVertexTransformFlag) != 0 ? 0x10 : 0;
        const int result = indices == nullptr
                               ? batched
                               : device.DynamicBatchMesh(node.worldMatrix, node.mesh->GetVertexData(),
                                                         subMesh.firstVertex, subMesh.vertexCount,
                                                         indices + subMesh.firstIndex, subMesh.indexCount, flags);
        // A mesh the batch did not take (no chunk, or a layout it cannot copy) is still drawn.
        if (result == batched)
        {
            refused.push_back(k);
            continue;
        }
        batched = result;
        device.ReleaseSharedMeshData(run[k].buffers.sharedData);
    }
    device.EndDynamicBatching(NoScale);
    for (size_t k : refused)
        DrawAlone(device, nodes[i + int(k)], run[k], channels, drawer);
    return next;
}
} // namespace

bool CanDynamicBatchMesh(const BatchMesh& mesh, uint32_t channelMask, uint32_t vertexCount)
{
    if (!mesh.HasVertexData() || vertexCount > kMaxMeshVertices)
        return false;
    return vertexCount * uint32_t(__builtin_popcount(channelMask)) <= kMaxVertexChannelProducts;
}

void DynamicBatchMeshRenderers(GfxDevice& device, const BatchRenderNode* nodes, int count,
                               const ChannelAssigns& channels, bool dynamicBatching, BatchNodeDrawer& drawer)
{
    if (nodes == nullptr || count <= 0)
        return;
    if (nodes[0].properties != nullptr)
        device.SetShaderProperties(*nodes[0].properties);
    const uint32_t mask = WidenChannelMask(channels.GetSourceMap());
    int i = 0;
    while (i < count)
    {
        const BatchRenderNode& node = nodes[i];
        NodeMesh first;
        if (!Prepare(node, mask, first))
        {
            ++i;
            continue;
        }
        if (node.sharedMesh != nullptr)
        {
            i = DrawCombinedGroup(device, nodes, count, i, first, mask, channels);
            continue;
        }
        if (dynamicBatching)
        {
            const int next = DrawDynamicBatch(device, nodes, count, i, first, mask, channels, drawer);
            if (next != i)
            {
                i = next;
                continue;
            }
        }
        DrawAlone(device, node, first, channels, drawer);
        ++i;
    }
}
