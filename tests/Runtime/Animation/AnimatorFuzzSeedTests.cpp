// The seeds of the stored Animator fuzz target, as its passes read them. With
// ORVEX_WRITE_FUZZ_SEEDS set they are written into that folder.
#include <gtest/gtest.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Animation/Animator.h"
#include "tests/Runtime/Animation/AnimationTestSupport.h"

namespace AnimatorFuzzSeedTestsFile
{
using namespace animtest;

namespace
{
class AnimatorFuzzSeeds : public ClipTest
{
};
} // namespace

TEST_F(AnimatorFuzzSeeds, StoredAnimatorsOfEachPassReadBack)
{
    Animator* source = ProduceObject<Animator>();
    source->SetCullingMode(2);
    source->SetUpdateMode(1);
    source->SetApplyRootMotion(true);
    source->SetHasTransformHierarchy(false);
    TypeTree tree;
    BuildStoredTree(*source, tree);
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (int pass = 0; pass < 4; ++pass)
    {
        SCOPED_TRACE(pass);
        TypeTree swappedTree;
        const StoredBytes stored = pass == 1 || pass == 3 ? WriteStoredOtherByteOrder(*source, swappedTree)
                                                          : WriteStored(*source);
        Animator* back = ProduceObject<Animator>();
        bool ok = false;
        if (pass == 0)
            ok = ReadStored(*back, stored);
        else if (pass == 1)
            ok = ReadStoredSwapped(*back, stored);
        else
            ok = ReadStoredTolerant(*back, stored, tree, pass == 3);
        EXPECT_TRUE(ok);
        EXPECT_EQ(back->GetCullingMode(), 2);
        EXPECT_EQ(back->GetUpdateMode(), 1);
        EXPECT_FALSE(back->GetHasTransformHierarchy());
        DestroySingleObject(back);
        if (folder != nullptr)
        {
            StoredBytes seed{uint8_t(pass)};
            seed.insert(seed.end(), stored.begin(), stored.end());
            std::ofstream out(std::filesystem::path(folder) / ("pass" + std::to_string(pass)), std::ios::binary);
            out.write(reinterpret_cast<const char*>(seed.data()), std::streamsize(seed.size()));
        }
    }
    DestroySingleObject(source);
}
} // namespace AnimatorFuzzSeedTestsFile
