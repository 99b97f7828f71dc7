// Every figure the levels hold shows a drawn flash when it is hit: the child "HitImpactFX" that
// the footballer's and the opponents' hit handling switch on draws a picture.
#include <gtest/gtest.h>
#include <string>
#include "tests/Classes/ShippedDataRun.h"

namespace ShippedHitFlashTestsFile
{
namespace
{
using namespace shipped;

const Json* FindDescendant(const Json& object, const std::string& name)
{
    const auto children = object.find("children");
    if (children == object.end() || !children->is_array())
        return nullptr;
    for (const Json& child : *children)
    {
        if (child.value("name", std::string()) == name)
            return &child;
        if (const Json* found = FindDescendant(child, name))
            return found;
    }
    return nullptr;
}

TEST(ShippedHitFlash, EveryFiguresHitImpactChildDrawsAPicture)
{
    for (const char* prefab : {"Footballer", "Enemy", "EnemyHeavy", "EnemyHelmeted", "Keeper", "Mascot", "Referee"})
    {
        SCOPED_TRACE(prefab);
        const Json root = ReadJson(ContentFolder() + "/Prefabs/" + prefab + ".json")["prefab"];
        const Json* flash = FindDescendant(root, "HitImpactFX");
        ASSERT_NE(flash, nullptr);
        EXPECT_FALSE(flash->value("active", true)) << "it shows only on a hit";
        std::string asset;
        for (const Json& component : flash->value("components", Json::array()))
            if (component.value("class", std::string()) == "SpriteRenderer")
            {
                const Json sprite = component.value("fields", Json::object()).value("m_Sprite", Json::object());
                asset = sprite.is_object() ? sprite.value("asset", std::string()) : std::string();
            }
        ASSERT_FALSE(asset.empty()) << "no sprite renderer with a sprite asset";
        const Json sprite = ReadJson(ContentFolder() + "/Assets/" + asset + ".json")["sprite"];
        EXPECT_TRUE(sprite.contains("svg")) << asset << " is not drawn";
    }
}
} // namespace
} // namespace ShippedHitFlashTestsFile
