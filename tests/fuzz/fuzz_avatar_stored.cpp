// Stored avatar assets through the read passes. The first byte picks the pass (bits 0-1:
// native, byte-swapped, layout-tolerant over the class's own tree, layout-tolerant swapped);
// the rest is the asset's stored data.
// Invariants: reads never leave the data; a loaded constant passes the load check; the
// asset written back reads back whole to the same bytes, as human as before.
#include <algorithm>
#include <cstdint>
#include "Runtime/Animation/AnimationLibraryRegistration.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/Human/AvatarValidation.h"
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

Avatar* NewAvatar()
{
    return static_cast<Avatar*>(Object::Produce(ClassID(Avatar), 0, kMemBaseObject, ObjectCreationMode::Default));
}

dynamic_array<uint8_t> Write(Avatar& avatar)
{
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    avatar.VirtualRedirectTransfer(writer);
    return out;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    Setup();
    static TypeTree tree;
    static bool treeBuilt = false;
    Avatar* avatar = NewAvatar();
    if (!treeBuilt)
    {
        treeBuilt = true;
        TypeTreeBuildTransfer builder(tree, 0);
        avatar->VirtualRedirectTransfer(builder);
    }
    ReadStoredObjectForFuzz(*avatar, data, size, tree);
    if (avatar->GetAvatarConstant() != nullptr)
        FuzzCheck(strovan::animation::ValidateAvatarConstant(*avatar->GetAvatarConstant()),
                  "a loaded avatar passes the load check");

    const dynamic_array<uint8_t> out = Write(*avatar);
    Avatar* back = NewAvatar();
    StreamReadTransfer reader(out.data(), out.size(), 0, kMemBaseObject);
    back->VirtualRedirectTransfer(reader);
    FuzzCheck(!reader.HasFailed() && reader.GetPosition() == out.size(), "a written avatar reads back whole");
    FuzzCheck(back->IsHuman() == avatar->IsHuman(), "humanness kept");
    FuzzCheck(avatar->GetAvatarConstant() == nullptr || back->GetAvatarConstant() != nullptr, "loaded kept");
    const dynamic_array<uint8_t> again = Write(*back);
    FuzzCheck(again.size() == out.size() && std::equal(out.begin(), out.end(), again.begin()),
              "a written avatar reads back to the same bytes");
    DestroySingleObject(back);
    DestroySingleObject(avatar);
    return 0;
}
