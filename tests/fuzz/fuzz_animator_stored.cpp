// Stored Animator components through the read passes. The first byte picks the pass (bits
// 0-1: native, byte-swapped, layout-tolerant over the class's own tree, layout-tolerant
// swapped); the rest is the component's stored data.
// Invariants: reads never leave the data; the component written back reads back whole with
// the same settings; its after-load step (binding whatever controller the data names) and
// one update neither crash nor leave the component's records.
#include <cstdint>
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorUpdate.h"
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

Animator* NewAnimator()
{
    return static_cast<Animator*>(Object::Produce(ClassID(Animator), 0, kMemBaseObject, ObjectCreationMode::Default));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Setup();
    static TypeTree tree;
    static bool treeBuilt = false;
    Animator* animator = NewAnimator();
    if (!treeBuilt)
    {
        treeBuilt = true;
        TypeTreeBuildTransfer builder(tree, 0);
        animator->VirtualRedirectTransfer(builder);
    }
    ReadStoredObjectForFuzz(*animator, data, size, tree);
    // Without a game object the after-load step binds nothing; the update skips it.
    animator->AfterLoad(AfterLoadMode::LoadedFromFile);
    Animator* list = animator;
    UpdateAnimators(&list, 1, 0.1f, true, true, 0.0f);

    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    animator->VirtualRedirectTransfer(writer);
    Animator* back = NewAnimator();
    StreamReadTransfer reader(out.data(), out.size(), 0, kMemBaseObject);
    back->VirtualRedirectTransfer(reader);
    FuzzCheck(!reader.HasFailed() && reader.GetPosition() == out.size(), "a written Animator reads back whole");
    FuzzCheck(back->GetCullingMode() == animator->GetCullingMode(), "culling mode kept");
    FuzzCheck(back->GetUpdateMode() == animator->GetUpdateMode(), "update mode kept");
    FuzzCheck(back->GetApplyRootMotion() == animator->GetApplyRootMotion(), "root motion flag kept");
    FuzzCheck(back->GetInstanceIDOfController() == animator->GetInstanceIDOfController(), "controller kept");
    DestroySingleObject(back);
    DestroySingleObject(animator);
    return 0;
}
