#include <gtest/gtest.h>
#include <set>
#include <utility>
#include <vector>
#include "SerializeTestSupport.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/IDCollectorFunctor.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/RemapFunctorTempRemapTable.h"
#include "Runtime/Serialize/TransferFlags.h"

namespace PPtrRemapTransferTestsFile
{
using namespace serializetest;
using Orvex::Component;
using Orvex::GameObject;

namespace
{
// Records each visit and answers the ID plus 1000.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) override
    {
        visits.emplace_back(oldInstanceID, metaFlags);
        return oldInstanceID + 1000;
    }
    std::vector<std::pair<InstanceID, uint32_t>> visits;
};

class PPtrRemapTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpSerializeTestClasses(); }
    void TearDown() override
    {
        for (auto it = created.rbegin(); it != created.rend(); ++it)
            DestroySingleObject(*it);
    }
    template <class T> T& Make()
    {
        T& object = NewObject<T>();
        created.push_back(&object);
        return object;
    }
    std::vector<Object*> created;
};

ReferenceRecord Record(int number, InstanceID target)
{
    ReferenceRecord record;
    record.number = number;
    record.target = PPtr<Object>(target);
    return record;
}

TEST_F(PPtrRemapTest, TableRewritesEveryListedReferenceAndKeepsOthers)
{
    ReferenceHolder& holder = Make<ReferenceHolder>();
    const InstanceID a = 100, b = 102, outside = 104, aClone = -500, bClone = -502;
    holder.single = PPtr<Object>(a);
    holder.text = "unchanged";
    holder.list = {PPtr<Object>(a), PPtr<Object>(outside), PPtr<Object>(), PPtr<Object>(b)};
    holder.records = {Record(1, b), Record(2, outside)};

    InstanceIDRemapTable table;
    table.push_back(InstanceIDRemapPair(b, bClone));
    table.push_back(InstanceIDRemapPair(a, aClone));
    SortInstanceIDRemapTable(table);
    RemapFunctorTempRemapTable functor(table);
    PPtrRemapTransfer transfer(0, functor, true);
    holder.VirtualRedirectTransfer(transfer);

    EXPECT_EQ(aClone, holder.single.GetInstanceID());
    const std::vector<InstanceID> expectedList = {aClone, outside, 0, bClone};
    std::vector<InstanceID> list;
    for (const PPtr<Object>& reference : holder.list)
        list.push_back(reference.GetInstanceID());
    EXPECT_EQ(expectedList, list);
    EXPECT_EQ(bClone, holder.records[0].target.GetInstanceID());
    EXPECT_EQ(outside, holder.records[1].target.GetInstanceID());
    EXPECT_EQ(1, holder.records[0].number);
    EXPECT_EQ("unchanged", holder.text);
    EXPECT_EQ(1u, transfer.GetMetaFlagDepth());
}

TEST_F(PPtrRemapTest, FunctorSeesEachReferenceWithTheCombinedMetaFlags)
{
    ReferenceHolder& holder = Make<ReferenceHolder>();
    holder.single = PPtr<Object>(10);
    holder.list = {PPtr<Object>(12), PPtr<Object>()};
    holder.records = {Record(1, 14)};
    RecordingFunctor functor;
    PPtrRemapTransfer transfer(0, functor, false);
    holder.VirtualRedirectTransfer(transfer);

    const std::vector<std::pair<InstanceID, uint32_t>> expected = {{10, 0x40}, {12, 0x1}, {0, 0x1}, {14, 0x50}};
    EXPECT_EQ(expected, functor.visits);
    // Without write-back the answers are not stored.
    EXPECT_EQ(10, holder.single.GetInstanceID());
    EXPECT_EQ(14, holder.records[0].target.GetInstanceID());
}

TEST_F(PPtrRemapTest, TableAnswersUnlistedIDsUnchanged)
{
    InstanceIDRemapTable table;
    for (InstanceID source : {40, 20, 60, 10})
        table.push_back(InstanceIDRemapPair(source, -source));
    SortInstanceIDRemapTable(table);
    RemapFunctorTempRemapTable functor(table);
    const std::vector<std::pair<InstanceID, InstanceID>> cases = {
        {10, -10}, {20, -20}, {40, -40}, {60, -60}, {0, 0}, {30, 30}, {70, 70}, {-10, -10}, {5, 5}};
    for (const auto& test : cases)
        EXPECT_EQ(test.second, functor.GenerateInstanceID(test.first, 0)) << test.first;
    InstanceIDRemapTable empty;
    EXPECT_EQ(8, RemapFunctorTempRemapTable(empty).GenerateInstanceID(8, 0x40));
}

TEST_F(PPtrRemapTest, GameObjectAndComponentLinksFollowTheirClones)
{
    GameObject& gameObject = Make<GameObject>();
    Component& first = Make<Component>();
    Component& second = Make<Component>();
    gameObject.AddComponentWithoutNotification(first);
    gameObject.AddComponentWithoutNotification(second);
    GameObject& gameObjectClone = Make<GameObject>();
    Component& firstClone = Make<Component>();

    InstanceIDRemapTable table;
    table.push_back(InstanceIDRemapPair(gameObject.GetInstanceID(), gameObjectClone.GetInstanceID()));
    table.push_back(InstanceIDRemapPair(first.GetInstanceID(), firstClone.GetInstanceID()));
    SortInstanceIDRemapTable(table);
    RemapFunctorTempRemapTable functor(table);

    PPtrRemapTransfer remap(0, functor, true);
    gameObject.VirtualRedirectTransfer(remap);
    first.VirtualRedirectTransfer(remap);
    EXPECT_EQ(&firstClone, gameObject.GetComponentPtrAtIndex(0));
    EXPECT_EQ(&second, gameObject.GetComponentPtrAtIndex(1));
    EXPECT_EQ(ClassID(Component), gameObject.GetComponentClassIDAtIndex(0));
    EXPECT_EQ(&gameObjectClone, first.GetGameObjectPtr());
    // The list still names the component that was not cloned.
    EXPECT_EQ(&gameObject, second.GetGameObjectPtr()) << "second was not remapped";

    // The in-memory copies leave the links alone: nothing is visited.
    RecordingFunctor recorder;
    PPtrRemapTransfer cloning(kIsCloningObject, recorder, true);
    gameObject.VirtualRedirectTransfer(cloning);
    first.VirtualRedirectTransfer(cloning);
    EXPECT_TRUE(recorder.visits.empty());

    // Without it each link is visited with the ownership flags.
    PPtrRemapTransfer plain(0, recorder, false);
    gameObject.VirtualRedirectTransfer(plain);
    const std::vector<std::pair<InstanceID, uint32_t>> expected = {{firstClone.GetInstanceID(), 0x10041},
                                                                   {second.GetInstanceID(), 0x10041}};
    EXPECT_EQ(expected, recorder.visits);
    while (gameObject.GetComponentCount() > 0)
        gameObject.RemoveComponentAtIndex(0);
}

TEST_F(PPtrRemapTest, CollectorFollowsOnlyStrongReferencesAndVisitsCyclesOnce)
{
    ReferenceHolder& root = Make<ReferenceHolder>();
    ReferenceHolder& partner = Make<ReferenceHolder>();
    ReferenceHolder& weak = Make<ReferenceHolder>();
    ReferenceHolder& deep = Make<ReferenceHolder>();
    ReferenceHolder& behindWeak = Make<ReferenceHolder>();
    root.single = PPtr<Object>(&partner);
    partner.single = PPtr<Object>(&root);
    root.list = {PPtr<Object>(&weak)};
    weak.single = PPtr<Object>(&behindWeak);
    partner.records = {Record(1, deep.GetInstanceID()), Record(2, 123456)};

    std::set<InstanceID> collected;
    CollectReferencedIDs(root, collected);
    const std::set<InstanceID> expected = {root.GetInstanceID(), partner.GetInstanceID(), deep.GetInstanceID()};
    EXPECT_EQ(expected, collected);
    // References are never changed by collecting.
    EXPECT_EQ(123456, partner.records[1].target.GetInstanceID());
    EXPECT_EQ(root.GetInstanceID(), partner.single.GetInstanceID());
}
} // namespace
} // namespace PPtrRemapTransferTestsFile
