// The seeds of the stored avatar fuzz target: humanoid avatars with fingers, an armature
// node and missing bones, and a generic one with a root-motion node, in each pass. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Animation/Controller/ChainedAllocator.h"
#include "Runtime/Animation/Human/AvatarConstantTransfer.h"
#include "Runtime/Animation/Human/AvatarValidation.h"
#include "tests/Runtime/Animation/Human/HumanoidAvatarBuilder.h"
#include "tests/Runtime/Animation/RecordTransfers.h"

namespace AvatarFuzzSeedTestsFile
{
using namespace strovan::animation;

namespace
{
// The read-back of each pass passes the load check and writes the same bytes.
void CheckAndWriteSeeds(AvatarConstant& avatar, const std::string& name)
{
    const animtest::Bytes native = animtest::WriteRecord(avatar);
    TypeTree tree;
    animtest::BuildRecordTree(avatar, tree);
    const animtest::Bytes swapped = animtest::WriteRecordSwapped(avatar);
    ASSERT_FALSE(swapped.empty());
    for (int pass = 0; pass < 3; ++pass)
    {
        SCOPED_TRACE(name + " pass " + std::to_string(pass));
        strovan::memory::ChainedAllocator allocator(4096);
        AvatarConstant back;
        bool whole = false;
        if (pass == 0)
        {
            StreamReadTransfer reader(native.data(), native.size(), 0, kMemAnimation);
            reader.SetUserData(&allocator);
            back.Transfer(reader);
            whole = !reader.HasFailed() && reader.GetPosition() == native.size();
        }
        else if (pass == 1)
        {
            SwappedStreamReadTransfer reader(swapped.data(), swapped.size(), kSwapEndianess, kMemAnimation);
            reader.SetUserData(&allocator);
            back.Transfer(reader);
            whole = !reader.HasFailed() && reader.GetPosition() == swapped.size();
        }
        else
        {
            TolerantReadTransfer reader(native.data(), native.size(), tree.Root(), 0, kMemAnimation);
            reader.SetUserData(&allocator);
            ASSERT_NE(reader.BeginTransfer("Base", AvatarConstant::GetTypeString(), nullptr, true), 0);
            back.Transfer(reader);
            reader.EndTransfer();
            whole = !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
        }
        ASSERT_TRUE(whole);
        EXPECT_TRUE(ValidateAvatarConstant(back));
        EXPECT_EQ(animtest::WriteRecord(back), native);
        if (const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS"))
        {
            const animtest::Bytes& stored = pass == 1 ? swapped : native;
            std::ofstream out(std::filesystem::path(folder) / (name + "_" + std::to_string(pass)), std::ios::binary);
            const char first = char(pass);
            out.write(&first, 1);
            out.write(reinterpret_cast<const char*>(stored.data()), std::streamsize(stored.size()));
        }
    }
}
} // namespace

TEST(AvatarFuzzSeeds, StoredAvatarsOfEachPassReadBack)
{
    {
        humantest::HumanoidOptions options;
        options.fingers = true;
        options.armature = true;
        humantest::HumanoidAvatar avatar(options);
        CheckAndWriteSeeds(avatar.Avatar(), "humanoid");
    }
    {
        humantest::HumanoidOptions options;
        options.missingBones = {strovan::human::kChest, strovan::human::kNeck, strovan::human::kLeftLowerArm};
        humantest::HumanoidAvatar avatar(options);
        CheckAndWriteSeeds(avatar.Avatar(), "missing");
    }
    {
        humantest::HumanoidAvatar built;
        strovan::memory::ChainedAllocator allocator(4096);
        AvatarConstant* generic = BuildAvatarConstant(&built.AvatarSkeleton(), &built.AvatarDefaultPose(), nullptr,
                                                      nullptr, &built.AvatarSkeleton(), 3, strovan::xform(),
                                                      allocator);
        ASSERT_NE(generic, nullptr);
        CheckAndWriteSeeds(*generic, "generic");
    }
}
} // namespace AvatarFuzzSeedTestsFile
