#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>
#include "ObjectTestSupport.h"
#include "Runtime/Core/BaseClasses/ClassRegistry.h"
#include "Runtime/Core/BaseClasses/RTTI.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"
#include "Runtime/Core/Containers/dynamic_array.h"

namespace ClassRegistryTestsFile
{
using namespace objecttest;

namespace
{
// Walks the table's base links: the expectation is built from the rows, not the bit table.
bool TableRowDerivesFrom(int classID, int baseClassID)
{
    for (const RegisteredClassRow* row = FindRegisteredClassRow(classID); row != nullptr;
         row = FindRegisteredClassRow(row->baseClassID))
    {
        if (row->classID == baseClassID)
            return true;
    }
    return false;
}

std::vector<int> TableRowsDerivedFrom(int baseClassID, bool onlyConcrete)
{
    std::vector<int> rows;
    for (const RegisteredClassRow& row : kRegisteredClassRows)
    {
        if (TableRowDerivesFrom(row.classID, baseClassID) && !(onlyConcrete && row.isAbstract))
            rows.push_back(row.classID);
    }
    return rows;
}

class ClassRegistryTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterTestClasses(); }
};
} // namespace

TEST(RegisteredClasses, TableHoldsThePlayersClassesInIDOrder)
{
    EXPECT_EQ(91u, kRegisteredClassRowCount);
    std::set<std::string> names;
    int previous = -1;
    for (const RegisteredClassRow& row : kRegisteredClassRows)
    {
        EXPECT_GT(row.classID, previous);
        EXPECT_LT(row.classID, kClassCount);
        previous = row.classID;
        EXPECT_TRUE(names.insert(row.className).second) << row.className;
        if (row.classID == 0)
        {
            EXPECT_EQ(-1, row.baseClassID);
        }
        else
        {
            EXPECT_NE(nullptr, FindRegisteredClassRow(row.baseClassID)) << row.className;
        }
    }
}

TEST(RegisteredClasses, RowsAndIDs)
{
    struct Case
    {
        int classID;
        const char* name;
        int base;
        bool isAbstract;
    };
    const Case cases[] = {
        {0, "Object", -1, true},          {2, "Component", 18, false},
        {4, "Transform", 2, false},       {8, "Behaviour", 2, true},
        {9, "GameManager", 0, true},      {78, "TagManager", 6, false},
        {114, "MonoBehaviour", 8, false}, {130, "NamedObject", 18, true},
        {224, "RectTransform", 4, false}, {302, "CloudServiceHandlerBehaviour", 8, false},
    };
    for (const Case& c : cases)
    {
        const RegisteredClassRow* row = FindRegisteredClassRow(c.classID);
        ASSERT_NE(nullptr, row) << c.classID;
        EXPECT_STREQ(c.name, row->className);
        EXPECT_EQ(c.base, row->baseClassID);
        EXPECT_EQ(c.isAbstract, row->isAbstract);
    }
    EXPECT_EQ(4, ClassID(Transform));
    EXPECT_EQ(224, ClassID(RectTransform));
    EXPECT_EQ(nullptr, FindRegisteredClassRow(7));
    EXPECT_EQ(nullptr, FindRegisteredClassRow(303));
}

TEST_F(ClassRegistryTest, ClassesWithCodeAreRegisteredFromTheirRows)
{
    const int withCode[] = {ClassID(Object), ClassID(EditorExtension), ClassID(GameManager),
                            ClassID(LevelGameManager), ClassID(GlobalGameManager)};
    for (int classID : withCode)
    {
        const RTTI* rtti = Object::ClassIDToRTTI(classID);
        ASSERT_NE(nullptr, rtti) << classID;
        const RegisteredClassRow* row = FindRegisteredClassRow(classID);
        EXPECT_STREQ(row->className, rtti->className);
        EXPECT_EQ(row->isAbstract, rtti->isAbstract);
        EXPECT_EQ(classID, rtti->classID);
        if (row->baseClassID >= 0)
        {
            ASSERT_NE(nullptr, rtti->base);
            EXPECT_EQ(row->baseClassID, rtti->base->classID);
        }
        else
        {
            EXPECT_EQ(nullptr, rtti->base);
        }
    }
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(ClassID(Object))->factory);
    EXPECT_NE(nullptr, Object::ClassIDToRTTI(ClassID(EditorExtension))->factory);
    EXPECT_EQ(sizeof(TestObject), Object::ClassIDToRTTI(TestObject::kClassID)->size);
}

TEST_F(ClassRegistryTest, NamesAndIDsOfEveryRegisteredRow)
{
    int registered = 0;
    for (const RegisteredClassRow& row : kRegisteredClassRows)
    {
        if (Object::ClassIDToRTTI(row.classID) == nullptr)
            continue;
        ++registered;
        EXPECT_EQ(row.classID, Object::StringToClassID(row.className));
        EXPECT_STREQ(row.className, Object::ClassIDToString(row.classID));
    }
    EXPECT_GE(registered, 5);
    EXPECT_STREQ("", Object::ClassIDToString(7));
    EXPECT_STREQ("", Object::ClassIDToString(-3));
    EXPECT_EQ(-1, Object::StringToClassID("NoSuchClass"));
    EXPECT_EQ(-1, Object::StringToClassID(nullptr));
}

namespace
{
void RegisterCallbackClass()
{
    Object::RegisterClass(291, ClassID(Object), "CallbackClass", sizeof(Object), nullptr, true);
}
} // namespace

TEST_F(ClassRegistryTest, ARestoredStateForgetsWhatCameLater)
{
    ClassRegistryState* state = SaveClassRegistryState();
    Object::RegisterClass(290, TestObject::kClassID, "LaterClass", sizeof(TestObject), &ConstructObject<TestObject>,
                          false);
    RegisterClassCallbacks(291, &RegisterCallbackClass, nullptr, nullptr, nullptr);
    // A later class under a name already taken.
    Object::RegisterClass(292, ClassID(Object), "TestObject", sizeof(Object), nullptr, true);
    Object::InitializeAllClasses();
    ASSERT_NE(nullptr, Object::ClassIDToRTTI(291));
    EXPECT_TRUE(IsDerivedFromClassID(290, TestObject::kClassID));

    RestoreClassRegistryState(state);
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(290));
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(291));
    EXPECT_EQ(-1, Object::StringToClassID("LaterClass"));
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(292));
    EXPECT_EQ(TestObject::kClassID, Object::StringToClassID("TestObject"));
    EXPECT_FALSE(IsDerivedFromClassID(290, TestObject::kClassID));
    EXPECT_EQ(nullptr, Object::Produce(290, 0, kMemBaseObject, ObjectCreationMode::Default));
    // The later callbacks are forgotten too: registering again brings neither back.
    Object::InitializeAllClasses();
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(291));
    EXPECT_NE(nullptr, Object::ClassIDToRTTI(TestDerivedObject::kClassID));
}

TEST_F(ClassRegistryTest, ARestoredStateBringsBackWhatWentMissingWithItsBaseLinks)
{
    ClassRegistryState* state = SaveClassRegistryState();
    DestroyClassRegistry();
    CreateClassRegistry();
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(TestDerivedObject::kClassID));

    RestoreClassRegistryState(state);
    const RTTI* derived = Object::ClassIDToRTTI(TestDerivedObject::kClassID);
    ASSERT_NE(nullptr, derived);
    ASSERT_NE(nullptr, derived->base);
    EXPECT_EQ(TestObject::kClassID, derived->base->classID);
    EXPECT_STREQ("TestDerivedObject", derived->className);
    EXPECT_EQ(TestDerivedObject::kClassID, Object::StringToClassID("TestDerivedObject"));
    EXPECT_TRUE(IsDerivedFromClassID(TestDerivedObject::kClassID, ClassID(EditorExtension)));
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(ClassID(Object))->base);
    Object* object = Object::Produce(TestDerivedObject::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default);
    ASSERT_NE(nullptr, object);
    EXPECT_EQ(TestDerivedObject::kClassID, object->GetClassID());
    DestroySingleObject(object);
}

TEST_F(ClassRegistryTest, ClassNamesCompareCaseSensitively)
{
    RegisterTableRows({ClassID(Transform)});
    EXPECT_EQ(4, Object::StringToClassID("Transform"));
    EXPECT_EQ(-1, Object::StringToClassID("transform"));
    EXPECT_EQ(-1, Object::StringToClassID("Transform "));
}

TEST_F(ClassRegistryTest, DerivationFollowsTheTable)
{
    RegisterTableRows({ClassID(RectTransform), ClassID(TagManager)});
    struct Case
    {
        int classID;
        int base;
        bool derived;
    };
    const Case cases[] = {
        {4, 2, true},
        {224, 4, true},
        {224, 2, true},
        {224, 18, true},
        {224, 0, true},
        {2, 4, false},
        {4, 224, false},
        {78, 6, true},
        {78, 9, true},
        {78, 3, false},
        {3, 9, true},
        {6, 3, false},
        {9, 18, false},
        {TestDerivedObject::kClassID, TestObject::kClassID, true},
        {TestObject::kClassID, TestDerivedObject::kClassID, false},
        // Not registered.
        {7, 0, false},
        {0, 7, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.derived, IsDerivedFromClassID(c.classID, c.base)) << c.classID << " from " << c.base;

    for (int classID = 0; classID < kClassCount; ++classID)
    {
        if (Object::ClassIDToRTTI(classID) != nullptr)
        {
            EXPECT_TRUE(IsDerivedFromClassID(classID, classID)) << classID;
        }
    }
}

// Stored files may hold any class ID: those outside the table never reach the bit table.
TEST_F(ClassRegistryTest, ClassIDsOutsideTheTableDeriveFromNothing)
{
    const int outside[] = {-1, -2, -303, 303, 304, 2047, 4096, INT_MIN, INT_MAX};
    for (int classID : outside)
    {
        EXPECT_FALSE(IsDerivedFromClassID(classID, 0)) << classID;
        EXPECT_FALSE(IsDerivedFromClassID(0, classID)) << classID;
        EXPECT_FALSE(IsDerivedFromClassID(classID, classID)) << classID;
    }
}

TEST_F(ClassRegistryTest, ClassesOutsideTheTableAreRefused)
{
    LogCapture log;
    Object::RegisterClass(303, 0, "TooHigh", sizeof(TestObject), &ConstructObject<TestObject>, false);
    Object::RegisterClass(-4, 0, "Negative", sizeof(TestObject), &ConstructObject<TestObject>, false);
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(303));
    EXPECT_EQ(nullptr, Object::ClassIDToRTTI(-4));
    EXPECT_EQ(-1, Object::StringToClassID("TooHigh"));
    EXPECT_EQ(nullptr, Object::Produce(303, 0, kMemBaseObject, ObjectCreationMode::Default));
    EXPECT_EQ(2u, log.messages.size());
}

TEST_F(ClassRegistryTest, FirstRegistrationOfAClassIDWins)
{
    Object::RegisterClass(TestObject::kClassID, ClassID(GameManager), "ImpostorObject", 8, nullptr, true);
    const RTTI* rtti = Object::ClassIDToRTTI(TestObject::kClassID);
    ASSERT_NE(nullptr, rtti);
    EXPECT_STREQ("TestObject", rtti->className);
    EXPECT_FALSE(rtti->isAbstract);
    EXPECT_EQ(-1, Object::StringToClassID("ImpostorObject"));
    EXPECT_EQ(ClassID(EditorExtension), Object::GetSuperClassID(TestObject::kClassID));
}

TEST_F(ClassRegistryTest, SuperClassIDs)
{
    RegisterTableRows({ClassID(RectTransform)});
    EXPECT_EQ(4, Object::GetSuperClassID(224));
    EXPECT_EQ(2, Object::GetSuperClassID(4));
    EXPECT_EQ(0, Object::GetSuperClassID(18));
    EXPECT_EQ(0, Object::GetSuperClassID(0));
    EXPECT_EQ(0, Object::GetSuperClassID(7));
}

TEST_F(ClassRegistryTest, FindAllDerivedClassesOfBehaviour)
{
    std::vector<int> behaviours = TableRowsDerivedFrom(ClassID(Behaviour), false);
    RegisterTableRows(behaviours);

    dynamic_array<int> all;
    Object::FindAllDerivedClasses(ClassID(Behaviour), all, false);
    EXPECT_EQ(behaviours, std::vector<int>(all.begin(), all.end()));
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(8, all[0]);

    dynamic_array<int> concrete;
    concrete.push_back(-7);
    Object::FindAllDerivedClasses(ClassID(Behaviour), concrete, true);
    std::vector<int> expected = TableRowsDerivedFrom(ClassID(Behaviour), true);
    expected.insert(expected.begin(), -7);
    EXPECT_EQ(expected, std::vector<int>(concrete.begin(), concrete.end()));
    for (int abstractClass : {8, 53, 133, 180})
        EXPECT_EQ(concrete.end(), std::find(concrete.begin(), concrete.end(), abstractClass))
            << abstractClass;
    EXPECT_NE(concrete.end(), std::find(concrete.begin(), concrete.end(), 114));
}

TEST_F(ClassRegistryTest, ProducingWhatCannotBeBuiltGivesNullAndTakesNoID)
{
    RegisterTableRows({ClassID(Behaviour)});
    Object* before = ProduceTestObject();
    ASSERT_NE(nullptr, before);
    const int refused[] = {ClassID(Behaviour),
                           ClassID(GameManager),
                           ClassID(LevelGameManager),
                           ClassID(GlobalGameManager),
                           ClassID(Object),
                           TestAbstractObject::kClassID,
                           TestObjectWithoutFactory::kClassID,
                           7,
                           303,
                           -1};
    for (int classID : refused)
        EXPECT_EQ(nullptr, Object::Produce(classID, 0, kMemBaseObject, ObjectCreationMode::Default))
            << classID;
    Object* after = ProduceTestObject();
    ASSERT_NE(nullptr, after);
    EXPECT_EQ(before->GetInstanceID() - 2, after->GetInstanceID());
    DestroySingleObject(before);
    DestroySingleObject(after);
}

TEST_F(ClassRegistryTest, ProducedObjectsAreOfTheirClassUnderTheirLabel)
{
    Object* object = Object::Produce(TestDerivedObject::kClassID, 0, kMemAudio, ObjectCreationMode::Default);
    ASSERT_NE(nullptr, object);
    EXPECT_NE(nullptr, dynamic_cast<TestDerivedObject*>(object));
    EXPECT_EQ(kMemAudio, object->GetMemoryLabel());
    EXPECT_TRUE(object->IsDerivedFrom(TestObject::kClassID));
    EXPECT_TRUE(object->IsDerivedFrom(ClassID(EditorExtension)));
    EXPECT_FALSE(object->IsDerivedFrom(ClassID(GameManager)));
    EXPECT_STREQ("TestDerivedObject", object->GetClassName());
    EXPECT_EQ(0u, reinterpret_cast<uintptr_t>(object) % 16);
    DestroySingleObject(object);
}

namespace
{
// Checks in a fresh process (the class callback table is process-wide); the exit code
// carries the result.
int gChildFailures = 0;
#define CHILD_EXPECT(condition)                                                                              \
    do                                                                                                       \
    {                                                                                                        \
        if (!(condition))                                                                                    \
        {                                                                                                    \
            std::fprintf(stderr, "%s:%d: %s\n", __FILE__, __LINE__, #condition);                             \
            ++gChildFailures;                                                                                \
        }                                                                                                    \
    } while (0)

[[noreturn]] void ExitWithChildResult()
{
    std::fflush(stderr);
    std::_Exit(gChildFailures == 0 ? 0 : 1);
}

std::string gOrder;
void RegisterFirst()
{
    gOrder += "first;";
}
void RegisterSecond()
{
    gOrder += "second;";
}

[[noreturn]] void RecordClassTwice()
{
    LogCapture log;
    // A table row whose class has no code yet, so nothing recorded its callbacks before.
    RegisterClassCallbacks(ClassID(Camera), &RegisterFirst, nullptr, nullptr, nullptr);
    CHILD_EXPECT(log.messages.empty());
    RegisterClassCallbacks(ClassID(Camera), &RegisterSecond, nullptr, nullptr, nullptr);
    CHILD_EXPECT(log.messages.size() == 1);
    CHILD_EXPECT(log.Contains("ClassID: 20 is already registered. ClassID's have to be unique"));
    CHILD_EXPECT(!log.modes.empty() && log.modes[0] == 0x8011);
    Object::InitializeAllClasses();
    CHILD_EXPECT(gOrder == "second;");
    ExitWithChildResult();
}

void Record281Init()
{
    gOrder += "init281;";
}
void Record282Init()
{
    gOrder += "init282;";
}
void Record281Post()
{
    gOrder += "post281;";
}
void Record282Post()
{
    gOrder += "post282;";
}
void Record281Cleanup()
{
    gOrder += "cleanup281;";
}
void Record282Cleanup()
{
    gOrder += "cleanup282;";
}
void Register290()
{
    gOrder += "register290;";
}
void Register283()
{
    gOrder += "register283;";
    // Past the table's end: the same walk reaches it.
    RegisterClassCallbacks(290, &Register290, nullptr, nullptr, nullptr);
}

[[noreturn]] void RunCallbacksInClassIDOrder()
{
    RegisterClassCallbacks(282, nullptr, &Record282Init, &Record282Post, &Record282Cleanup);
    RegisterClassCallbacks(281, nullptr, &Record281Init, &Record281Post, &Record281Cleanup);
    RegisterClassCallbacks(283, &Register283, nullptr, nullptr, nullptr);
    Object::InitializeAllClasses();
    CHILD_EXPECT(gOrder == "register283;register290;");
    CHILD_EXPECT(Object::ClassIDToRTTI(ClassID(GlobalGameManager)) != nullptr);
    gOrder.clear();
    Object::CallInitializeClassCallbacks();
    Object::CallPostInitializeClassCallbacks();
    CHILD_EXPECT(gOrder == "init281;init282;post281;post282;");
    gOrder.clear();
    Object::CleanupAllClasses();
    CHILD_EXPECT(gOrder == "cleanup281;cleanup282;");
    // The table is gone: nothing runs again, and a new recording starts a new table.
    gOrder.clear();
    Object::CleanupAllClasses();
    Object::CallInitializeClassCallbacks();
    CHILD_EXPECT(gOrder.empty());
    RegisterClassCallbacks(281, nullptr, &Record281Init, nullptr, nullptr);
    Object::CallInitializeClassCallbacks();
    CHILD_EXPECT(gOrder == "init281;");
    ExitWithChildResult();
}

[[noreturn]] void RefuseCallbacksOutsideTheTable()
{
    LogCapture log;
    RegisterClassCallbacks(303, &RegisterFirst, nullptr, nullptr, nullptr);
    RegisterClassCallbacks(-1, &RegisterFirst, nullptr, nullptr, nullptr);
    CHILD_EXPECT(log.messages.size() == 2);
    Object::InitializeAllClasses();
    CHILD_EXPECT(gOrder.empty());
    ExitWithChildResult();
}
} // namespace

TEST(ClassCallbacksDeathTest, RecordingAClassTwiceIsLoggedAndKeepsTheSecondSet)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RecordClassTwice(), ::testing::ExitedWithCode(0), "");
}

TEST(ClassCallbacksDeathTest, CallbacksRunInClassIDOrder)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RunCallbacksInClassIDOrder(), ::testing::ExitedWithCode(0), "");
}

TEST(ClassCallbacksDeathTest, CallbacksOutsideTheTableAreRefused)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(RefuseCallbacksOutsideTheTable(), ::testing::ExitedWithCode(0), "");
}
} // namespace ClassRegistryTestsFile
