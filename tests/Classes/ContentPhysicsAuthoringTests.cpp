// The sources' 2D physics: several 2D colliders on one object (a keeper's watching and
// blocking boxes), a collider taking a 2D physics material asset, and the errors that stop
// the build (a material's unknown field, any other class written twice for one object).
#include <gtest/gtest.h>
#include <filesystem>
#include <fstream>
#include <string>
#include "Runtime/Core/BaseClasses/Object.h"
#include "Tools/PlayerDataBuilder/PlayerDataBuilder.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace
{
void WriteText(const std::string& path, const std::string& text)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

const char kKeeperScene[] = R"({"objects": [
  {"name": "Main Camera", "tag": "MainCamera", "components": [{"class": "Camera"}]},
  {"name": "Keeper", "components": [
    {"class": "BoxCollider2D", "fields": {"m_IsTrigger": true, "m_Size": [6, 6]}},
    {"class": "BoxCollider2D", "fields": {"m_Size": [1, 3], "m_Material": {"asset": "Bouncy"}}}]}
]})";

class ContentPhysicsAuthoring : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        m_Root = TestTempFolder("content_physics");
        std::filesystem::remove_all(m_Root);
        WriteText(m_Root + "/Content/Build.json", R"({"scenes": ["Field"]})");
        WriteText(m_Root + "/Content/Scenes/Field.json", kKeeperScene);
        WriteText(m_Root + "/Content/Assets/Bouncy.json", R"({"physicsMaterial2D": {"friction": 0.4, "bounciness": 0.6}})");
    }
    void TearDown() override { std::filesystem::remove_all(m_Root); }

    bool Build(std::string& error)
    {
        PlayerDataOptions options;
        options.contentFolder = m_Root + "/Content";
        return BuildPlayerDataFolder(m_Root + "/Data", options, error);
    }

    std::string m_Root;
};
} // namespace

TEST_F(ContentPhysicsAuthoring, AnObjectTakesTwoCollidersAndAColliderAPhysicsMaterial)
{
    std::string error;
    EXPECT_TRUE(Build(error)) << error;
    EXPECT_TRUE(std::filesystem::exists(m_Root + "/Data/mainData"));
}

TEST_F(ContentPhysicsAuthoring, ASourceErrorOfThePhysicsStopsTheBuild)
{
    const struct
    {
        const char* what;
        const char* file;
        const char* text;
        const char* message;
    } rows[] = {
        {"a material's unknown field", "Assets/Bouncy.json", R"({"physicsMaterial2D": {"bounce": 1}})",
         "field bounce: unknown field of PhysicsMaterial2D"},
        {"a material that is no object", "Assets/Bouncy.json", R"({"physicsMaterial2D": 0.6})", "physicsMaterial2D"},
        {"a render material where a physics one goes", "Assets/Bouncy.json", R"({"material": {"shader": "Sprites/Default"}})",
         "is a Material, not a PhysicsMaterial2D"},
        {"two renderers on one object", "Scenes/Field.json",
         R"({"objects": [{"name": "A", "components": [{"class": "SpriteRenderer"}, {"class": "SpriteRenderer"}]}]})",
         "the object has a SpriteRenderer already"},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        SetUp();
        WriteText(m_Root + "/Content/" + row.file, row.text);
        std::string error;
        EXPECT_FALSE(Build(error));
        EXPECT_NE(std::string::npos, error.find(m_Root + "/Content/")) << error;
        EXPECT_NE(std::string::npos, error.find(row.message)) << error;
    }
}
