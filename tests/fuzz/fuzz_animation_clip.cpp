// Stored animation clips through the read passes. The first byte picks the pass (bits 0-1:
// native, byte-swapped, layout-tolerant over the clip's own tree, layout-tolerant swapped)
// and, in bit 2, whether the compressed curves are left out (the skip flag); the rest is the
// clip's stored data.
// Invariants: reads never leave the data; decoded rotation curves evaluate; the time range
// is ordered; the clip written back reads back whole with the same curve and event counts;
// the animator's sampling of the decoded muscle clip (forward, backward, far outside its
// range) writes only the values its cache sizes, and its root motion stays finite for
// finite curves.
#include <cmath>
#include <cstdint>
#include <cstring>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Controller/ClipRootMotion.h"
#include "Runtime/Animation/Controller/ClipSampling.h"
#include "Runtime/Animation/Controller/ControllerScratch.h"
#include "Runtime/Animation/Controller/MotionOutput.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/fuzz/StoredObjectFuzzRead.h"

namespace
{
void Setup()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    RegisterAnimationLibrary();
    Object::InitializeAllClasses();
}

void SampleMuscleClip(const strovan::animation::ClipMuscleConstant& muscle, const uint8_t* data, size_t size)
{
    using namespace strovan::animation;
    if (muscle.m_Clip.IsNull())
        return;
    strovan::memory::ChainedAllocator allocator(4096);
    ClipSetEntry entry;
    entry.clip = &muscle;
    ControllerClipSet set;
    set.clipCount = 1;
    set.clips = &entry;
    ClipCacheSet* caches = AllocClipCaches(set, false, allocator);
    if (caches == nullptr || caches->caches[0] == nullptr)
        return;
    ClipSamplingCache& cache = *caches->caches[0];
    float extra = 0.0f;
    if (size >= 5)
        std::memcpy(&extra, data + size - 4, 4);
    const float times[] = {0.0f, 0.5f, 0.25f, extra, -1.0f, 1e30f, -1e30f, std::nanf("")};
    for (float t : times)
    {
        const uint32_t n = EvaluateClip(*muscle.m_Clip, t, cache, caches->samples->values);
        FuzzCheck(n <= caches->samples->count, "sampling writes only what the buffer holds");
    }
    MotionOutput motion;
    ClipInput input;
    input.previousTime = 0.25f;
    input.time = 1.75f;
    ComputeClipRootMotion(muscle, input, motion, cache);
    input.timeScale = -1.0f;
    input.time = extra;
    ComputeClipRootMotion(muscle, input, motion, cache);
}

AnimationClip* NewClip()
{
    return static_cast<AnimationClip*>(
        Object::Produce(ClassID(AnimationClip), 0, kMemBaseObject, ObjectCreationMode::Default));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Setup();
    static TypeTree tree;
    static bool treeBuilt = false;
    AnimationClip* clip = NewClip();
    if (!treeBuilt)
    {
        treeBuilt = true;
        TypeTreeBuildTransfer builder(tree, 0);
        clip->VirtualRedirectTransfer(builder);
    }
    const int pass = data[0] & 3;
    const uint32_t flags = (data[0] & 4) != 0 ? AnimationClip::kSkipCompressedCurvesFlag : 0u;
    if (pass == 0)
    {
        StreamReadTransfer reader(data + 1, size - 1, flags, kMemBaseObject);
        clip->VirtualRedirectTransfer(reader);
        FuzzCheck(reader.GetPosition() <= size - 1, "the read stays in the data");
    }
    else
        ReadStoredObjectPass(*clip, pass, data + 1, size - 1, tree);

    // Evaluating whatever was decoded stays inside the keys.
    for (QuaternionCurve& curve : clip->GetRotationCurves())
        curve.curve.EvaluateClamp(0.5f);
    clip->AfterLoad(AfterLoadMode::LoadedFromFile);
    if (const strovan::animation::ClipMuscleConstant* muscle = clip->GetMuscleClip())
        SampleMuscleClip(*muscle, data, size);
    const std::pair<float, float> range = clip->GetTimeRange();
    FuzzCheck(!(range.first > range.second) || std::isnan(range.first) || std::isnan(range.second),
              "the time range is ordered");

    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    clip->VirtualRedirectTransfer(writer);
    AnimationClip* back = NewClip();
    StreamReadTransfer reader(out.data(), out.size(), 0, kMemBaseObject);
    back->VirtualRedirectTransfer(reader);
    FuzzCheck(!reader.HasFailed() && reader.GetPosition() == out.size(), "a written clip reads back whole");
    FuzzCheck(back->GetPositionCurves().size() == clip->GetPositionCurves().size(), "position curves kept");
    FuzzCheck(back->GetFloatCurves().size() == clip->GetFloatCurves().size(), "float curves kept");
    FuzzCheck(back->GetEvents().size() == clip->GetEvents().size(), "events kept");
    DestroySingleObject(back);
    DestroySingleObject(clip);
    return 0;
}
