#include "Runtime/Animation/ControllerBindingSet.h"
#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Clip/ValueIdTable.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerConstant.h"
#include "Runtime/Animation/Controller/ControllerMemory.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/RecordAllocation.h"
#include "Runtime/Core/Logging/LogAssert.h"

using namespace strovan::animation;

namespace
{
constexpr int32_t kTransformClassID = 4;
constexpr int32_t kAnimatorClassID = 95;
constexpr uint8_t kAnimatorNotEvaluatedCustomType = 8;
constexpr int16_t kNoCurve = -1;
constexpr int kRootCurveCount = 7;

enum ConstancyState
{
    kStateNew = 0,
    kStateConstant = 2,
    kStateVarying = 3,
};

CurveBindingKey KeyOf(const GenericBinding& binding)
{
    CurveBindingKey key;
    key.path = binding.path;
    key.attribute = binding.attribute;
    key.script = binding.script.GetInstanceID();
    key.classID = binding.classID;
    key.customType = binding.customType;
    key.isReference = binding.isPPtrCurve != 0;
    return key;
}

// Transform bindings first, by attribute then path; the others by class, reference flag,
// custom type, path, script and attribute.
struct MergeOrder
{
    bool operator()(const CurveBindingKey& a, const CurveBindingKey& b) const
    {
        const bool at = a.classID == kTransformClassID, bt = b.classID == kTransformClassID;
        if (at != bt)
            return at;
        if (at)
            return a.attribute != b.attribute ? a.attribute < b.attribute : a.path < b.path;
        if (a.classID != b.classID)
            return a.classID < b.classID;
        if (a.isReference != b.isReference)
            return a.isReference < b.isReference;
        if (a.customType != b.customType)
            return a.customType < b.customType;
        if (a.path != b.path)
            return a.path < b.path;
        if (a.script != b.script)
            return a.script < b.script;
        return int32_t(a.attribute) < int32_t(b.attribute);
    }
};

struct MergedBinding
{
    uint32_t kind = kBindingSetNotEvaluated;
    int32_t index = -1;
    uint32_t valueCount = 1;
    int state = kStateNew;
    float constants[4] = {};
};

bool IsTransformChannel(const CurveBindingKey& key)
{
    return key.classID == kTransformClassID && key.attribute >= kChannelPosition && key.attribute <= kChannelScale;
}

uint32_t FirstConstantCurve(const ClipMuscleConstant& muscle)
{
    const Clip* clip = muscle.m_Clip.Get();
    return clip != nullptr ? clip->m_StreamedClip.curveCount + clip->m_DenseClip.m_CurveCount : 0;
}

const ClipMuscleConstant* MuscleClipOf(AnimationClip* clip)
{
    return clip != nullptr && clip->GetMuscleClipSize() != 0 ? clip->GetMuscleClip() : nullptr;
}

int16_t* NewIndexTable(strovan::memory::Allocator& allocator, size_t count)
{
    int16_t* table = strovan::memory::NewArray<int16_t>(allocator, count + 1);
    if (table != nullptr)
        std::fill(table, table + count + 1, kNoCurve);
    return table;
}

template <class T> bool FillBlob(strovan::BlobArray<T>& array, const std::vector<T>& items,
                                 strovan::memory::Allocator& allocator)
{
    array.count = uint32_t(items.size());
    array.data = items.empty() ? nullptr : strovan::memory::NewArray<T>(allocator, items.size());
    if (!items.empty() && array.data.IsNull())
        return false;
    for (size_t i = 0; i < items.size(); ++i)
        array[i] = items[i];
    return true;
}

bool MaskOn(const LayerConstant& layer, uint32_t id)
{
    const SkeletonMask* mask = layer.m_SkeletonMask.Get();
    if (mask == nullptr || mask->m_Data.count == 0)
        return true;
    for (uint32_t i = 0; i < mask->m_Data.count; ++i)
        if (mask->m_Data[i].m_Weight > 0.0f && (id == 0 || mask->m_Data[i].m_PathHash == id))
            return true;
    return false;
}
} // namespace

uint32_t BindingCurveCount(int32_t classID, uint32_t attribute)
{
    if (classID != kTransformClassID)
        return 1;
    if (attribute == kChannelRotation)
        return 4;
    return attribute == kChannelPosition || attribute == kChannelScale ? 3 : 1;
}

uint32_t ControllerBindingSet::ConstantValueOffset(uint32_t transformIndex) const
{
    uint32_t offset = 0;
    for (uint32_t i = varyingTransformCount; i < transformIndex && i < transformBindings.size(); ++i)
        offset += BindingCurveCount(kTransformClassID, transformBindings[i].attribute);
    return offset;
}

ControllerBindingSet* BuildControllerBindingSet(const ControllerConstant& controller,
                                                const dynamic_array<PPtr<AnimationClip>>& clips,
                                                strovan::memory::Allocator& allocator)
{
    auto set = std::make_unique<ControllerBindingSet>();
    std::vector<AnimationClip*> resolved(clips.size());
    for (size_t i = 0; i < clips.size(); ++i)
        resolved[i] = clips[i].Get();

    // Merge every clip's bindings.
    std::map<CurveBindingKey, MergedBinding, MergeOrder> merged;
    for (AnimationClip* clip : resolved)
    {
        const ClipMuscleConstant* muscle = MuscleClipOf(clip);
        if (muscle == nullptr)
            continue;
        const uint32_t firstConstant = FirstConstantCurve(*muscle);
        const Clip* samples = muscle->m_Clip.Get();
        uint32_t curve = 0;
        for (const GenericBinding& binding : clip->GetBindingConstant().genericBindings)
        {
            const CurveBindingKey key = KeyOf(binding);
            const uint32_t count = BindingCurveCount(key.classID, key.attribute);
            MergedBinding& entry = merged[key];
            entry.valueCount = count;
            const uint32_t constantIndex = curve - std::min(curve, firstConstant);
            const bool constant = IsTransformChannel(key) && curve >= firstConstant && samples != nullptr &&
                                  constantIndex + count <= samples->m_ConstantClip.data.count;
            if (!constant)
                entry.state = kStateVarying;
            else
            {
                const float* values = samples->m_ConstantClip.data.begin() + constantIndex;
                if (entry.state == kStateNew)
                {
                    std::memcpy(entry.constants, values, count * sizeof(float));
                    entry.state = kStateConstant;
                }
                else if (entry.state == kStateConstant && std::memcmp(entry.constants, values, count * sizeof(float)) != 0)
                    entry.state = kStateVarying;
            }
            curve += count;
        }
    }

    // Varying first, then constant; kinds and indices in that order.
    std::vector<std::pair<const CurveBindingKey*, MergedBinding*>> listed;
    for (int pass : {kStateVarying, kStateConstant})
        for (auto& [key, entry] : merged)
            if ((entry.state == kStateVarying) == (pass == kStateVarying))
                listed.push_back({&key, &entry});
    uint32_t counts[4] = {}; // position, rotation, scale, float
    uint32_t references = 0;
    for (auto& [key, entry] : listed)
    {
        if (key->classID == kTransformClassID)
        {
            if (IsTransformChannel(*key))
            {
                entry->kind = kBindingSetPosition + (key->attribute - kChannelPosition);
                entry->index = int32_t(counts[key->attribute - kChannelPosition]++);
            }
            set->transformBindings.push_back(TransformBinding{key->path, key->attribute});
            if (entry->state == kStateVarying)
                set->varyingTransformCount = uint32_t(set->transformBindings.size());
            else
                set->constantValues.insert(set->constantValues.end(), entry->constants,
                                           entry->constants + entry->valueCount);
        }
        else if (key->isReference)
        {
            entry->kind = kBindingSetReference;
            entry->index = int32_t(references++);
            set->referenceBindings.push_back(*key);
        }
        else if (key->classID == kAnimatorClassID && key->customType == kAnimatorNotEvaluatedCustomType)
            entry->kind = kBindingSetNotEvaluated;
        else
        {
            entry->kind = kBindingSetFloat;
            entry->index = int32_t(counts[3]++);
            set->floatBindings.push_back(*key);
        }
    }

    // The clip set: per clip the curve of each bound value.
    ControllerClipSet* clipSet = AllocControllerClipSet(controller, uint32_t(clips.size()), allocator);
    if (clipSet == nullptr)
        return nullptr;
    for (size_t c = 0; c < resolved.size(); ++c)
    {
        ClipSetEntry& entry = clipSet->clips[c];
        const ClipMuscleConstant* muscle = MuscleClipOf(resolved[c]);
        entry.clip = muscle;
        entry.clipIndex = int32_t(c);
        int16_t* tables[5] = {NewIndexTable(allocator, counts[0]), NewIndexTable(allocator, counts[1]),
                              NewIndexTable(allocator, counts[2]), NewIndexTable(allocator, counts[3]),
                              NewIndexTable(allocator, references)};
        for (int16_t* table : tables)
            if (table == nullptr)
                return nullptr;
        entry.positionIndices = tables[0];
        entry.quaternionIndices = tables[1];
        entry.scaleIndices = tables[2];
        entry.floatIndices = tables[3];
        entry.intIndices = tables[4];
        if (muscle == nullptr)
            continue;
        uint32_t curve = 0;
        // Curves past the last varying binding hold values every clip shares: not evaluated.
        uint32_t evaluated = 0;
        for (const GenericBinding& binding : resolved[c]->GetBindingConstant().genericBindings)
        {
            const CurveBindingKey key = KeyOf(binding);
            const MergedBinding& found = merged[key];
            int16_t* table = nullptr;
            switch (found.kind)
            {
            case kBindingSetPosition:
                table = tables[0];
                break;
            case kBindingSetRotation:
                table = tables[1];
                break;
            case kBindingSetScale:
                table = tables[2];
                break;
            case kBindingSetFloat:
                table = tables[3];
                break;
            case kBindingSetReference:
                table = tables[4];
                break;
            default:
                break;
            }
            if (table != nullptr && found.index >= 0 && curve <= uint32_t(INT16_MAX))
                table[found.index] = int16_t(curve);
            curve += found.valueCount;
            if (found.state == kStateVarying)
                evaluated = curve;
        }
        for (int32_t index : muscle->m_IndexArray)
            if (index >= 0)
                evaluated = std::max(evaluated, uint32_t(index) + 1u);
        entry.curveCount = std::min(evaluated, ClipCurveCount(*muscle));
        // The first seven curves of the humanoid table are the root's position and rotation.
        if (std::any_of(muscle->m_IndexArray, muscle->m_IndexArray + kRootCurveCount,
                        [](int32_t index) { return index != -1; }))
            clipSet->flags |= kClipSetHasMotionCurves;
    }

    // The described values: floats, references, then transforms.
    std::vector<ValueConstant> described;
    for (uint32_t i = 0; i < set->floatBindings.size(); ++i)
        described.push_back(ValueConstant{set->floatBindings[i].attribute, 0, kFloatType, i});
    for (uint32_t i = 0; i < set->referenceBindings.size(); ++i)
        described.push_back(ValueConstant{set->referenceBindings[i].attribute, 0, kIntType, i});
    uint32_t channelIndex[3] = {};
    for (const TransformBinding& binding : set->transformBindings)
        if (binding.attribute >= kChannelPosition && binding.attribute <= kChannelScale)
            described.push_back(ValueConstant{binding.path, 0, kPositionType + (binding.attribute - kChannelPosition),
                                              channelIndex[binding.attribute - kChannelPosition]++});
    ValueArrayConstant* values = strovan::memory::New<ValueArrayConstant>(allocator);
    if (values == nullptr || !FillBlob(values->m_ValueArray, described, allocator))
        return nullptr;

    // Per layer, the values its skeleton mask lets through (floats always).
    const uint32_t layerCount = controller.m_LayerArray.count;
    clipSet->layerData = layerCount ? strovan::memory::NewArray<const ValueArrayMask*>(allocator, layerCount) : nullptr;
    for (uint32_t l = 0; l < layerCount; ++l)
    {
        ValueArrayMask* mask = CreateValueArrayMask(values, allocator);
        if (mask == nullptr)
            return nullptr;
        const LayerConstant& layer = *controller.m_LayerArray[l];
        for (const ValueConstant& value : described)
        {
            const bool on = value.m_Type == kFloatType || MaskOn(layer, value.m_ID);
            switch (value.m_Type)
            {
            case kFloatType:
                mask->m_FloatValues[value.m_Index] = on;
                break;
            case kIntType:
                mask->m_IntValues[value.m_Index] = on;
                break;
            case kPositionType:
                mask->m_PositionValues[value.m_Index] = on;
                break;
            case kQuaternionType:
                mask->m_QuaternionValues[value.m_Index] = on;
                break;
            case kScaleType:
                mask->m_ScaleValues[value.m_Index] = on;
                break;
            default:
                break;
            }
        }
        clipSet->layerData[l] = mask;
    }

    // Parameters driven by a curve of the animator's own class.
    const ValueArrayConstant* parameters = controller.m_Values.Get();
    clipSet->valueCount = parameters != nullptr ? parameters->m_ValueArray.count : 0;
    clipSet->valueIndex = clipSet->valueCount ? strovan::memory::NewArray<int32_t>(allocator, clipSet->valueCount) : nullptr;
    for (uint32_t p = 0; p < clipSet->valueCount; ++p)
    {
        clipSet->valueIndex[p] = -1;
        for (uint32_t f = 0; f < set->floatBindings.size(); ++f)
            if (set->floatBindings[f].classID == kAnimatorClassID &&
                set->floatBindings[f].attribute == parameters->m_ValueArray[p].m_ID)
                clipSet->valueIndex[p] = int32_t(f);
    }
    // The clip curve that drives the root's gravity weight, when one is bound.
    clipSet->gravityWeightIndex = -1;
    for (size_t i = 0; i < described.size(); ++i)
        if (described[i].m_ID == GetValueId(kValueIdGravityWeight))
        {
            clipSet->gravityWeightIndex = int32_t(i);
            break;
        }
    clipSet->values = values;
    set->values = values;
    set->clipSet = clipSet;
    return set.release();
}
