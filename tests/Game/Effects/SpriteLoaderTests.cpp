#include "EffectsSceneTestSupport.h"
#include "Game/Effects/SpriteLoader.h"
#include "Platform/ScriptingRuntime/ScriptExceptions.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Graphics/Sprite.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "ScriptAPI/Rendering/Sprite.h"
#include "tests/ScriptAPI/ResourceTestFiles.h"

using Game::SpriteLoader;

namespace effectstest
{
namespace
{
class SpriteLoaderTest : public EffectsSceneTest
{
protected:
    void SetUp() override
    {
        EffectsSceneTest::SetUp();
        resources = std::make_unique<resourceapitest::InstalledResources>();
    }
    void TearDown() override
    {
        SpriteLoader::Flush();
        resources.reset();
        for (InstanceID id : m_Sprites)
            if (Object* sprite = Object::IDToPointer(id))
                DestroySingleObject(sprite);
        m_Sprites.clear();
        EffectsSceneTest::TearDown();
    }
    // Sprites of those names stored under "TexturePages/" + page.
    void Page(const std::string& page, const std::vector<std::string>& names)
    {
        for (const std::string& name : names)
        {
            Object* made = Object::Produce(ClassID(Sprite), 0, kMemBaseObject, ObjectCreationMode::Default);
            made->Reset();
            made->AfterLoad(AfterLoadMode::CreatedFromCode);
            static_cast<NamedObject*>(made)->SetName(name.c_str());
            m_Sprites.push_back(made->GetInstanceID());
            resources->Add("texturepages/" + page + "/" + name, made->GetInstanceID());
        }
    }
    static std::string NameOf(const Ref<OrvexEngine::Sprite>& sprite)
    {
        return sprite ? std::string(sprite->get_name().View()) : std::string("(none)");
    }

    std::unique_ptr<resourceapitest::InstalledResources> resources;

private:
    std::vector<InstanceID> m_Sprites;
};

TEST_F(SpriteLoaderTest, SpritesAreFoundByTheirKeyBeforeTheFirstDot)
{
    Page("menu", {"menu", "ball.0", "shirt.1"});
    EXPECT_FALSE(SpriteLoader::SpriteExists("menu", "ball")) << "not cached yet";
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("menu", "ball")), "ball.0");
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("menu", "shirt")), "shirt.1");
    EXPECT_TRUE(SpriteLoader::SpriteExists("menu", "ball"));
    EXPECT_FALSE(SpriteLoader::SpriteExists("menu", "menu")) << "the page's own sprite has no key";
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("menu", "ball.0")), "(none)");
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite(ScriptString(), "ball")), "(none)");
    EXPECT_EQ(SpriteLoader::GetSpritePageName("ball"), "");
}

TEST_F(SpriteLoaderTest, DontLoadMatchesFullNamesAndCachesNothing)
{
    Page("menu", {"ball.0"});
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("menu", "ball.0", true)), "ball.0");
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("menu", "ball", true)), "(none)");
    EXPECT_EQ(SpriteLoader::CachedPageCount(), 0);
}

TEST_F(SpriteLoaderTest, ABadPageFailsAndCachesNothing)
{
    const struct
    {
        const char* page;
        std::vector<std::string> names;
    } cases[] = {{"nodot", {"ball"}}, {"twice", {"ball.0", "ball.1"}}};
    for (const auto& c : cases)
    {
        Page(c.page, c.names);
        EXPECT_THROW(SpriteLoader::GetSprite(c.page, "ball"), ArgumentException) << c.page;
        EXPECT_EQ(SpriteLoader::CachedPageCount(), 0) << c.page;
        EXPECT_THROW(SpriteLoader::GetSprite(c.page, "ball"), ArgumentException) << "tried again";
    }
}

TEST_F(SpriteLoaderTest, FlushForgetsThePagesAndTheNextRequestLoadsAgain)
{
    Page("menu", {"ball.0"});
    Page("empty", {});
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("empty", "ball")), "(none)");
    ASSERT_EQ(NameOf(SpriteLoader::GetSprite("menu", "ball")), "ball.0");
    EXPECT_EQ(SpriteLoader::CachedPageCount(), 2);
    Ref<OrvexEngine::Sprite> before = SpriteLoader::GetSprite("menu", "ball");
    SpriteLoader::Flush();
    EXPECT_EQ(SpriteLoader::CachedPageCount(), 0);
    EXPECT_FALSE(SpriteLoader::SpriteExists("menu", "ball"));
    EXPECT_FALSE(before) << "the page's sprites were unloaded";
    // Sprites made in code do not come back from a file: the page's new sprite shows that
    // the next request read the page again.
    Page("menu", {"ball.7"});
    EXPECT_EQ(NameOf(SpriteLoader::GetSprite("menu", "ball")), "ball.7");
    EXPECT_TRUE(SpriteLoader::SpriteExists("menu", "ball"));
}
} // namespace
} // namespace effectstest
