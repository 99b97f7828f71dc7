// Script fields through the transfer passes: the stored bytes, the field filter, the depth
// limit, arrays and lists, the layout-tolerant read, reference remapping and the
// serialization callbacks, on script components of the test scripts.
#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>
#include <thread>
#include <vector>
#include "Platform/ScriptingRuntime/ScriptValue.h"
#include "Runtime/Core/GameObjects/AddComponent.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/GI/Light.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/Serialization/ScriptFieldClasses.h"
#include "Runtime/Mono/Serialization/ScriptFieldCommand.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Serialize/CloneObject.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferUtility.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "ScriptAPI/Rendering/Light.h"
#include "ScriptFieldTestScripts.h"
#include "ScriptHostFixture.h"
#include "TestScripts.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "Tools/PlayerDataBuilder/ScriptFieldAuthoring.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace ScriptFieldSerializationTestsFile
{
using namespace Game;

namespace
{
typedef std::vector<uint8_t> Bytes;

class ScriptFieldTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        DefineFieldTestScriptClasses();
        m_Overrides.vector3 = ScriptStructClassOf<FieldVector3>();
        m_Overrides.color32 = ScriptStructClassOf<FieldColor32>();
        m_Overrides.matrix4x4 = ScriptStructClassOf<FieldMatrix>();
        SetScriptFieldClassOverrides(&m_Overrides);
    }
    void TearDown() override
    {
        SetScriptFieldClassOverrides(nullptr);
        scripttest::Log().clear();
        ScriptHostTest::TearDown();
    }

    MonoBehaviour& Make(ManagedClass klass) { return AddScript(MakeGameObject("holder"), klass); }
    template <class S> static S& Script(MonoBehaviour& component) { return *static_cast<S*>(component.GetInstance()); }

    static Bytes Write(MonoBehaviour& component, uint32_t flags = 0)
    {
        dynamic_array<uint8_t> out(kMemTempAlloc);
        StreamWriteTransfer transfer(out, flags);
        TransferScriptFields(transfer, component.GetInstance(), component.GetManagedClass(), component.GetScriptCache());
        return Bytes(out.begin(), out.end());
    }
    // The bytes consumed.
    template <class Reader = StreamReadTransfer> static size_t Read(MonoBehaviour& component, const Bytes& data)
    {
        Reader transfer(data.data(), data.size(), 0, kMemTempAlloc);
        TransferScriptFields(transfer, component.GetInstance(), component.GetManagedClass(), component.GetScriptCache());
        EXPECT_FALSE(transfer.HasFailed());
        return transfer.GetPosition();
    }
    static void BuildTree(MonoBehaviour& component, TypeTree& tree)
    {
        TypeTreeBuildTransfer transfer(tree, 0);
        transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, 0);
        TransferScriptFields(transfer, component.GetInstance(), component.GetManagedClass(), component.GetScriptCache());
        transfer.EndTransfer();
    }
    static std::vector<std::string> ChildNames(TypeTreeIterator node)
    {
        std::vector<std::string> names;
        for (TypeTreeIterator child = node.FirstChild(); !child.IsNull(); child = child.NextSibling())
            names.push_back(std::string(child.GetName()) + ":" + child.GetType());
        return names;
    }
    // Reads data written with the other component's layout through the tolerant pass.
    static void ReadTolerant(MonoBehaviour& target, const TypeTree& storedTree, const Bytes& data, uint32_t flags = 0)
    {
        TolerantReadTransfer transfer(data.data(), data.size(), storedTree.Root(), flags, kMemTempAlloc);
        ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), 0);
        TransferScriptFields(transfer, target.GetInstance(), target.GetManagedClass(), target.GetScriptCache());
        transfer.EndTransfer();
        EXPECT_FALSE(transfer.HasFailed());
    }

    ScriptFieldClasses m_Overrides;
};

// Records every reference the remap pass hands over and maps some of them.
class RecordingFunctor : public GenerateIDFunctor
{
public:
    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t metaFlags) override
    {
        calls.push_back({oldInstanceID, metaFlags});
        for (const auto& entry : mapping)
            if (entry.first == oldInstanceID)
                return entry.second;
        return oldInstanceID;
    }
    std::vector<std::pair<InstanceID, uint32_t>> calls;
    std::vector<std::pair<InstanceID, InstanceID>> mapping;
};

void Remap(MonoBehaviour& component, GenerateIDFunctor& functor, bool writeBack)
{
    PPtrRemapTransfer transfer(0, functor, writeBack);
    TransferScriptFields(transfer, component.GetInstance(), component.GetManagedClass(), component.GetScriptCache());
}

Bytes Le32(int32_t v)
{
    return {uint8_t(v), uint8_t(v >> 8), uint8_t(v >> 16), uint8_t(v >> 24)};
}
Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for (const Bytes& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}
} // namespace

TEST_F(ScriptFieldTest, StoredBytesAndReadBack)
{
    struct Row
    {
        const char* what;
        ManagedClass klass;
        std::function<void(MonoBehaviour&)> set;
        Bytes bytes;
        std::function<void(MonoBehaviour&)> check;
    };
    const Row rows[] = {
        {"bool, int, short, long: each small value aligned to 4", FieldBytes::StaticClass(),
         [](MonoBehaviour& c) {
             FieldBytes& s = Script<FieldBytes>(c);
             s.flag = true;
             s.number = 0x01020304;
             s.small = -2;
             s.big = 0x1122334455667788;
         },
         {1, 0, 0, 0, 4, 3, 2, 1, 0xFE, 0xFF, 0, 0, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11},
         [](MonoBehaviour& c) {
             FieldBytes& s = Script<FieldBytes>(c);
             EXPECT_TRUE(s.flag);
             EXPECT_EQ(s.number, 0x01020304);
             EXPECT_EQ(s.small, -2);
             EXPECT_EQ(s.big, 0x1122334455667788);
         }},
        {"a string: count, bytes, padding", FieldText::StaticClass(),
         [](MonoBehaviour& c) { Script<FieldText>(c).text = "abcde"; },
         {5, 0, 0, 0, 'a', 'b', 'c', 'd', 'e', 0, 0, 0},
         [](MonoBehaviour& c) { EXPECT_EQ(Script<FieldText>(c).text, "abcde"); }},
        {"a null string: an empty one, read back empty and not null", FieldText::StaticClass(),
         [](MonoBehaviour& c) { Script<FieldText>(c).text = nullptr; }, {0, 0, 0, 0},
         [](MonoBehaviour& c) {
             EXPECT_FALSE(Script<FieldText>(c).text.IsNull());
             EXPECT_EQ(Script<FieldText>(c).text, "");
         }},
        {"arrays: u1 padded inside and after, i2 after, strings each; a null list as empty",
         FieldCollections::StaticClass(),
         [](MonoBehaviour& c) {
             FieldCollections& s = Script<FieldCollections>(c);
             s.bytes = ScriptArray<uint8_t>::New(3);
             s.bytes[0] = 7;
             s.bytes[1] = 8;
             s.bytes[2] = 9;
             s.shorts = ScriptArray<int16_t>::New(3);
             s.shorts[0] = 1;
             s.shorts[1] = -1;
             s.shorts[2] = 2;
             s.names = ScriptArray<ScriptString>::New(2);
             s.names.Set(0, "ab");
         },
         Concat({Le32(0), Le32(3), {7, 8, 9, 0}, Le32(3), {1, 0, 0xFF, 0xFF, 2, 0, 0, 0}, Le32(2),
                 Le32(2), {'a', 'b', 0, 0}, Le32(0)}),
         [](MonoBehaviour& c) {
             FieldCollections& s = Script<FieldCollections>(c);
             ASSERT_FALSE(s.values.IsNull());
             EXPECT_EQ(s.values.Count(), 0);
             ASSERT_EQ(s.bytes.Length(), 3);
             EXPECT_EQ(s.bytes[2], 9);
             ASSERT_EQ(s.shorts.Length(), 3);
             EXPECT_EQ(s.shorts[1], -1);
             ASSERT_EQ(s.names.Length(), 2);
             EXPECT_EQ(s.names.Get(0), "ab");
             EXPECT_FALSE(s.names.Get(1).IsNull());
             EXPECT_EQ(s.names.Get(1), "");
         }},
        {"value types in member order, the matrix row by row, a byte enum", FieldValues::StaticClass(),
         [](MonoBehaviour& c) {
             FieldValues& s = Script<FieldValues>(c);
             s.position = {1, 2, 3};
             s.tint = {1, 2, 3, 4};
             for (int i = 0; i < 16; ++i)
                 s.matrix.m[i] = float(i);
             s.mode = FieldSmallEnum::kTwo;
             s.precise = 0.5;
             s.letter = u'Z';
         },
         [] {
             Bytes b;
             auto f = [&b](float v) {
                 uint32_t u;
                 std::memcpy(&u, &v, 4);
                 Bytes w = Le32(int32_t(u));
                 b.insert(b.end(), w.begin(), w.end());
             };
             f(1), f(2), f(3);
             b.insert(b.end(), {1, 2, 3, 4});
             for (int r = 0; r < 4; ++r)
                 for (int col = 0; col < 4; ++col)
                     f(float(4 * col + r));
             b.insert(b.end(), {2, 0, 0, 0});
             b.insert(b.end(), {0, 0, 0, 0});
             b.insert(b.end(), {0, 0, 0, 0, 0, 0, 0xE0, 0x3F});
             b.insert(b.end(), {'Z', 0, 0, 0});
             return b;
         }(),
         [](MonoBehaviour& c) {
             FieldValues& s = Script<FieldValues>(c);
             EXPECT_EQ(s.position.z, 3.0f);
             EXPECT_EQ(s.tint.a, 4);
             EXPECT_EQ(s.matrix.m[4], 4.0f);
             EXPECT_EQ(s.mode, FieldSmallEnum::kTwo);
             EXPECT_EQ(s.precise, 0.5);
             EXPECT_EQ(s.letter, u'Z');
         }},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        MonoBehaviour& source = Make(row.klass);
        row.set(source);
        const Bytes written = Write(source);
        EXPECT_EQ(written, row.bytes);
        MonoBehaviour& target = Make(row.klass);
        EXPECT_EQ(Read(target, written), written.size());
        row.check(target);
    }
}

TEST_F(ScriptFieldTest, OtherByteOrderReadsTheSameValues)
{
    MonoBehaviour& source = Make(FieldBytes::StaticClass());
    Script<FieldBytes>(source).flag = true;
    Script<FieldBytes>(source).number = -5;
    Script<FieldBytes>(source).small = 300;
    Script<FieldBytes>(source).big = -7;
    Bytes swapped = Write(source);
    std::reverse(swapped.begin() + 4, swapped.begin() + 8);
    std::reverse(swapped.begin() + 8, swapped.begin() + 10);
    std::reverse(swapped.begin() + 12, swapped.begin() + 20);
    MonoBehaviour& target = Make(FieldBytes::StaticClass());
    EXPECT_EQ(Read<SwappedStreamReadTransfer>(target, swapped), 20u);
    EXPECT_TRUE(Script<FieldBytes>(target).flag);
    EXPECT_EQ(Script<FieldBytes>(target).number, -5);
    EXPECT_EQ(Script<FieldBytes>(target).small, 300);
    EXPECT_EQ(Script<FieldBytes>(target).big, -7);
}

TEST_F(ScriptFieldTest, ListKeepsItsBackingArrayOnlyForTheSameCount)
{
    MonoBehaviour& three = Make(FieldCollections::StaticClass());
    ScriptList<float> stored = ScriptList<float>::New();
    for (float v : {1.0f, 2.0f, 3.0f})
        stored.Add(v);
    Script<FieldCollections>(three).values = stored;
    MonoBehaviour& five = Make(FieldCollections::StaticClass());
    ScriptList<float> longer = ScriptList<float>::New();
    for (float v : {5.0f, 6.0f, 7.0f, 8.0f, 9.0f})
        longer.Add(v);
    Script<FieldCollections>(five).values = longer;

    MonoBehaviour& target = Make(FieldCollections::StaticClass());
    ScriptList<float> list = ScriptList<float>::New();
    for (int i = 0; i < 8; ++i)
        list.Add(0.0f);
    for (int i = 0; i < 5; ++i)
        list.RemoveAt(0);
    Script<FieldCollections>(target).values = list;
    ScriptingArray* backing = list.GetObject()->GetItems();
    const int32_t capacity = backing->GetLength();
    ASSERT_GE(capacity, 8);

    Read(target, Write(three));
    EXPECT_EQ(Script<FieldCollections>(target).values.GetObject(), list.GetObject());
    EXPECT_EQ(list.GetObject()->GetItems(), backing);
    EXPECT_EQ(backing->GetLength(), capacity);
    EXPECT_EQ(list.Count(), 3);
    EXPECT_EQ(list.Get(2), 3.0f);

    Read(target, Write(five));
    ASSERT_NE(list.GetObject()->GetItems(), backing);
    EXPECT_EQ(list.GetObject()->GetItems()->GetLength(), 5);
    EXPECT_EQ(list.Count(), 5);
    EXPECT_EQ(list.Get(4), 9.0f);
}

TEST_F(ScriptFieldTest, FilterStoresPublicAndMarkedFieldsOnly)
{
    TypeTree filtered;
    BuildTree(Make(FieldFilter::StaticClass()), filtered);
    EXPECT_EQ(ChildNames(filtered.Root()), (std::vector<std::string>{"visible:int", "marked:int"}));
    TypeTree all;
    BuildTree(Make(FieldFilterAll::StaticClass()), all);
    EXPECT_EQ(ChildNames(all.Root()), (std::vector<std::string>{"visible:int", "hidden:int"}));
}

TEST_F(ScriptFieldTest, NestingCycleLogsTheDepthLimitOnceAndStoresTheRest)
{
    LogCapture log;
    MonoBehaviour& component = Make(FieldCycle::StaticClass());
    TypeTree tree;
    BuildTree(component, tree);
    Write(component);
    const std::string message = "Serialization depth limit exceeded at 'Game::FieldCycleB'. There may be an object "
                                "composition cycle in one or more of your serialized classes.";
    EXPECT_EQ(std::count(log.messages.begin(), log.messages.end(), message), 1) << ::testing::PrintToString(log.messages);
    EXPECT_EQ(ChildNames(tree.Root()),
              (std::vector<std::string>{"root:FieldCycleA", "after:int", "self:PPtr<$FieldCycle>"}));
    // Eight levels of the cycle, the last class's reference field left out.
    TypeTreeIterator node = tree.Root().FirstChild();
    int depth = 0;
    while (!FindInTypeTree(node, "next").IsNull())
    {
        node = FindInTypeTree(node, "next");
        ++depth;
    }
    EXPECT_EQ(depth, 7);
    EXPECT_EQ(ChildNames(node), (std::vector<std::string>{"b:int"}));
}

TEST_F(ScriptFieldTest, NullNestedObjectIsMadeOnWriteAndRead)
{
    MonoBehaviour& component = Make(FieldReferences::StaticClass());
    ASSERT_EQ(Script<FieldReferences>(component).item.Get(), nullptr);
    Write(component);
    EXPECT_NE(Script<FieldReferences>(component).item.Get(), nullptr);
}

TEST_F(ScriptFieldTest, TolerantReadFindsFieldsByName)
{
    MonoBehaviour& old = Make(FieldLayoutOld::StaticClass());
    FieldLayoutOld& o = Script<FieldLayoutOld>(old);
    o.second = 2.5f;
    o.removed = 9;
    o.first = 7;
    o.retyped = 5;
    o.label = "kept";
    TypeTree tree;
    BuildTree(old, tree);
    const Bytes data = Write(old);

    MonoBehaviour& current = Make(FieldLayoutNew::StaticClass());
    ReadTolerant(current, tree, data);
    FieldLayoutNew& n = Script<FieldLayoutNew>(current);
    EXPECT_EQ(n.first, 7);
    EXPECT_EQ(n.second, 2.5f);
    EXPECT_EQ(n.added, 77) << "a field that is not stored keeps its value";
    EXPECT_EQ(n.label, "kept");
    if (FindConverter("int", "float") != nullptr)
        EXPECT_EQ(n.retyped, 5.0f);
    else
        EXPECT_EQ(n.retyped, -1.0f) << "no converter: left unchanged";
}

// The component's tree records where each script field lies in the instance (script bit
// set), and where its own fields lie in the component.
TEST_F(ScriptFieldTest, TypeTreeOfAComponentGivesScriptFieldOffsets)
{
    MonoBehaviour& component = Make(FieldLayoutNew::StaticClass());
    FieldLayoutNew& script = Script<FieldLayoutNew>(component);
    TypeTree tree;
    GenerateTypeTree(component, tree, 0);
    const uint8_t* instance = reinterpret_cast<const uint8_t*>(component.GetInstance());
    const struct
    {
        const char* field;
        const void* address;
    } rows[] = {{"first", &script.first},
                {"second", &script.second},
                {"added", &script.added},
                {"retyped", &script.retyped}};
    for (const auto& row : rows)
    {
        TypeTreeIterator node = FindInTypeTree(tree.Root(), row.field);
        ASSERT_FALSE(node.IsNull()) << row.field;
        EXPECT_EQ(uint32_t(static_cast<const uint8_t*>(row.address) - instance) | kScriptByteOffsetBit,
                  node.GetByteOffset())
            << row.field;
    }
    const uint32_t nameOffset = FindInTypeTree(tree.Root(), "m_Name").GetByteOffset();
    EXPECT_EQ(0u, nameOffset & kScriptByteOffsetBit);
    EXPECT_LT(nameOffset, sizeof(MonoBehaviour));
}

// Copying one component onto another takes its field values only when both scripts store
// the same layout; otherwise nothing changes.
TEST_F(ScriptFieldTest, CopySerializedBetweenComponentsNeedsTheSameLayout)
{
    MonoBehaviour& source = Make(FieldLayoutNew::StaticClass());
    Script<FieldLayoutNew>(source).first = 7;
    Script<FieldLayoutNew>(source).added = 5;

    MonoBehaviour& same = Make(FieldLayoutNew::StaticClass());
    EXPECT_TRUE(CopySerialized(source, same));
    EXPECT_EQ(7, Script<FieldLayoutNew>(same).first);
    EXPECT_EQ(5, Script<FieldLayoutNew>(same).added);

    MonoBehaviour& other = Make(FieldLayoutOld::StaticClass());
    Script<FieldLayoutOld>(other).first = 3;
    LogCapture log;
    const bool copied = CopySerialized(source, other);
    EXPECT_FALSE(copied);
    EXPECT_TRUE(log.Contains("Source and Destination Types do not match"));
    EXPECT_EQ(FieldLayoutOld::StaticClass(), other.GetManagedClass());
    EXPECT_EQ(3, Script<FieldLayoutOld>(other).first);
}

// Masks of the first stored format had 16 layers: bit 5 set there stands for every upper layer.
TEST_F(ScriptFieldTest, TolerantReadConvertsLayerMasksOfTheFirstFormat)
{
    const struct
    {
        int16_t storedVersion;
        uint32_t stored;
        uint32_t expected;
    } rows[] = {
        {1, 0x00000021u, 0xFFFF0021u},
        {1, 0x00000011u, 0x00000011u},
        {2, 0x00000021u, 0x00000021u},
        {2, 0x80000000u, 0x80000000u},
    };
    for (const auto& row : rows)
    {
        MonoBehaviour& source = Make(FieldMask::StaticClass());
        Script<FieldMask>(source).mask = OrvexEngine::LayerMask(int32_t(row.stored));
        TypeTree tree;
        BuildTree(source, tree);
        bool found = false;
        for (TypeTreeNode& node : tree.Nodes())
            if (std::string(tree.GetString(node.m_TypeStrOffset)) == "BitField")
            {
                EXPECT_EQ(node.m_Version, 2);
                node.m_Version = row.storedVersion;
                found = true;
            }
        ASSERT_TRUE(found);
        const Bytes data = Write(source);

        MonoBehaviour& target = Make(FieldMask::StaticClass());
        ReadTolerant(target, tree, data);
        EXPECT_EQ(uint32_t(Script<FieldMask>(target).mask.m_Mask), row.expected)
            << "version " << row.storedVersion << ", stored " << std::hex << row.stored;
        // The plain reader has no stored versions: the mask is read as it stands.
        MonoBehaviour& plain = Make(FieldMask::StaticClass());
        Read(plain, data);
        EXPECT_EQ(uint32_t(Script<FieldMask>(plain).mask.m_Mask), row.stored);
    }
}

TEST_F(ScriptFieldTest, RemapVisitsOnlyReferencesInOrder)
{
    Orvex::GameObject& a = MakeGameObject("a");
    Orvex::GameObject& b = MakeGameObject("b");
    MonoBehaviour& component = Make(FieldReferences::StaticClass());
    FieldReferences& s = Script<FieldReferences>(component);
    s.target = Ref<OrvexEngine::GameObject>(static_cast<OrvexEngine::GameObject*>(GetManagedWrapperOfObject(&a)));
    s.others = ScriptArray<Ref<OrvexEngine::GameObject>>::New(3);
    s.others.Set(1, s.target);
    s.plain = 4;
    s.note = "text";

    RecordingFunctor collect;
    Remap(component, collect, false);
    // target, three elements, then the nested item's owner (made on the way) and an empty items array.
    std::vector<InstanceID> ids;
    for (const auto& call : collect.calls)
    {
        ids.push_back(call.first);
        EXPECT_NE(call.second & 0x800, 0u);
    }
    EXPECT_EQ(ids, (std::vector<InstanceID>{a.GetInstanceID(), 0, a.GetInstanceID(), 0, 0}));
    EXPECT_TRUE(s.items.IsNull()) << "a collecting pass stores nothing";

    RecordingFunctor remap;
    remap.mapping = {{a.GetInstanceID(), b.GetInstanceID()}};
    Remap(component, remap, true);
    EXPECT_EQ(s.target.Get()->GetInstanceID(), b.GetInstanceID());
    EXPECT_EQ(s.others.Get(1).Get()->GetInstanceID(), b.GetInstanceID());
    EXPECT_EQ(s.others.Get(0).Get(), nullptr);
    ASSERT_FALSE(s.items.IsNull()) << "a remapping pass stores an empty array";
    EXPECT_EQ(s.items.Length(), 0);
}

TEST_F(ScriptFieldTest, SerializationCallbacksFrameTheFields)
{
    MonoBehaviour& component = Make(FieldCallbacks::StaticClass());
    Script<FieldCallbacks>(component).value = 3;
    scripttest::Log().clear();
    const Bytes data = Write(component);
    EXPECT_EQ(scripttest::Log(), (std::vector<std::string>{"OnBeforeSerialize value=3"}));
    scripttest::Log().clear();
    MonoBehaviour& target = Make(FieldCallbacks::StaticClass());
    scripttest::Log().clear();
    Read(target, data);
    EXPECT_EQ(scripttest::Log(), (std::vector<std::string>{"OnAfterDeserialize value=3"}));
    scripttest::Log().clear();
    TypeTree tree;
    BuildTree(target, tree);
    EXPECT_TRUE(scripttest::Log().empty());
}

TEST_F(ScriptFieldTest, OversizedStoredCountsAreRefusedBeforeAllocation)
{
    MonoBehaviour& target = Make(FieldCollections::StaticClass());
    const Bytes huge = Concat({Le32(0x7FFFFFFF), Le32(1)});
    LogCapture log;
    StreamReadTransfer transfer(huge.data(), huge.size(), 0, kMemTempAlloc);
    TransferScriptFields(transfer, target.GetInstance(), target.GetManagedClass(), target.GetScriptCache());
    EXPECT_TRUE(transfer.HasFailed());
    EXPECT_FALSE(log.messages.empty());
}

TEST_F(ScriptFieldTest, WideEnumIsReportedAndSkipped)
{
    LogCapture log;
    MonoBehaviour& component = Make(FieldValues::StaticClass());
    TypeTree tree;
    BuildTree(component, tree);
    const std::vector<std::string> names = ChildNames(tree.Root());
    EXPECT_EQ(std::count(names.begin(), names.end(), "wide:SInt64"), 0);
    EXPECT_EQ(std::count(names.begin(), names.end(), "mode:UInt8"), 1);
    // Every pass of every component of the class uses the lists built for it once.
    Read(Make(FieldValues::StaticClass()), Write(component));
    const std::string message = "Unsupported enum type 'Game.FieldWideEnum' used for field 'wide' in class 'FieldValues'";
    EXPECT_EQ(std::count_if(log.messages.begin(), log.messages.end(),
                            [&](const std::string& m) { return m.find(message) != std::string::npos; }),
              1)
        << ::testing::PrintToString(log.messages);
}

namespace
{
// Script components written into a serialized file with the writer, loaded back by the
// persistent manager, and instantiated.
class ScriptFieldFileTest : public ScriptFieldTest
{
protected:
    void SetUp() override
    {
        ScriptFieldTest::SetUp();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        GetPersistentManager()->FinishPendingLoads();
        DestroyLoadedObjects(m_Loaded);
        DestroyPersistentManager();
        ScriptFieldTest::TearDown();
    }

    // A holder with the script and another game object, written and loaded back; the
    // loaded objects in the order script, holder, its transform, component, other, its transform.
    std::vector<InstanceID> WriteAndLoad(bool bigEndian)
    {
        Orvex::GameObject& holder = MakeGameObject("holder");
        Orvex::GameObject& other = MakeGameObject("other");
        MonoBehaviour& component = AddScript(holder, FieldReferences::StaticClass());
        std::string error;
        EXPECT_TRUE(SetScriptFieldObject(component, "target", &other, error)) << error;
        EXPECT_TRUE(SetScriptFieldValue(component, "plain", ScriptValue(int32_t(42)), error)) << error;
        EXPECT_TRUE(SetScriptFieldValue(component, "note", ScriptValue("hi"), error)) << error;
        EXPECT_FALSE(SetScriptFieldValue(component, "missing", ScriptValue(int32_t(1)), error));
        EXPECT_FALSE(SetScriptFieldValue(component, "plain", ScriptValue("text"), error));
        FieldReferences& script = Script<FieldReferences>(component);
        script.others = ScriptArray<Ref<OrvexEngine::GameObject>>::New(3);
        script.others.Set(0, Ref<OrvexEngine::GameObject>(static_cast<OrvexEngine::GameObject*>(GetManagedWrapperOfObject(&holder))));
        script.others.Set(2, script.target);
        script.item = NewScriptObject<FieldItem>();
        script.item->count = 5;
        script.item->owner = script.others.Get(0);

        ObjectFileWriter writer(kNewestSerializedFileVersion, bigEndian);
        writer.Add(*component.GetScript());
        writer.Add(holder);
        writer.Add(holder.GetComponentAtIndex(0));
        writer.Add(component);
        writer.Add(other);
        writer.Add(other.GetComponentAtIndex(0));
        const std::string path = TestTempFolder("ScriptFields") + (bigEndian ? "/scene_be" : "/scene_le");
        EXPECT_TRUE(writer.WriteToFile(path, error)) << error;
        dynamic_array<InstanceID> ids(kMemTempAlloc);
        EXPECT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, false));
        GetPersistentManager()->FinishPendingLoads();
        m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
        return std::vector<InstanceID>(ids.begin(), ids.end());
    }

    std::vector<InstanceID> m_Loaded;
};

InstanceID IDOf(const ScriptingObject* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}
} // namespace

TEST_F(ScriptFieldFileTest, LoadedComponentHasItsFieldsAndReferencesInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        LogCapture log;
        const std::vector<InstanceID> ids = WriteAndLoad(bigEndian);
        ASSERT_EQ(ids.size(), 6u);
        auto* loaded = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(ids[3]));
        ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(log.messages);
        ASSERT_NE(loaded->GetInstance(), nullptr) << ::testing::PrintToString(log.messages);
        FieldReferences& script = Script<FieldReferences>(*loaded);
        EXPECT_EQ(script.plain, 42);
        EXPECT_EQ(script.note, "hi");
        EXPECT_EQ(IDOf(script.target.Get()), ids[4]);
        ASSERT_EQ(script.others.Length(), 3);
        EXPECT_EQ(IDOf(script.others.Get(0).Get()), ids[1]);
        EXPECT_EQ(script.others.Get(1).Get(), nullptr);
        EXPECT_EQ(IDOf(script.others.Get(2).Get()), ids[4]);
        ASSERT_NE(script.item.Get(), nullptr);
        EXPECT_EQ(script.item->count, 5);
        EXPECT_EQ(IDOf(script.item->owner.Get()), ids[1]);

        // The copy's references into the copied hierarchy name the copy.
        auto* holder = static_cast<Orvex::GameObject*>(Object::IDToPointer(ids[1]));
        auto* copy = dynamic_cast<Orvex::GameObject*>(CloneObject(*holder));
        ASSERT_NE(copy, nullptr);
        m_Loaded.push_back(copy->GetInstanceID());
        MonoBehaviour* copied = nullptr;
        for (int i = 0; i < copy->GetComponentCount(); ++i)
            if (copy->GetComponentClassIDAtIndex(i) == ClassID(MonoBehaviour))
                copied = static_cast<MonoBehaviour*>(copy->GetComponentPtrAtIndex(i));
        ASSERT_NE(copied, nullptr);
        ASSERT_NE(copied->GetInstance(), loaded->GetInstance());
        FieldReferences& copiedScript = Script<FieldReferences>(*copied);
        EXPECT_EQ(copiedScript.plain, 42);
        EXPECT_EQ(copiedScript.note, "hi");
        EXPECT_EQ(IDOf(copiedScript.target.Get()), ids[4]) << "outside the copy: kept";
        EXPECT_EQ(IDOf(copiedScript.others.Get(0).Get()), copy->GetInstanceID());
        ASSERT_NE(copiedScript.item.Get(), script.item.Get());
        EXPECT_EQ(copiedScript.item->count, 5);
        EXPECT_EQ(IDOf(copiedScript.item->owner.Get()), copy->GetInstanceID());
    }
}

// A light component is no game object: its stored references become the loaded light's own
// wrapper, of the light's managed class, in both byte orders.
TEST_F(ScriptFieldFileTest, StoredLightReferenceReloadsAsTheLoadedLight)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        Orvex::GameObject& holder = MakeGameObject("holder");
        Orvex::GameObject& lamp = CreateGameObjectWithComponents("lamp", "Transform", "Light", nullptr);
        auto& light = static_cast<Light&>(lamp.GetComponentAtIndex(1));
        light.SetColor(ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f));
        MonoBehaviour& component = AddScript(holder, FieldLights::StaticClass());
        FieldLights& script = Script<FieldLights>(component);
        script.lamp = Ref<OrvexEngine::Light>(static_cast<OrvexEngine::Light*>(GetManagedWrapperOfObject(&light)));
        script.lamps = ScriptArray<Ref<OrvexEngine::Light>>::New(2);
        script.lamps.Set(1, script.lamp);

        ObjectFileWriter writer(kNewestSerializedFileVersion, bigEndian);
        for (Object* object : std::initializer_list<Object*>{component.GetScript(), &holder, &holder.GetComponentAtIndex(0),
                                                             &component, &lamp, &lamp.GetComponentAtIndex(0), &light})
            writer.Add(*object);
        const std::string path = TestTempFolder("ScriptFields") + (bigEndian ? "/light_be" : "/light_le");
        std::string error;
        ASSERT_TRUE(writer.WriteToFile(path, error)) << error;
        DestroyObjectImmediate(&lamp);

        LogCapture log;
        dynamic_array<InstanceID> ids(kMemTempAlloc);
        ASSERT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, false));
        GetPersistentManager()->FinishPendingLoads();
        m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
        ASSERT_EQ(ids.size(), 7u);
        auto* loaded = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(ids[3]));
        auto* loadedLight = dynamic_cast<Light*>(Object::IDToPointer(ids[6]));
        ASSERT_NE(loaded, nullptr);
        ASSERT_NE(loaded->GetInstance(), nullptr) << ::testing::PrintToString(log.messages);
        ASSERT_NE(loadedLight, nullptr);
        FieldLights& reloaded = Script<FieldLights>(*loaded);
        ASSERT_NE(reloaded.lamp.Get(), nullptr) << ::testing::PrintToString(log.messages);
        EXPECT_EQ(IDOf(reloaded.lamp.Get()), ids[6]);
        EXPECT_EQ(reloaded.lamp->get_color().b, 0.75f) << "the wrapper reaches the loaded light";
        ASSERT_EQ(reloaded.lamps.Length(), 2);
        EXPECT_EQ(reloaded.lamps.Get(0).Get(), nullptr);
        EXPECT_EQ(reloaded.lamps.Get(1).Get(), reloaded.lamp.Get());
        EXPECT_TRUE(log.messages.empty()) << ::testing::PrintToString(log.messages);
    }
}

TEST_F(ScriptFieldFileTest, ComponentStoredBeforeItWasBoundLoadsWithItsScriptDefaults)
{
    MonoScript& script = MakeScript(FieldBytes::StaticClass());
    auto* component = static_cast<MonoBehaviour*>(
        Object::Produce(ClassID(MonoBehaviour), 0, kMemBaseObject, ObjectCreationMode::Default));
    component->SetScriptReferenceForLoad(script.GetInstanceID());
    ObjectFileWriter writer;
    writer.Add(script);
    writer.Add(*component);
    const std::string path = TestTempFolder("ScriptFields") + "/unbound";
    std::string error;
    ASSERT_TRUE(writer.WriteToFile(path, error)) << error;
    DestroySingleObject(component);

    LogCapture log;
    dynamic_array<InstanceID> ids(kMemTempAlloc);
    ASSERT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, false));
    GetPersistentManager()->FinishPendingLoads();
    m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
    ASSERT_EQ(ids.size(), 2u);
    auto* loaded = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(ids[1]));
    ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(log.messages);
    ASSERT_NE(loaded->GetInstance(), nullptr);
    EXPECT_EQ(Script<FieldBytes>(*loaded).number, 0);
    EXPECT_TRUE(log.messages.empty()) << ::testing::PrintToString(log.messages);
}

TEST_F(ScriptFieldTest, FirstTransfersOnTwoThreadsInstallOneCache)
{
    MonoBehaviour& component = Make(FieldReferences::StaticClass());
    MonoScriptCache* cache = component.GetScriptCache();
    ASSERT_NE(cache, nullptr);
    ASSERT_EQ(cache->GetTransferCache(), nullptr);
    const ScriptFieldCommandList* lists[2] = {nullptr, nullptr};
    std::thread other([&] {
        bool reported = false;
        lists[0] = GetScriptTransferCommands(cache, ScriptTransferKey{kScriptStreamWriteKind, 0}, &reported);
    });
    bool reported = false;
    lists[1] = GetScriptTransferCommands(cache, ScriptTransferKey{kScriptStreamWriteKind, 0}, &reported);
    other.join();
    ASSERT_NE(lists[0], nullptr);
    EXPECT_EQ(lists[0], lists[1]);
    // target, others, item with its two fields, items with its element's two, plain, note.
    EXPECT_EQ(lists[0]->commands.size(), 10u);
    // References only: target, others, item and its owner, items and its element's owner.
    const ScriptFieldCommandList* references =
        GetScriptTransferCommands(cache, ScriptTransferKey{kScriptRemapKind, 1}, &reported);
    ASSERT_NE(references, nullptr);
    EXPECT_EQ(references->commands.size(), 6u);
    EXPECT_EQ(GetScriptTransferCommands(cache, ScriptTransferKey{kScriptSwappedStreamReadKind, 0}, &reported), nullptr)
        << "the byte-swapped read is never cached";
}

TEST_F(ScriptFieldTest, ValueClassOfAnotherSizeIsNotMovedAsThatValue)
{
    m_Overrides.vector3 = ScriptStructClassOf<FieldColor32>();
    m_Overrides.color32 = nullptr;
    TypeTree tree;
    BuildTree(Make(FieldValues::StaticClass()), tree);
    const std::vector<std::string> names = ChildNames(tree.Root());
    EXPECT_EQ(std::find(names.begin(), names.end(), "tint:Vector3f"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "position:Vector3f"), names.end());
    EXPECT_NE(std::find(names.begin(), names.end(), "matrix:Matrix4x4f"), names.end());
}
} // namespace ScriptFieldSerializationTestsFile
