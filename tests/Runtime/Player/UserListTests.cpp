#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"
#include "Runtime/Core/BaseClasses/EditorExtension.h"
#include "Runtime/Core/GameObjects/MessageHandler.h"
#include "Runtime/Core/GameObjects/MessageIdentifier.h"
#include "Runtime/Player/UserList.h"

namespace
{
// An owner of lists and nodes that records the messages it receives. Class 260 has no row.
class UserListOwner : public EditorExtension
{
public:
    static constexpr int kClassID = 260;
    explicit UserListOwner(MemoryLabel label) : EditorExtension(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    std::string label;
};

std::vector<std::string> gReceived;
std::function<void(UserListOwner&)> gOnReceive;

void RecordMessage(Object* receiver, int, MessageData*)
{
    UserListOwner& owner = *static_cast<UserListOwner*>(receiver);
    gReceived.push_back(owner.label);
    if (gOnReceive)
        gOnReceive(owner);
}

class UserListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Object::InitializeAllClasses();
        if (Object::ClassIDToRTTI(UserListOwner::kClassID) == nullptr)
            Object::RegisterClass(UserListOwner::kClassID, ClassID(EditorExtension), "UserListOwner",
                                  sizeof(UserListOwner), &ConstructObject<UserListOwner>, false);
        DestroyMessageHandlers();
        CreateMessageHandlers();
        RegisterMessageHandler(UserListOwner::kClassID, kTransformChildrenChanged, &RecordMessage, 0);
        BuildMessageHandlerTable();
        gReceived.clear();
        gOnReceive = nullptr;
    }
    void TearDown() override
    {
        gOnReceive = nullptr;
        for (UserListOwner* owner : m_Owners)
            DestroySingleObject(owner);
        DestroyMessageHandlers();
        CreateMessageHandlers();
        BuildMessageHandlerTable();
    }

    UserListOwner* Owner(const char* label)
    {
        UserListOwner* owner = static_cast<UserListOwner*>(
            Object::Produce(UserListOwner::kClassID, 0, kMemBaseObject, ObjectCreationMode::Default));
        owner->label = label;
        m_Owners.push_back(owner);
        return owner;
    }

    // Every entry's back link leads to an entry that points back at it.
    static void ExpectConsistent(const UserList& list)
    {
        for (size_t i = 0; i < list.size(); ++i)
        {
            const UserList::Entry& entry = list[i];
            if (entry.IsNode())
            {
                EXPECT_EQ(&list, entry.PartnerNode()->GetList()) << i;
                EXPECT_EQ(int32_t(i), entry.PartnerNode()->GetIndex()) << i;
            }
            else
            {
                const UserList& partner = *entry.PartnerList();
                ASSERT_LT(size_t(entry.partnerIndex), partner.size()) << i;
                EXPECT_EQ(&list, partner[size_t(entry.partnerIndex)].PartnerList()) << i;
                EXPECT_EQ(int32_t(i), partner[size_t(entry.partnerIndex)].partnerIndex) << i;
            }
        }
    }

    std::vector<UserListOwner*> m_Owners;
};

TEST_F(UserListTest, AddUserLinksBothWays)
{
    UserList a(Owner("a")), b(Owner("b")), c(Owner("c"));
    UserList::AddUser(a, b);
    UserList::AddUser(a, c);
    UserList::AddUser(c, b);
    ASSERT_EQ(2u, a.size());
    ASSERT_EQ(2u, b.size());
    ASSERT_EQ(2u, c.size());
    EXPECT_EQ(&b, a[0].PartnerList());
    EXPECT_EQ(0, a[0].partnerIndex);
    EXPECT_EQ(&c, a[1].PartnerList());
    EXPECT_EQ(0, a[1].partnerIndex);
    EXPECT_EQ(&b, c[1].PartnerList());
    EXPECT_EQ(1, c[1].partnerIndex);
    for (const UserList* list : {&a, &b, &c})
        ExpectConsistent(*list);
}

TEST_F(UserListTest, NodesJoinOneListAtATime)
{
    UserList first(Owner("first")), second(Owner("second"));
    UserListNode n1(Owner("n1")), n2(Owner("n2")), n3(Owner("n3"));
    n1.SetList(&first);
    n2.SetList(&first);
    n3.SetList(&first);
    EXPECT_EQ(3u, first.size());
    EXPECT_EQ(2, n3.GetIndex());
    // Moving n1 fills its gap with the last entry.
    n1.SetList(&second);
    EXPECT_EQ(2u, first.size());
    EXPECT_EQ(0, n3.GetIndex());
    EXPECT_EQ(1, n2.GetIndex());
    EXPECT_EQ(&second, n1.GetList());
    EXPECT_EQ(0, n1.GetIndex());
    ExpectConsistent(first);
    ExpectConsistent(second);

    n2.Clear();
    EXPECT_FALSE(n2.IsLinked());
    EXPECT_EQ(-1, n2.GetIndex());
    EXPECT_EQ(1u, first.size());
    n2.Clear();
    EXPECT_EQ(1u, first.size());
    ExpectConsistent(first);
}

TEST_F(UserListTest, RemovingTheOnlyEntryLeavesAnEmptyList)
{
    UserList list(Owner("list"));
    UserListNode node(Owner("node"));
    UserListNode other(Owner("other"));
    UserList bystander(Owner("bystander"));
    other.SetList(&bystander);
    node.SetList(&list);
    node.Clear();
    EXPECT_EQ(0u, list.size());
    EXPECT_EQ(1u, bystander.size());
    EXPECT_EQ(0, other.GetIndex());
}

TEST_F(UserListTest, ClearingOneLinkedListRepairsTheOthers)
{
    UserList a(Owner("a")), b(Owner("b")), c(Owner("c")), d(Owner("d"));
    UserListNode node(Owner("node"));
    UserList::AddUser(b, a);
    UserList::AddUser(b, c);
    UserList::AddUser(b, d);
    UserList::AddUser(a, c);
    node.SetList(&b);
    UserList::AddUser(c, b);

    b.Clear();
    EXPECT_EQ(0u, b.size());
    EXPECT_FALSE(node.IsLinked());
    EXPECT_EQ(1u, a.size());
    EXPECT_EQ(&c, a[0].PartnerList());
    EXPECT_EQ(1u, c.size());
    EXPECT_EQ(&a, c[0].PartnerList());
    EXPECT_EQ(0u, d.size());
    for (const UserList* list : {&a, &b, &c, &d})
        ExpectConsistent(*list);
}

TEST_F(UserListTest, DestroyingAListUnlinksItsPartners)
{
    UserList kept(Owner("kept"));
    UserListNode node(Owner("node"));
    {
        UserList gone(Owner("gone"));
        UserList::AddUser(kept, gone);
        node.SetList(&gone);
    }
    EXPECT_EQ(0u, kept.size());
    EXPECT_FALSE(node.IsLinked());
}

TEST_F(UserListTest, SendMessageReachesPartnersLastFirst)
{
    UserList asset(Owner("asset"));
    UserList l1(Owner("l1")), l2(Owner("l2"));
    UserListNode n1(Owner("n1")), n2(Owner("n2"));
    UserList::AddUser(asset, l1);
    n1.SetList(&asset);
    UserList::AddUser(asset, l2);
    n2.SetList(&asset);

    MessageData data;
    asset.SendMessage(kTransformChildrenChanged, data);
    const std::vector<std::string> expected = {"n2", "l2", "n1", "l1"};
    EXPECT_EQ(expected, gReceived);
}

TEST_F(UserListTest, SendMessageGoesOnFromTheNewEndWhenADeliveryShrinksTheList)
{
    UserList asset(Owner("asset"));
    std::vector<UserListNode*> nodes;
    for (const char* label : {"a", "b", "c", "d", "e"})
    {
        nodes.push_back(new UserListNode(Owner(label)));
        nodes.back()->SetList(&asset);
    }
    // "d" unlinks itself and "e" (already reached) when it receives the message.
    gOnReceive = [&](UserListOwner& owner) {
        if (owner.label == "d")
        {
            nodes[3]->Clear();
            nodes[4]->Clear();
        }
    };
    MessageData data;
    asset.SendMessage(kTransformChildrenChanged, data);
    const std::vector<std::string> expected = {"e", "d", "c", "b", "a"};
    EXPECT_EQ(expected, gReceived);

    // A delivery that empties the list ends the walk.
    gReceived.clear();
    gOnReceive = [&](UserListOwner&) { asset.Clear(); };
    asset.SendMessage(kTransformChildrenChanged, data);
    EXPECT_EQ(1u, gReceived.size());
    EXPECT_EQ(0u, asset.size());
    for (UserListNode* node : nodes)
        delete node;
}

TEST_F(UserListTest, ReserveGrowsTheCapacity)
{
    UserList list(Owner("list"));
    list.Reserve(40);
    EXPECT_GE(list.capacity(), 40u);
    UserListNode node(Owner("node"));
    node.SetList(&list);
    list.Reserve(2);
    EXPECT_GE(list.capacity(), 40u);
    EXPECT_EQ(1u, list.size());
}
} // namespace
