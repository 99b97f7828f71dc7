#include <gtest/gtest.h>
#include <string>
#include "Runtime/Serialize/ResourceImage.h"
#include "tests/Runtime/Serialize/FileSystem/FileSystemTestSupport.h"

namespace
{
TEST(ResourceImage, LoadsTheWholeFileUnlessDeferred)
{
    ScratchFolder scratch;
    std::string path = scratch / "data.resS";
    std::string bytes(70000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>(i % 251);
    WriteLocalFile(path, bytes);

    ResourceImage loaded(path.c_str(), false);
    ASSERT_NE(loaded.GetData(), nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(loaded.GetData()) % 16, 0u);
    EXPECT_EQ(loaded.GetSize(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<char*>(loaded.GetData()), loaded.GetSize()), bytes);
    // The block reader reaches the data through the first member.
    EXPECT_EQ(*reinterpret_cast<uint8_t**>(&loaded), loaded.GetData());

    ResourceImage deferred(path.c_str(), true);
    EXPECT_EQ(deferred.GetData(), nullptr);
    EXPECT_EQ(deferred.GetSize(), 0u);
    EXPECT_EQ(deferred.GetPath(), path);

    ResourceImage missing((scratch / "missing").c_str(), false);
    EXPECT_EQ(missing.GetData(), nullptr);
    EXPECT_EQ(missing.GetSize(), 0u);
}
}
