#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Serialize/BuiltinResourceManager.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Tools/SerializedFileWriter/SerializedFileWriter.h"
#include "tests/Runtime/Serialize/ResourceTestSupport.h"
#include "tests/Runtime/Serialize/SerializeTestSupport.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace BuiltinResourceManagerTestsFile
{
using namespace resourcetest;

namespace
{
const char kArial[] = "Arial.ttf";

std::string MissingMessage(const char* name)
{
    return std::string("The resource ") + name + " could not be loaded from the resource file!";
}

// The built-in resources file: a few of the table's assets. "Internal-Clear.shader" (68) is
// stored as a mesh; "Sphere.fbx" (10200) is not stored at all. (No textures: the suites
// of this program leave the Texture2D class to the loaded-object queue tests.)
std::vector<uint8_t> WriteBuiltinResourcesFile()
{
    SerializedFileWriter writer;
    {
        FixtureMapping mapping;
        AddAssets(writer, mapping,
                  {
                      {17, ClassID(Shader), "ErrorShader"},
                      {68, ClassID(Mesh), "NotAShader"},
                      {105, ClassID(Shader), "Halo"},
                      {10100, ClassID(Material), "ArialMaterial"},
                      {10102, ClassID(Font), "ArialFont"},
                      {10202, ClassID(Mesh), "Cube"},
                      {10754, ClassID(Material), "SpritesDefault"},
                      {11999, ClassID(MonoScript), "UserAuthorizationDialog"},
                  });
    }
    return writer.Write();
}

class BuiltinResourceManagerTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterResourceTestClasses(); }
    void SetUp() override
    {
        CreatePersistentManager();
        const std::string path = TempPath("builtin_resources");
        ASSERT_TRUE(WriteFile(path, WriteBuiltinResourcesFile()));
        // As the player start-up maps it to the data folder.
        GetPersistentManager()->SetPathRemap("library/orvex default resources", path);
    }
    void TearDown() override
    {
        table.DestroyResources();
        DestroyPersistentManager();
    }

    // The fetch and everything it logged.
    Object* Fetch(int classID, const char* name, std::string& log)
    {
        Object* object = nullptr;
        log = CaptureLog([&] { object = table.GetResource(classID, name); });
        return object;
    }

    BuiltinResourceManager table;
};
} // namespace

TEST_F(BuiltinResourceManagerTest, TheTableHoldsEveryBuiltinAssetSortedByNameThenClass)
{
    EXPECT_STREQ(BuiltinResourceManager::kResourcePath, "Library/orvex default resources");
    EXPECT_FALSE(table.IsInitialized());
    EXPECT_TRUE(table.GetResources().empty());
    table.InitializeResources();
    EXPECT_TRUE(table.IsInitialized());

    const dynamic_array<BuiltinResourceManager::Resource>& rows = table.GetResources();
    ASSERT_EQ(rows.size(), 69u);
    for (size_t i = 1; i < rows.size(); ++i)
    {
        const int byName = std::strcmp(rows[i - 1].name, rows[i].name);
        EXPECT_TRUE(byName < 0 || (byName == 0 && rows[i - 1].classID < rows[i].classID))
            << rows[i - 1].name << " / " << rows[i].name;
    }
    // Byte-wise: upper case before lower case, so "icosphere.fbx" sorts after "WarningSign.psd".
    EXPECT_STREQ(rows[0].name, "Arial.ttf");
    EXPECT_STREQ(rows[rows.size() - 1].name, "pyramid.fbx");

    PersistentManager& persistent = *GetPersistentManager();
    std::set<InstanceID> ids;
    std::set<int64_t> localIdentifiers;
    for (const BuiltinResourceManager::Resource& row : rows)
    {
        EXPECT_GT(row.instanceID, 0) << row.name;
        EXPECT_EQ(row.instanceID % 2, 0) << row.name;
        // The file's path is registered without regard to letter case.
        EXPECT_EQ(row.instanceID, persistent.InstanceIDFromPathAndLocalID("LIBRARY/Orvex Default Resources",
                                                                           row.localIdentifier))
            << row.name;
        ids.insert(row.instanceID);
        localIdentifiers.insert(row.localIdentifier);
    }
    EXPECT_EQ(ids.size(), rows.size());
    EXPECT_EQ(localIdentifiers.size(), rows.size());
    // Nothing is loaded while the table is filled.
    for (const BuiltinResourceManager::Resource& row : rows)
        EXPECT_EQ(Object::IDToPointer(row.instanceID), nullptr) << row.name;

    auto row = [&](const char* name, int classID) -> const BuiltinResourceManager::Resource*
    {
        for (const BuiltinResourceManager::Resource& candidate : rows)
        {
            if (std::strcmp(candidate.name, name) == 0 && candidate.classID == classID)
                return &candidate;
        }
        return nullptr;
    };
    struct Expected
    {
        const char* name;
        int classID;
        int64_t localIdentifier;
    };
    // -1 in a process where no suite registered the class.
    const int texture2D = Object::StringToClassID("Texture2D");
    const Expected expected[] = {
        {"Internal-ErrorShader.shader", ClassID(Shader), 17},
        {"Internal-Halo.shader", ClassID(Shader), 105},
        {"Soft.psd", texture2D, 10001},
        {"Arial.ttf", ClassID(Material), 10100},
        {"Arial.ttf", ClassID(Font), 10102},
        {"Arial.ttf", texture2D, 10103},
        {"Cube.fbx", ClassID(Mesh), 10202},
        {"Sphere.fbx", ClassID(Mesh), 10200},
        {"Sprites-Default.mat", ClassID(Material), 10754},
        {"GameSkin/GameSkin.guiskin", Object::StringToClassID("MonoBehaviour"), 11000},
        {"GameSkin/box.png", texture2D, 11001},
        {"GameSkin/slidert humb hover.png", texture2D, 11012},
        {"GameSkin/textfield hover.png", texture2D, 11026},
        {"DeveloperConsole", ClassID(MonoScript), 11998},
        {"GUISkin", ClassID(MonoScript), 12001},
    };
    for (const Expected& e : expected)
    {
        const BuiltinResourceManager::Resource* found = row(e.name, e.classID);
        ASSERT_NE(found, nullptr) << e.name;
        EXPECT_EQ(found->localIdentifier, e.localIdentifier) << e.name;
        EXPECT_EQ(table.GetResourceInstanceID(e.classID, e.name), found->instanceID) << e.name;
    }
}

TEST_F(BuiltinResourceManagerTest, FillingTwiceGivesTheSameTable)
{
    table.InitializeResources();
    const size_t count = table.GetResources().size();
    const InstanceID arial = table.GetResourceInstanceID(ClassID(Font), kArial);
    table.InitializeResources();
    EXPECT_EQ(table.GetResources().size(), count);
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Font), kArial), arial);
}

TEST_F(BuiltinResourceManagerTest, RegisterResourceAddsOneRowForTheBuiltinFile)
{
    const InstanceID id = table.RegisterResource(4242, "Extra.shader", "Shader");
    EXPECT_EQ(id, GetPersistentManager()->InstanceIDFromPathAndLocalID("Library/orvex default resources", 4242));
    ASSERT_EQ(table.GetResources().size(), 1u);
    EXPECT_EQ(table.GetResources()[0].classID, ClassID(Shader));
    EXPECT_EQ(table.GetResources()[0].localIdentifier, 4242);
    // A class that is not in the build gets no class ID.
    table.RegisterResource(4243, "Extra.thing", "NoSuchClass");
    EXPECT_EQ(table.GetResources()[1].classID, -1);
}

TEST_F(BuiltinResourceManagerTest, InstanceIDsNeedExactlyTheNameAndTheClass)
{
    table.InitializeResources();
    EXPECT_NE(table.GetResourceInstanceID(ClassID(Font), kArial), 0);
    EXPECT_NE(table.GetResourceInstanceID(ClassID(Material), kArial), 0);
    EXPECT_NE(table.GetResourceInstanceID(ClassID(Font), kArial), table.GetResourceInstanceID(ClassID(Material), kArial));
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Font), "arial.ttf"), 0);
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Mesh), kArial), 0);
    // A base class names no row.
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Texture), "Soft.psd"), 0);
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Shader), "Nothing.shader"), 0);
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Shader), nullptr), 0);
}

TEST_F(BuiltinResourceManagerTest, FetchingLoadsTheObjectOnceByNameAndClass)
{
    table.InitializeResources();
    const InstanceID fontID = table.GetResourceInstanceID(ClassID(Font), kArial);
    EXPECT_EQ(Object::IDToPointer(fontID), nullptr);

    std::string log;
    Object* font = Fetch(ClassID(Font), kArial, log);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;
    EXPECT_EQ(font->GetInstanceID(), fontID);
    EXPECT_EQ(font->GetClassID(), ClassID(Font));
    EXPECT_STREQ(font->GetName(), "ArialFont");
    EXPECT_TRUE(font->IsPersistent());
    EXPECT_EQ(table.GetResource(ClassID(Font), kArial), font);

    // The same name as another class is another object.
    Object* material = Fetch(ClassID(Material), kArial, log);
    ASSERT_NE(material, nullptr);
    EXPECT_NE(material, font);
    EXPECT_EQ(log.find("could not be loaded"), std::string::npos) << log;
    EXPECT_STREQ(material->GetName(), "ArialMaterial");
    EXPECT_EQ(material->GetClassID(), ClassID(Material));

    Object* cube = table.GetResource(ClassID(Mesh), "Cube.fbx");
    ASSERT_NE(cube, nullptr);
    EXPECT_STREQ(cube->GetName(), "Cube");
    Object* script = table.GetResource(ClassID(MonoScript), "UserAuthorizationDialog");
    ASSERT_NE(script, nullptr);
    EXPECT_STREQ(script->GetName(), "UserAuthorizationDialog");
    Object* sprites = table.GetResource(ClassID(Material), "Sprites-Default.mat");
    ASSERT_NE(sprites, nullptr);
    EXPECT_STREQ(sprites->GetName(), "SpritesDefault");
}

namespace
{
// In a process of its own: registers Texture2D, stores the font and the texture of
// "Arial.ttf" and fetches both; exits 0 when every check held.
void FetchArialAsFontAndAsTexture(BuiltinResourceManager& table)
{
    bool ok = true;
    auto check = [&](bool condition, const char* what)
    {
        if (!condition)
        {
            std::fprintf(stderr, "failed: %s\n", what);
            ok = false;
        }
    };
    serializetest::RegisterTableClass(ClassID(Texture2D), &ConstructObject<TestAsset<ClassID(Texture2D)>>);
    SerializedFileWriter writer;
    {
        FixtureMapping mapping;
        AddAssets(writer, mapping,
                  {{10102, ClassID(Font), "ArialFont"},
                   {10103, ClassID(Texture2D), "ArialTexture"},
                   {10001, ClassID(Texture2D), "Soft"}});
    }
    // The file is opened on the first fetch: the fixture's file can still be replaced.
    check(WriteFile(TempPath("builtin_resources"), writer.Write()), "file written");
    table.InitializeResources();
    Object* font = table.GetResource(ClassID(Font), kArial);
    Object* texture = table.GetResource(ClassID(Texture2D), kArial);
    check(font != nullptr && texture != nullptr, "both fetched");
    check(font != texture, "two objects");
    check(font != nullptr && std::strcmp(font->GetName(), "ArialFont") == 0, "the font");
    check(texture != nullptr && std::strcmp(texture->GetName(), "ArialTexture") == 0, "the texture");
    check(texture != nullptr && texture->GetClassID() == ClassID(Texture2D), "a texture");
    Object* soft = table.GetResource(ClassID(Texture2D), "Soft.psd");
    check(soft != nullptr && std::strcmp(soft->GetName(), "Soft") == 0, "Soft.psd");
    const std::string log = CaptureLog([&] { check(table.GetResource(ClassID(Mesh), kArial) == nullptr, "no mesh"); });
    check(log.find(MissingMessage(kArial)) != std::string::npos, "the error for the mesh");
    table.DestroyResources();
    std::exit(ok ? 0 : 1);
}
} // namespace

// The Texture2D class is registered only in a child process: in the suite's own process it
// stays the loaded-object queue tests' fake.
TEST_F(BuiltinResourceManagerTest, ArialAsFontAndAsTextureAreTwoObjectsAndAsMeshTheError)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(FetchArialAsFontAndAsTexture(table), ::testing::ExitedWithCode(0), "");
}

TEST_F(BuiltinResourceManagerTest, MissingRowsObjectsAndWrongClassesGiveTheErrorAndNull)
{
    table.InitializeResources();
    struct Case
    {
        int classID;
        const char* name;
    };
    const Case cases[] = {
        // No row: "Arial.ttf" names no mesh; names compare with case.
        {ClassID(Mesh), kArial},
        {ClassID(Font), "arial.ttf"},
        {ClassID(Shader), "Nothing.shader"},
        // A row whose object the file does not hold.
        {ClassID(Mesh), "Sphere.fbx"},
        // A row whose stored object is of another class.
        {ClassID(Shader), "Internal-Clear.shader"},
    };
    for (const Case& c : cases)
    {
        std::string log;
        EXPECT_EQ(Fetch(c.classID, c.name, log), nullptr) << c.name;
        EXPECT_NE(log.find(MissingMessage(c.name)), std::string::npos) << c.name << ": " << log;
    }
    // The stored mesh was loaded, but it is not handed out as a shader.
    EXPECT_NE(Object::IDToPointer(table.GetResourceInstanceID(ClassID(Shader), "Internal-Clear.shader")), nullptr);
}

TEST_F(BuiltinResourceManagerTest, BeforeInitialisationOnlyTheEarlyNamesAreLookedUp)
{
    struct Case
    {
        int classID;
        const char* name;
        bool reported;
    };
    const Case cases[] = {
        // Looked up in the (still empty) table: the error.
        {ClassID(Texture2D), "Soft.psd", true},
        {ClassID(Shader), "Internal-Halo.shader", true},
        {ClassID(Shader), "Internal-GUITexture.shader", true},
        {ClassID(Shader), "UI/UI-Default.shader", true},
        {ClassID(Shader), "UI/UI-DefaultFont.shader", true},
        {ClassID(Shader), "Normal-Diffuse.shader", true},
        // Any other name: null without a message.
        {ClassID(Mesh), "Cube.fbx", false},
        {ClassID(Font), kArial, false},
        {ClassID(Texture2D), "soft.psd", false},
    };
    for (const Case& c : cases)
    {
        std::string log;
        EXPECT_EQ(Fetch(c.classID, c.name, log), nullptr) << c.name;
        if (c.reported)
            EXPECT_NE(log.find(MissingMessage(c.name)), std::string::npos) << c.name << ": " << log;
        else
            EXPECT_EQ(log, "") << c.name;
    }
    EXPECT_FALSE(table.IsInitialized());
}

TEST_F(BuiltinResourceManagerTest, DestroyingDestroysTheLoadedObjectsAndEmptiesTheTable)
{
    table.InitializeResources();
    Object* font = table.GetResource(ClassID(Font), kArial);
    Object* cube = table.GetResource(ClassID(Mesh), "Cube.fbx");
    ASSERT_NE(font, nullptr);
    ASSERT_NE(cube, nullptr);
    const InstanceID fontID = font->GetInstanceID();
    const InstanceID cubeID = cube->GetInstanceID();

    table.DestroyResources();
    EXPECT_EQ(Object::IDToPointer(fontID), nullptr);
    EXPECT_EQ(Object::IDToPointer(cubeID), nullptr);
    EXPECT_TRUE(table.GetResources().empty());
    EXPECT_TRUE(table.IsInitialized());
    EXPECT_EQ(table.GetResourceInstanceID(ClassID(Font), kArial), 0);

    // Every fetch now gives the error, the early names and the others alike.
    for (const char* name : {kArial, "Cube.fbx", "Soft.psd"})
    {
        std::string log;
        EXPECT_EQ(Fetch(ClassID(Font), name, log), nullptr) << name;
        EXPECT_NE(log.find(MissingMessage(name)), std::string::npos) << name << ": " << log;
    }
}

TEST(BuiltinResourceManagerGlobal, OneTableForTheWholeRun)
{
    BuiltinResourceManager& table = GetBuiltinResourceManager();
    EXPECT_EQ(&table, &GetBuiltinResourceManager());
}
} // namespace BuiltinResourceManagerTestsFile
