#include "Runtime/Animation/Controller/BlendTreeEvaluation.h"
#include <cmath>
#include <cstring>
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/EvaluationScratch.h"
#include "Runtime/Animation/Controller/TransitionEvaluation.h"

namespace strovan
{
namespace animation
{
namespace
{
constexpr float kPi = 3.14159265f;
constexpr uint32_t kStackLeaves = 16;
constexpr uint32_t kStackNodes = 32;

bool ReadBoolParameter(const ValueArrayConstant* valueSet, const ValueArray& values, uint32_t id, bool fallback)
{
    const int32_t k = FindValueIndex(valueSet, id);
    if (k < 0)
        return fallback;
    const ValueConstant& value = valueSet->m_ValueArray[k];
    if ((value.m_Type != kBoolType && value.m_Type != kTriggerType) || value.m_Index >= values.m_BoolValues.count)
        return fallback;
    return values.m_BoolValues[value.m_Index];
}

float Clamp(float v, float lo, float hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

bool SameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof(float)) == 0;
}

constexpr uint32_t kNoFloat = 0xFFFFFFFFu;

// Where the float parameter with the ID is in the float values; kNoFloat for none.
uint32_t FloatIndexOf(const ValueArrayConstant* valueSet, uint32_t id)
{
    const int32_t k = FindValueIndex(valueSet, id);
    if (k < 0 || valueSet->m_ValueArray[k].m_Type != kFloatType)
        return kNoFloat;
    return valueSet->m_ValueArray[k].m_Index;
}

float FloatAt(const ValueArray& values, uint32_t index, float fallback)
{
    return index < values.m_FloatValues.count ? values.m_FloatValues[index] : fallback;
}

// A parameter a tree reads (0 for none), noted in the input's source. A source that ran
// out of room counts one past it.
float ReadTreeParameter(const BlendInput& input, uint32_t id)
{
    const uint32_t index = FloatIndexOf(input.valueSet, id);
    const float value = FloatAt(*input.values, index, 0.0f);
    if (LeafListSource* source = input.source)
    {
        const uint32_t n = source->parameterCount;
        if (n < LeafListSource::kParameters && (index == kNoFloat || index < LeafListSource::kNotAParameter))
        {
            source->parameterIndices[n] = index == kNoFloat ? LeafListSource::kNotAParameter : uint16_t(index);
            source->parameters[n] = value;
            ++source->parameterCount;
        }
        else
            source->parameterCount = LeafListSource::kParameters + 1;
    }
    return value;
}

bool NoWeights(float* weights, uint32_t n)
{
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = 0.0f;
    return false;
}

// The freeform tables hold one entry per child (magnitudes, neighbour lists) and per pair of
// children; a node whose tables do not fit its children weighs none of them.
bool FreeformTablesFit(const Blend2dDataConstant& data, float* weights)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    const uint64_t pairs = uint64_t(n) * n;
    if (data.m_ChildMagnitudeArray.count == n && data.m_ChildNeighborListArray.count == n &&
        data.m_ChildPairVectorArray.count == pairs && data.m_ChildPairAvgMagInvArray.count == pairs)
        return true;
    return NoWeights(weights, n);
}

float ClipLength(const ControllerClipSet* clips, uint32_t entry)
{
    if (clips == nullptr || entry >= clips->clipCount || clips->clips[entry].clip == nullptr)
        return 0.0f;
    return clips->clips[entry].clip->m_StopTime - clips->clips[entry].clip->m_StartTime;
}

void NoteLength(LeafListSource& source, uint32_t leaf, float length)
{
    const uint32_t n = source.lengthCount;
    if (n < LeafListSource::kLengths && leaf <= 255)
    {
        source.lengthLeaves[n] = uint8_t(leaf);
        source.lengths[n] = length;
        ++source.lengthCount;
    }
    else
        source.lengthCount = LeafListSource::kLengths + 1;
}

// Whether the source's fill read what these inputs give: filling again would write the same.
bool FilledFrom(const LeafListSource& source, const StateConstant& state, const BlendInput& input,
                const ControllerClipSet* clips, float cycle, bool mirror, uint32_t leafIndexOffset)
{
    if (source.state != &state || source.valueSet != input.valueSet || !SameBits(source.cycle, cycle) ||
        source.mirror != mirror)
        return false;
    for (uint32_t i = 0; i < source.parameterCount; ++i)
    {
        const uint16_t index = source.parameterIndices[i];
        const float value = index == LeafListSource::kNotAParameter ? 0.0f : FloatAt(*input.values, index, 0.0f);
        if (!SameBits(value, source.parameters[i]))
            return false;
    }
    for (uint32_t i = 0; i < source.lengthCount; ++i)
        if (!SameBits(ClipLength(clips, leafIndexOffset + source.lengthLeaves[i]), source.lengths[i]))
            return false;
    return true;
}
} // namespace

float ReadFloatParameter(const ValueArrayConstant* valueSet, const ValueArray& values, uint32_t id, float fallback)
{
    return FloatAt(values, FloatIndexOf(valueSet, id), fallback);
}

void Blend1D(const Blend1dDataConstant& data, float* weights, float x)
{
    const uint32_t n = data.m_ChildThresholdArray.count;
    if (n == 0)
        return;
    const float* t = data.m_ChildThresholdArray.begin();
    x = Clamp(x, t[0], t[n - 1]);
    for (uint32_t i = 0; i < n; ++i)
    {
        if (t[i] > x)
        {
            if (i == 0)
                weights[i] = 1.0f;
            else if (t[i - 1] > x)
                weights[i] = 0.0f;
            else
                weights[i] = (x - t[i - 1]) / (t[i] - t[i - 1]);
        }
        else
        {
            if (i == n - 1)
                weights[i] = 1.0f;
            else if (t[i + 1] < x)
                weights[i] = 0.0f;
            else if (t[i] == t[i + 1])
                weights[i] = 1.0f; // a zero-length segment: the first of the equal children takes it
            else
                weights[i] = (x - t[i + 1]) / (t[i] - t[i + 1]);
        }
    }
    // Equal thresholds at x would both claim the point: only the first keeps it.
    for (uint32_t i = 1; i < n; ++i)
        if (t[i] == t[i - 1] && weights[i - 1] > 0.0f && weights[i] > 0.0f && t[i] == x)
            weights[i] = 0.0f;
}

void Blend2DSimpleDirectional(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = 0.0f;
    if (n == 0)
        return;
    if (n == 1)
    {
        weights[0] = 1.0f;
        return;
    }
    const Vector2f* p = data.m_ChildPositionArray.begin();
    const float share = 1.0f / float(n);
    if (x == 0.0f && y == 0.0f)
    {
        for (uint32_t i = 0; i < n; ++i)
            if (p[i].x == 0.0f && p[i].y == 0.0f)
            {
                weights[i] = 1.0f;
                return;
            }
        for (uint32_t i = 0; i < n; ++i)
            weights[i] = share;
        return;
    }
    int32_t centre = -1, a = -1, b = -1;
    float bestA = -100000.0f, bestB = -100000.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        if (p[i].x == 0.0f && p[i].y == 0.0f)
        {
            if (centre >= 0)
                return;
            centre = int32_t(i);
            continue;
        }
        const float inverse = 1.0f / std::sqrt(p[i].x * p[i].x + p[i].y * p[i].y);
        const float ux = p[i].x * inverse, uy = p[i].y * inverse;
        const float cross = ux * y - uy * x;
        const float dot = ux * x + uy * y;
        if (cross > 0.0f)
        {
            if (dot > bestA)
            {
                bestA = dot;
                a = int32_t(i);
            }
        }
        else if (dot > bestB)
        {
            bestB = dot;
            b = int32_t(i);
        }
    }
    if (a < 0 || b < 0)
    {
        if (centre >= 0)
            weights[centre] = 1.0f;
        else
            for (uint32_t i = 0; i < n; ++i)
                weights[i] = share;
        return;
    }
    const Vector2f pa = p[a], pb = p[b];
    const float det = pa.x * pb.y - pa.y * pb.x;
    float wa = (pb.y * x - pb.x * y) / det;
    float wb = (pa.x * y - pa.y * x) / det;
    float c = 1.0f - wa - wb;
    if (c < 0.0f)
    {
        const float sum = wa + wb;
        wa /= sum;
        wb /= sum;
        c = 0.0f;
    }
    else if (c > 1.0f)
    {
        wa = wb = 0.0f;
        c = 1.0f;
    }
    weights[a] = wa;
    weights[b] = wb;
    if (centre >= 0)
        weights[centre] = c;
    else
        for (uint32_t i = 0; i < n; ++i)
            weights[i] += c * share;
}

bool Blend2DFreeformDirectional(const Blend2dDataConstant& data, float* weights, float* childVectors, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (!FreeformTablesFit(data, weights))
        return false;
    if (n == 0)
        return true;
    const Vector2f* P = data.m_ChildPositionArray.begin();
    const float length = std::sqrt(x * x + y * y);
    const bool pZero = x == 0.0f && y == 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float rho = length - data.m_ChildMagnitudeArray[i];
        float alpha = 0.0f;
        const float childLength = std::sqrt(P[i].x * P[i].x + P[i].y * P[i].y);
        if (!pZero && childLength > 0.0f)
        {
            alpha = std::acos(Clamp((P[i].x * x + P[i].y * y) / (childLength * length), -1.0f, 1.0f));
            if (P[i].x * y - P[i].y * x < 0.0f)
                alpha = -alpha;
        }
        childVectors[2 * i] = alpha;
        childVectors[2 * i + 1] = rho;
    }
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float alphaI = childVectors[2 * i], rhoI = childVectors[2 * i + 1];
        const bool iZero = P[i].x == 0.0f && P[i].y == 0.0f;
        float weight = 1.0f - std::fabs(alphaI) / kPi;
        for (uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            if (j >= n)
                return NoWeights(weights, n);
            const Vector2f v = data.m_ChildPairVectorArray[j * n + i];
            const float g = data.m_ChildPairAvgMagInvArray[j * n + i];
            const bool jZero = P[j].x == 0.0f && P[j].y == 0.0f;
            float a2, s;
            if (iZero)
                a2 = childVectors[2 * j], s = alphaI;
            else if (jZero)
                a2 = alphaI, s = alphaI;
            else if (v.x == 0.0f)
                a2 = 0.0f, s = 0.0f;
            else if (pZero)
                a2 = v.x, s = v.x;
            else
                a2 = v.x, s = alphaI;
            const float denominator = a2 * a2 + v.y * v.y;
            const float h = denominator > 0.0f ? 1.0f - (a2 * s + v.y * g * rhoI) / denominator : 1.0f;
            if (h <= 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = h < weight ? h : weight;
        }
        weights[i] = weight;
        sum += weight;
    }
    for (uint32_t i = 0; i < n; ++i)
        weights[i] = sum > 0.0f ? weights[i] / sum : 1.0f / float(n);
    return true;
}

bool Blend2DFreeformCartesian(const Blend2dDataConstant& data, float* weights, float x, float y)
{
    const uint32_t n = data.m_ChildPositionArray.count;
    if (!FreeformTablesFit(data, weights))
        return false;
    const Vector2f* P = data.m_ChildPositionArray.begin();
    float sum = 0.0f;
    for (uint32_t i = 0; i < n; ++i)
    {
        const float dx = x - P[i].x, dy = y - P[i].y;
        float weight = 1.0f;
        for (uint32_t j : data.m_ChildNeighborListArray[i].m_NeighborArray)
        {
            if (j >= n)
                return NoWeights(weights, n);
            if (j == i)
                continue;
            const Vector2f v = data.m_ChildPairVectorArray[j * n + i];
            const float h = 1.0f - data.m_ChildPairAvgMagInvArray[j * n + i] * (dx * v.x + dy * v.y);
            if (h < 0.0f)
            {
                weight = 0.0f;
                break;
            }
            weight = h < weight ? h : weight;
        }
        weights[i] = weight;
        sum += weight;
    }
    // No child with weight: all stay 0 rather than dividing by zero.
    for (uint32_t i = 0; i < n && sum > 0.0f; ++i)
        weights[i] /= sum;
    return true;
}

bool ComputeChildWeights(const BlendTreeNodeConstant& node, BlendNodeScratch& scratch, float x, float y)
{
    // The weights go one per child into the scratch: data for another count is not this node's.
    const uint32_t children = node.m_ChildIndices.count;
    if (children > scratch.count)
        return false;
    switch (node.m_BlendType)
    {
        case kBlend1D:
            if (!node.m_Blend1dData || node.m_Blend1dData->m_ChildThresholdArray.count != children)
                return false;
            Blend1D(*node.m_Blend1dData, scratch.childWeights, x);
            return true;
        case kBlend2DSimpleDirectional:
            if (!node.m_Blend2dData || node.m_Blend2dData->m_ChildPositionArray.count != children)
                return false;
            Blend2DSimpleDirectional(*node.m_Blend2dData, scratch.childWeights, x, y);
            return true;
        case kBlend2DFreeformDirectional:
            if (!node.m_Blend2dData || node.m_Blend2dData->m_ChildPositionArray.count != children)
                return false;
            return Blend2DFreeformDirectional(*node.m_Blend2dData, scratch.childWeights, scratch.childVectors, x, y);
        case kBlend2DFreeformCartesian:
            if (!node.m_Blend2dData || node.m_Blend2dData->m_ChildPositionArray.count != children)
                return false;
            return Blend2DFreeformCartesian(*node.m_Blend2dData, scratch.childWeights, x, y);
        default: return false;
    }
}

void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendInput& input, BlendLeafBuffer& leaves,
                       BlendNodeScratch& scratch, const ControllerClipSet* clips, uint32_t leafIndexOffset)
{
    leaves.filled = 0;
    leaves.length = 0.0f;
    const uint32_t nodes = tree.m_NodeArray.count < scratch.count ? tree.m_NodeArray.count : scratch.count;
    if (nodes == 0)
    {
        leaves.length = 1.0f;
        return;
    }
    for (uint32_t i = 0; i < nodes; ++i)
        scratch.nodeWeights[i] = 0.0f;
    scratch.nodeWeights[0] = 1.0f;
    float total = 0.0f;
    uint32_t r = 0, o = 0;
    for (uint32_t i = 0; i < nodes; ++i)
    {
        const BlendTreeNodeConstant& node = *tree.m_NodeArray[i];
        const float omega = scratch.nodeWeights[i];
        if (node.m_ClipID != 0xFFFFFFFFu)
        {
            if (omega > 0.0f && o < leaves.count)
            {
                const uint32_t entry = r + leafIndexOffset;
                const float clipLength = ClipLength(clips, entry);
                if (input.source != nullptr)
                    NoteLength(*input.source, r, clipLength);
                BlendLeaf& leaf = leaves.leaves[o++];
                leaf.weight = omega;
                leaf.clipID = node.m_ClipID;
                leaf.timeScale = node.m_Duration != 0.0f ? 1.0f / node.m_Duration : 1.0f;
                leaf.cycleOffset = node.m_CycleOffset;
                leaf.mirror = node.m_Mirror;
                leaves.length += std::fabs(clipLength * node.m_Duration) * omega;
                total += omega;
            }
            ++r;
            continue;
        }
        const uint32_t children = node.m_ChildIndices.count;
        if (children == 0 || children > scratch.count)
            continue;
        bool weighted = false;
        if (node.m_BlendType == kBlendDirect)
        {
            if (node.m_BlendDirectData && node.m_BlendDirectData->m_ChildBlendEventIDArray.count == children)
            {
                const BlendDirectDataConstant& direct = *node.m_BlendDirectData;
                float sum = 0.0f;
                for (uint32_t c = 0; c < children; ++c)
                {
                    const uint32_t id = direct.m_ChildBlendEventIDArray[c];
                    const float raw = id == 0xFFFFFFFFu ? 0.0f : ReadTreeParameter(input, id);
                    sum += raw;
                    scratch.childWeights[c] = raw > 0.0f ? raw : 0.0f;
                }
                if (direct.m_NormalizedBlendValues && sum > 1.0f)
                    for (uint32_t c = 0; c < children; ++c)
                        scratch.childWeights[c] /= sum;
                weighted = true;
            }
        }
        else
        {
            const float x = ReadTreeParameter(input, node.m_BlendEventID);
            // Only the 2D blends read a second parameter.
            const float y = node.m_BlendType != kBlend1D ? ReadTreeParameter(input, node.m_BlendEventYID) : 0.0f;
            weighted = ComputeChildWeights(node, scratch, x, y);
        }
        // Without weights of its own a node passes nothing on to its children.
        for (uint32_t c = 0; c < children; ++c)
        {
            const uint32_t child = node.m_ChildIndices[c];
            if (child < nodes)
                scratch.nodeWeights[child] = weighted ? scratch.childWeights[c] * omega : 0.0f;
        }
    }
    leaves.filled = o;
    if (total == 0.0f)
        leaves.length = 1.0f;
    else if (total < 1.0f)
        leaves.length /= total;
}

float EvaluateStateBlendTrees(const StateConstant& state, StateOutput& output, const MotionSetTable& table,
                              const ValueArrayConstant* valueSet, const ValueArray& values,
                              const float* motionSetWeights, float weight, const ControllerClipSet* clips)
{
    bool mirror = state.m_Mirror;
    if (state.m_MirrorParamID != 0)
        mirror = ReadBoolParameter(valueSet, values, state.m_MirrorParamID, mirror);
    float cycle = state.m_CycleOffset;
    if (state.m_CycleOffsetParamID != 0)
        cycle = ReadFloatParameter(valueSet, values, state.m_CycleOffsetParamID, cycle);
    cycle = Clamp(cycle, 0.0f, 1.0f);
    const float half = mirror ? 0.5f : 0.0f;

    const uint32_t sets = state.m_BlendTreeConstantIndexArray.count < table.count ? state.m_BlendTreeConstantIndexArray.count
                                                                                  : table.count;
    auto hasTree = [&state](uint32_t k) {
        const int32_t index = state.m_BlendTreeConstantIndexArray[k];
        return index >= 0 && uint32_t(index) < state.m_BlendTreeConstantArray.count;
    };
    float length = 0.0f;
    const BlendInput input{valueSet, &values, nullptr};
    if (sets == 0)
        return length;
    // One tree's weights only live until its leaves are listed: small trees work on the stack,
    // larger ones in the thread's records (nothing here can start another evaluation on it).
    BlendLeaf stackLeaves[kStackLeaves];
    float stackNodes[4 * kStackNodes];
    BlendTreeWork work{stackLeaves, stackNodes, kStackLeaves, kStackNodes};
    if ((table.leafCapacity > kStackLeaves || table.nodeCapacity > kStackNodes) &&
        !LendBlendTreeWork(table.leafCapacity, table.nodeCapacity, work))
        return length;
    // Laid out by the first tree weighed: kept lists need none of it.
    BlendLeafBuffer buffer;
    BlendNodeScratch nodes;
    for (uint32_t k = 0; k < sets; ++k)
    {
        if (!hasTree(k))
            continue;
        LeafList& list = output.leafLists[k];
        const LeafInfoConstant& info = *state.GetLeafInfo(k);
        LeafListSource* source = LeafSourceOf(list, table);
        const bool keep = source != nullptr && list.count == 0 && SameBits(weight, 1.0f);
        float treeLength;
        // Besides the state's constants and the table, both fixed while the scratch lives, a
        // fill reads nothing but what the source keeps.
        if (keep && FilledFrom(*source, state, input, clips, cycle, mirror, info.m_IndexOffset))
        {
            list.count = source->count;
            treeLength = source->treeLength;
        }
        else
        {
            if (source != nullptr)
            {
                source->state = nullptr;
                source->parameterCount = source->lengthCount = 0;
            }
            if (buffer.leaves == nullptr)
            {
                buffer.leaves = work.leaves;
                buffer.count = table.leafCapacity;
                nodes.nodeWeights = work.nodeFloats;
                nodes.childWeights = work.nodeFloats + work.nodeCapacity;
                nodes.childVectors = work.nodeFloats + 2 * work.nodeCapacity;
                nodes.count = table.nodeCapacity;
            }
            const BlendTreeConstant& tree = *state.m_BlendTreeConstantArray[state.m_BlendTreeConstantIndexArray[k]];
            BlendInput noted = input;
            noted.source = keep ? source : nullptr;
            EvaluateBlendTree(tree, noted, buffer, nodes, clips, info.m_IndexOffset);

            uint32_t searchFrom = 0;
            for (uint32_t i = 0; i < buffer.filled; ++i)
            {
                const BlendLeaf& leaf = buffer.leaves[i];
                uint32_t p = searchFrom;
                while (p < info.m_IDArray.count && info.m_IDArray[p] != leaf.clipID)
                    ++p;
                if (p >= info.m_IDArray.count)
                    break;
                searchFrom = p + 1;
                const uint32_t at = list.count++;
                list.weights[at] = leaf.weight * weight;
                list.timeScales[at] = state.m_Speed * leaf.timeScale;
                list.mirrors[at] = mirror != leaf.mirror;
                list.cycleOffsets[at] = half + (cycle + leaf.cycleOffset);
                list.clipIndices[at] = int32_t(info.m_IndexOffset + p);
            }
            treeLength = buffer.length;
            if (keep && source->parameterCount <= LeafListSource::kParameters &&
                source->lengthCount <= LeafListSource::kLengths)
            {
                source->state = &state;
                source->valueSet = valueSet;
                source->cycle = cycle;
                source->mirror = mirror;
                source->count = uint8_t(list.count);
                source->treeLength = treeLength;
            }
        }
        float factor = 1.0f;
        for (uint32_t later = k + 1; later < sets; ++later)
            if (hasTree(later))
                factor *= 1.0f - motionSetWeights[later];
        length += factor * motionSetWeights[k] * treeLength;
    }
    return length;
}
} // namespace animation
} // namespace strovan
