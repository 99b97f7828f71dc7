// Stored animation clips through the read passes. The first byte picks the pass (bits 0-1:
// native, byte-swapped, layout-tolerant over the clip's own tree, layout-tolerant swapped)
// and, in bit 2, whether the compressed curves are left out (the skip flag); the rest is the
// clip's stored data.
// Invariants: reads never leave the data; decoded rotation curves evaluate; the time range
// is ordered; the clip written back reads back whole with the same curve and event counts.
#include <cmath>
#include <cstdint>
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Clip/ClipMuscleConstant.h"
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
