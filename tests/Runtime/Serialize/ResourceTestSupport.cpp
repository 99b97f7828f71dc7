#include "ResourceTestSupport.h"
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "SerializeTestSupport.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"

namespace resourcetest
{
std::vector<std::string>& LoadLog()
{
    static std::vector<std::string> log;
    return log;
}

void RegisterResourceTestClasses()
{
    serializetest::SetUpSerializeTestClasses();
    serializetest::RegisterTableClass(ClassID(Shader), &ConstructObject<TestAsset<ClassID(Shader)>>);
    serializetest::RegisterTableClass(ClassID(Font), &ConstructObject<TestAsset<ClassID(Font)>>);
    serializetest::RegisterTableClass(ClassID(Material), &ConstructObject<TestAsset<ClassID(Material)>>);
    serializetest::RegisterTableClass(ClassID(Mesh), &ConstructObject<TestAsset<ClassID(Mesh)>>);
    serializetest::RegisterTableClass(ClassID(MonoScript), &ConstructObject<TestAsset<ClassID(MonoScript)>>);
    if (Object::ClassIDToRTTI(kPlainAssetClassID) == nullptr)
    {
        Object::RegisterClass(kPlainAssetClassID, ClassID(NamedObject), "ResourceTestPlainAsset",
                              sizeof(TestAsset<kPlainAssetClassID>), &ConstructObject<TestAsset<kPlainAssetClassID>>,
                              false);
        Object::InitializeAllClasses();
    }
}

std::vector<InstanceID> AddAssets(SerializedFileWriter& writer, FixtureMapping& mapping,
                                  const std::vector<FixtureAsset>& assets)
{
    std::vector<InstanceID> ids;
    for (const FixtureAsset& asset : assets)
    {
        Object* object = Object::Produce(asset.classID, 0, kMemBaseObject, ObjectCreationMode::Default);
        EXPECT_NE(object, nullptr) << asset.classID;
        if (object == nullptr)
        {
            ids.push_back(0);
            continue;
        }
        object->SetName(asset.name.c_str());
        mapping.Map(object->GetInstanceID(), 0, asset.pathID);
        EXPECT_TRUE(writer.AddObject(asset.pathID, *object, kFileFlags)) << asset.name;
        ids.push_back(object->GetInstanceID());
        DestroySingleObject(object);
    }
    return ids;
}

std::string TempPath(const std::string& name)
{
    const char* folder = std::getenv("ORVEX_TEST_TMP");
    const std::string base = std::string(folder != nullptr ? folder : "/tmp") + "/resource_manager";
    std::filesystem::create_directories(base);
    std::string test = "outside_tests";
    if (const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info())
        test = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : test)
    {
        if (c == '/')
            c = '_';
    }
    return base + "/" + test + "." + name;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}
} // namespace resourcetest
