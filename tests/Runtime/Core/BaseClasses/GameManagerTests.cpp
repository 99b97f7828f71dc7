#include <gtest/gtest.h>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"

namespace GameManagerTestsFile
{
using namespace objecttest;

namespace
{
// A manager directly below GameManager keeps Object's name.
class PlainManager : public GameManager
{
public:
    static constexpr int kClassID = 276;
    explicit PlainManager(MemoryLabel label) : GameManager(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
};

class GameManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RegisterTestClasses();
        Object::RegisterClass(PlainManager::kClassID, ClassID(GameManager), "PlainManager",
                              sizeof(PlainManager), &ConstructObject<PlainManager>, false);
        Object::InitializeAllClasses();
        saved = GetManagerTable();
    }
    void TearDown() override { GetManagerTable() = saved; }
    ManagerTable saved;
};
} // namespace

TEST_F(GameManagerTest, NamesAndSceneCollection)
{
    Object* global = ProduceTestObject(TestGlobalManagerA::kClassID);
    Object* level = ProduceTestObject(TestLevelManagerA::kClassID);
    Object* kept = ProduceTestObject(TestKeptLevelManager::kClassID);
    Object* plain = ProduceTestObject(PlainManager::kClassID);
    ASSERT_NE(nullptr, global);
    ASSERT_NE(nullptr, level);
    ASSERT_NE(nullptr, kept);
    ASSERT_NE(nullptr, plain);

    EXPECT_STREQ("TestGlobalManagerA", global->GetName());
    EXPECT_STREQ("TestLevelManagerA", level->GetName());
    EXPECT_STREQ("", plain->GetName());
    EXPECT_FALSE(static_cast<GameManager*>(global)->IsCollectedWithScene());
    EXPECT_TRUE(static_cast<GameManager*>(level)->IsCollectedWithScene());
    EXPECT_FALSE(static_cast<GameManager*>(kept)->IsCollectedWithScene());
    EXPECT_FALSE(static_cast<GameManager*>(plain)->IsCollectedWithScene());
    EXPECT_TRUE(global->IsDerivedFrom(ClassID(GlobalGameManager)));
    EXPECT_TRUE(level->IsDerivedFrom(ClassID(LevelGameManager)));
    EXPECT_TRUE(level->IsDerivedFrom(ClassID(GameManager)));
    EXPECT_FALSE(level->IsDerivedFrom(ClassID(GlobalGameManager)));

    for (Object* object : {global, level, kept, plain})
        DestroySingleObject(object);
}

TEST_F(GameManagerTest, DestroyingAManagerClearsEverySlotThatHoldsIt)
{
    Object* manager = ProduceTestObject(TestGlobalManagerB::kClassID);
    Object* other = ProduceTestObject(TestGlobalManagerC::kClassID);
    SetManagerByIndex(kTimeManager, manager);
    SetManagerByIndex(kTagManager, manager);
    SetManagerByIndex(kRenderSettings, other);
    DestroySingleObject(manager);
    EXPECT_EQ(nullptr, ManagerByIndex(kTimeManager));
    EXPECT_EQ(nullptr, ManagerByIndex(kTagManager));
    EXPECT_EQ(other, ManagerByIndex(kRenderSettings));
    DestroySingleObject(other);
    EXPECT_FALSE(IsManagerPresent(kRenderSettings));
}
} // namespace GameManagerTestsFile
