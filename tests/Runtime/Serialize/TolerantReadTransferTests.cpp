#include <gtest/gtest.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>
#include "SerializeTestSupport.h"
#include "Runtime/Core/BaseClasses/TagManager.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TransferFlags.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace TolerantReadTransferTestsFile
{
using namespace serializetest;

namespace
{
struct Stored
{
    TypeTree tree;
    Bytes bytes;
};

// The tree and bytes a value is stored with, under the root type name given.
template <class T> void Store(T& value, Stored& stored, const char* typeName = nullptr)
{
    TypeTreeBuildTransfer builder(stored.tree, 0);
    dynamic_array<uint8_t> out;
    StreamWriteTransfer writer(out, 0);
    if (typeName != nullptr)
    {
        builder.TransferWithTypeString(value, "Base", typeName);
        writer.TransferWithTypeString(value, "Base", typeName);
    }
    else
    {
        builder.Transfer(value, "Base");
        writer.Transfer(value, "Base");
    }
    stored.bytes.assign(out.begin(), out.end());
}

// True when the pass neither failed nor left a field open.
template <class T>
bool ReadTolerant(const Stored& stored, T& value, uint32_t flags = 0, const char* typeName = nullptr,
                  const char* rootName = "Base")
{
    TolerantReadTransfer reader(stored.bytes.data(), stored.bytes.size(), stored.tree.Root(), flags, kMemSerialization);
    if (typeName != nullptr)
        reader.TransferWithTypeString(value, rootName, typeName);
    else
        reader.Transfer(value, rootName);
    return !reader.HasFailed() && reader.GetOpenFieldCount() == 0;
}

// One field "v", stored under its own type name or the one given.
template <class T> struct One
{
    static const char* GetTypeString() { return "One"; }
    T v{};
    const char* storedTypeName = nullptr;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        if (storedTypeName != nullptr)
            transfer.TransferWithTypeString(v, "v", storedTypeName);
        else
            transfer.Transfer(v, "v");
    }
};

template <class T> std::string Text(T value)
{
    if constexpr (std::is_same_v<T, bool>)
        return value ? "true" : "false";
    else if constexpr (std::is_floating_point_v<T>)
    {
        char text[64];
        std::snprintf(text, sizeof(text), "%.17g", double(value));
        return text;
    }
    else if constexpr (std::is_signed_v<T>)
        return std::to_string(int64_t(value));
    else
        return std::to_string(uint64_t(value));
}

// Stores a value of type S (named storedTypeName when given) and reads it as an R that
// starts as `initial`; flags 0x200 stores the bytes reversed.
template <class S, class R>
std::string Convert(S storedValue, R initial, const char* storedTypeName = nullptr, uint32_t flags = 0)
{
    One<S> source;
    source.v = storedValue;
    source.storedTypeName = storedTypeName;
    Stored stored;
    Store(source, stored);
    if (flags & kSwapEndianess)
        stored.bytes = SwapStoredBytes(stored.tree, stored.bytes);
    One<R> destination;
    destination.v = initial;
    EXPECT_TRUE(ReadTolerant(stored, destination, flags));
    return Text(destination.v);
}

class TolerantReadTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { SetUpSerializeTestClasses(); }
};

TEST_F(TolerantReadTest, ConvertersBetweenBasicTypes)
{
    struct ConversionCase
    {
        const char* name;
        std::function<std::string()> convert;
        std::string expected;
    };
    const std::vector<ConversionCase> cases = {
        {"int to float", [] { return Convert<int32_t, float>(3, 0); }, "3"},
        {"UInt8 2 to bool", [] { return Convert<uint8_t, bool>(2, false); }, "true"},
        {"UInt8 0 to bool", [] { return Convert<uint8_t, bool>(0, true); }, "false"},
        {"SInt8 -1 to UInt64", [] { return Convert<int8_t, uint64_t>(-1, 0); }, "18446744073709551615"},
        {"SInt8 -1 to SInt64", [] { return Convert<int8_t, int64_t>(-1, 0); }, "-1"},
        {"UInt8 255 to SInt16", [] { return Convert<uint8_t, int16_t>(255, 0); }, "255"},
        {"int -5 to UInt16", [] { return Convert<int32_t, uint16_t>(-5, 0); }, "65531"},
        {"int -5 to SInt64", [] { return Convert<int32_t, int64_t>(-5, 0); }, "-5"},
        {"unsigned int to SInt64", [] { return Convert<uint32_t, int64_t>(0xFFFFFFFFu, 0); }, "4294967295"},
        {"SInt16 -2 to int", [] { return Convert<int16_t, int32_t>(-2, 0); }, "-2"},
        {"UInt16 65535 to int", [] { return Convert<uint16_t, int32_t>(65535, 0); }, "65535"},
        {"int 0x1FF to UInt8", [] { return Convert<int32_t, uint8_t>(0x1FF, 0); }, "255"},
        {"UInt64 2^32 to bool", [] { return Convert<uint64_t, bool>(4294967296ull, false); }, "true"},
        {"UInt64 2^32 to int", [] { return Convert<uint64_t, int32_t>(4294967296ull, 9); }, "0"},
        {"bool byte 5 to SInt8", [] { return Convert<uint8_t, int8_t>(5, 0, "bool"); }, "5"},
        {"bool byte 5 to int", [] { return Convert<uint8_t, int32_t>(5, 0, "bool"); }, "5"},
        {"bool byte 1 to UInt64", [] { return Convert<uint8_t, uint64_t>(1, 0, "bool"); }, "1"},
        {"double 0.1 to float", [] { return Convert<double, float>(0.1, 0); }, Text(0.1f)},
        {"float 1.5 to double", [] { return Convert<float, double>(1.5f, 0); }, "1.5"},
        {"int -7 to float", [] { return Convert<int32_t, float>(-7, 0); }, "-7"},
        // No converter: the field keeps its value.
        {"SInt64 to int", [] { return Convert<int64_t, int32_t>(-1, 77); }, "77"},
        {"float to int", [] { return Convert<float, int32_t>(2.5f, 77); }, "77"},
        // Stored in the other byte order.
        {"swapped int to float", [] { return Convert<int32_t, float>(3, 0, nullptr, kSwapEndianess); }, "3"},
        {"swapped UInt64 to int", [] { return Convert<uint64_t, int32_t>(0x100000005ull, 0, nullptr, kSwapEndianess); },
         "5"},
        {"swapped SInt16 -2 to int", [] { return Convert<int16_t, int32_t>(-2, 0, nullptr, kSwapEndianess); }, "-2"},
        {"swapped double to float", [] { return Convert<double, float>(0.25, 0, nullptr, kSwapEndianess); }, "0.25"},
        {"swapped int as int", [] { return Convert<int32_t, int32_t>(1, 0, nullptr, kSwapEndianess); }, "1"},
    };
    for (const ConversionCase& test : cases)
        EXPECT_EQ(test.expected, test.convert()) << test.name;
}

TEST_F(TolerantReadTest, SeventyFiveConvertersAreRegisteredAtStartUp)
{
    EXPECT_EQ(75u, GetConverterCount());
    const char* rows[] = {"UInt64", "int", "unsigned int", "UInt16", "SInt16", "UInt8", "SInt8", "bool"};
    const char* columns[] = {"UInt64", "SInt64", "int", "unsigned int", "UInt16", "SInt16", "UInt8", "SInt8", "bool"};
    for (const char* row : rows)
        for (const char* column : columns)
            EXPECT_NE(nullptr, FindConverter(row, column)) << row << " to " << column;
    EXPECT_NE(nullptr, FindConverter("float", "double"));
    EXPECT_NE(nullptr, FindConverter("double", "float"));
    EXPECT_NE(nullptr, FindConverter("int", "float"));
    EXPECT_EQ(nullptr, FindConverter("SInt64", "int"));
    EXPECT_EQ(nullptr, FindConverter("float", "int"));
}

TEST_F(TolerantReadTest, BytesInTheOtherOrderReadAsTheirValue)
{
    One<int32_t> source;
    Stored stored;
    Store(source, stored);
    stored.bytes = {0, 0, 0, 1};
    One<int32_t> destination;
    EXPECT_TRUE(ReadTolerant(stored, destination, kSwapEndianess));
    EXPECT_EQ(1, destination.v);
}

// A field named by variable, so one struct serves every renamed field.
struct NamedField
{
    static const char* GetTypeString() { return "NamedField"; }
    const char* field = "";
    int32_t value = 0;
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(value, field); }
};

TEST_F(TolerantReadTest, RenamedFieldsReadTheirOldName)
{
    struct RenameCase
    {
        const char* type;
        const char* oldName;
        const char* newName;
    };
    const std::vector<RenameCase> renames = {
        {"Camera", "is ortho graphic", "orthographic"},
        {"Light", "m_IndirectIntensity", "m_BounceIntensity"},
        {"RenderSettings", "m_Ambient", "m_AmbientLight"},
        {"RenderSettings", "m_AmbientSkyboxAmount", "m_AmbientIntensity"},
        {"MeshFilter", "m_LodMesh", "m_Mesh"},
        {"RectTransform", "m_Position", "m_AnchoredPosition"},
        {"PlayerSettings", "defaultWebScreenWidth", "defaultScreenWidthWeb"},
        {"PlayerSettings", "defaultWebScreenHeight", "defaultScreenHeightWeb"},
        {"PlayerSettings", "iPhoneBundleIdentifier", "bundleIdentifier"},
        {"PlayerSettings", "iPhoneBundleVersion", "bundleVersion"},
        {"PlayerSettings", "enableHWStatistics", "submitAnalytics"},
        {"PlayerSettings", "firstStreamedLevelWithResources", "firstStreamedSceneWithResources"},
        {"GUISkin", "customStyles", "m_CustomStyles"},
        {"MonoBehaviour", "m_EditorClassIdentifier", "m_ScriptingClassIdentifier"},
        {"PhysicsManager", "m_BounceTreshold", "m_BounceThreshold"},
        {"PolygonCollider2D", "m_Poly", "m_Points"},
        {"Physics2DSettings", "m_DeleteStopsCallbacks", "m_ChangeStopsCallbacks"},
        {"Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics"},
        {"Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible"},
        {"AnimationClip", "m_UseCompression", "m_Compressed"},
        {"AnimationClip", "m_MuscleClipInfo", "m_AnimationClipSettings"},
        {"AvatarConstant", "m_Skeleton", "m_AvatarSkeleton"},
        {"AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose"},
        {"ControllerConstant", "m_HumanLayerCount", "m_LayerCount"},
        {"ControllerConstant", "m_HumanLayerArray", "m_LayerArray"},
        {"StateConstant", "m_ID", "m_PathID"},
    };
    for (const RenameCase& rename : renames)
    {
        NamedField old;
        old.field = rename.oldName;
        old.value = 41;
        Stored stored;
        Store(old, stored, rename.type);
        NamedField current;
        current.field = rename.newName;
        EXPECT_TRUE(ReadTolerant(stored, current, 0, rename.type)) << rename.newName;
        EXPECT_EQ(41, current.value) << rename.type << "." << rename.newName;

        // The rename belongs to its type only.
        NamedField elsewhere;
        elsewhere.field = rename.newName;
        Stored otherType;
        Store(old, otherType, "SomeOtherType");
        EXPECT_TRUE(ReadTolerant(otherType, elsewhere, 0, "SomeOtherType"));
        EXPECT_EQ(0, elsewhere.value) << rename.newName;
    }
}

// An anchored position stored by older data under its old name, as a record.
struct OldRect
{
    static const char* GetTypeString() { return "RectTransform"; }
    Vector2f m_Position{3, 4};
    float m_Pivot = 0.5f;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Position, "m_Position");
        transfer.Transfer(m_Pivot, "m_Pivot");
    }
};
struct NewRect
{
    static const char* GetTypeString() { return "RectTransform"; }
    Vector2f m_AnchoredPosition{0, 0};
    float m_Pivot = 0;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_AnchoredPosition, "m_AnchoredPosition");
        transfer.Transfer(m_Pivot, "m_Pivot");
    }
};

TEST_F(TolerantReadTest, RenamedRecordFieldLoads)
{
    OldRect old;
    Stored stored;
    Store(old, stored);
    NewRect current;
    EXPECT_TRUE(ReadTolerant(stored, current));
    EXPECT_EQ(3, current.m_AnchoredPosition.x);
    EXPECT_EQ(4, current.m_AnchoredPosition.y);
    EXPECT_EQ(0.5f, current.m_Pivot);
}

struct OldLayout
{
    static const char* GetTypeString() { return "Layout"; }
    int32_t a = 1;
    std::string extra = "skip me";
    std::vector<std::string> extraNames = {"x", "yy", "zzz"};
    uint8_t flag = 1;
    int32_t b = 2;
    int32_t c = 3;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(extra, "extra");
        transfer.Transfer(extraNames, "extraNames");
        transfer.Transfer(flag, "flag");
        transfer.Align();
        transfer.Transfer(b, "b");
        transfer.Transfer(c, "c");
    }
};
// Reads c before b, drops the extras and adds a field.
struct NewLayout
{
    static const char* GetTypeString() { return "Layout"; }
    int32_t a = 0;
    int32_t c = 0;
    int32_t b = 0;
    float added = 7.5f;
    std::vector<int32_t> addedList = {9};
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(c, "c");
        transfer.Transfer(b, "b");
        transfer.Transfer(added, "added");
        transfer.Transfer(addedList, "addedList");
    }
};

TEST_F(TolerantReadTest, UnknownFieldsAreSkippedMissingOnesKeepTheirValuesOrderDoesNotMatter)
{
    OldLayout old;
    Stored stored;
    Store(old, stored);
    NewLayout current;
    EXPECT_TRUE(ReadTolerant(stored, current));
    EXPECT_EQ(1, current.a);
    EXPECT_EQ(2, current.b);
    EXPECT_EQ(3, current.c);
    EXPECT_EQ(7.5f, current.added);
    EXPECT_EQ(std::vector<int32_t>{9}, current.addedList);
}

TEST_F(TolerantReadTest, DidReadLastFieldTellsWhetherAFieldWasStored)
{
    OldLayout old;
    Stored stored;
    Store(old, stored);
    TolerantReadTransfer reader(stored.bytes.data(), stored.bytes.size(), stored.tree.Root(), 0, kMemSerialization);
    ASSERT_EQ(1, reader.BeginTransfer("Base", "Layout", nullptr, true));
    int32_t value = 0;
    reader.Transfer(value, "b");
    EXPECT_TRUE(reader.DidReadLastField());
    reader.Transfer(value, "missing");
    EXPECT_FALSE(reader.DidReadLastField());
    reader.EndTransfer();
    EXPECT_EQ(0u, reader.GetOpenFieldCount());
}

TEST_F(TolerantReadTest, RootOfAnotherNameIsReportedAndStillRead)
{
    One<int32_t> source;
    source.v = 12;
    Stored stored;
    Store(source, stored);
    One<int32_t> destination;
    const std::string log = CaptureLog([&] { EXPECT_TRUE(ReadTolerant(stored, destination, 0, nullptr, "Other")); });
    EXPECT_NE(std::string::npos, log.find("name != m_OldBaseType.Name ()"));
    EXPECT_EQ(12, destination.v);
}

struct Strings
{
    static const char* GetTypeString() { return "Strings"; }
    std::vector<std::string> names = {"abcd", "efgh", "ijkl"};
    template <class TransferFunction> void Transfer(TransferFunction& transfer) { transfer.Transfer(names, "names"); }
};

// Variable-sized elements: each lookup walks on from the last one located.
TEST_F(TolerantReadTest, ElementsOfVariableSizeAreLocatedInOrder)
{
    Strings source;
    Stored stored;
    Store(source, stored);
    TolerantReadTransfer reader(stored.bytes.data(), stored.bytes.size(), stored.tree.Root(), 0, kMemSerialization);
    ASSERT_EQ(1, reader.BeginTransfer("Base", "Strings", nullptr, true));
    ASSERT_EQ(1, reader.BeginTransfer("names", "vector", nullptr, true));
    const size_t arrayPosition = reader.GetCurrentPosition();
    int32_t count = 0;
    ASSERT_TRUE(reader.BeginArrayTransfer("Array", "Array", count));
    EXPECT_EQ(3, count);
    for (size_t expected : {4u, 12u, 20u})
    {
        ASSERT_EQ(1, reader.BeginTransfer("data", "string", nullptr, true));
        EXPECT_EQ(arrayPosition + expected, reader.GetCurrentPosition());
        reader.EndTransfer();
    }
    // Set back below the last located element: walked again from the first.
    reader.SetArrayIndex(1);
    ASSERT_EQ(1, reader.BeginTransfer("data", "string", nullptr, true));
    EXPECT_EQ(arrayPosition + 12, reader.GetCurrentPosition());
    reader.EndTransfer();
    // Set back to the last located one: found where it was.
    reader.SetArrayIndex(1);
    ASSERT_EQ(1, reader.BeginTransfer("data", "string", nullptr, true));
    EXPECT_EQ(arrayPosition + 12, reader.GetCurrentPosition());
    reader.EndTransfer();
    reader.EndArrayTransfer();
    reader.EndTransfer();
    reader.EndTransfer();
    EXPECT_FALSE(reader.HasFailed());

    Strings destination;
    destination.names.clear();
    EXPECT_TRUE(ReadTolerant(stored, destination));
    EXPECT_EQ(source.names, destination.names);
}

struct Blob
{
    static const char* GetTypeString() { return "Blob"; }
    std::vector<uint8_t> bytes;
    int32_t after = 6;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        unsigned size = unsigned(bytes.size());
        transfer.TransferTypeless(&size, "image");
        if (transfer.IsReading())
            bytes.resize(size);
        transfer.TransferTypelessData(size, bytes.data());
        transfer.Transfer(after, "after");
    }
};

TEST_F(TolerantReadTest, TypelessDataIsReadFromBehindItsSize)
{
    Blob source;
    for (uint8_t value = 1; value <= 5; ++value)
        source.bytes.push_back(value);
    Stored stored;
    Store(source, stored);
    Blob destination;
    destination.bytes.clear();
    destination.after = 0;
    EXPECT_TRUE(ReadTolerant(stored, destination));
    EXPECT_EQ(source.bytes, destination.bytes);
    EXPECT_EQ(6, destination.after);
}

struct Pair
{
    static const char* GetTypeString() { return "Pair"; }
    int32_t a = 1;
    std::vector<int32_t> list = {1, 2, 3};
    int32_t b = 2;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(a, "a");
        transfer.Transfer(list, "list");
        transfer.Transfer(b, "b");
    }
};

// Damaged data fails the pass; nothing read from it afterwards is taken for a value.
TEST_F(TolerantReadTest, DamagedDataFailsThePassAndIsNotHandedBackAsValues)
{
    Pair source;
    Stored stored;
    Store(source, stored);

    struct DamageCase
    {
        const char* name;
        std::function<void(Bytes&)> damage;
        int32_t expectedA;
        std::vector<int32_t> expectedList;
    };
    const std::vector<DamageCase> cases = {
        {"cut inside the list", [](Bytes& bytes) { bytes.resize(12); }, 1, {7}},
        {"count beyond the data", [](Bytes& bytes) { const int32_t huge = 1 << 30; std::memcpy(&bytes[4], &huge, 4); },
         1, {7}},
        {"negative count", [](Bytes& bytes) { const int32_t negative = -3; std::memcpy(&bytes[4], &negative, 4); }, 1,
         {7}},
        {"cut inside the first field", [](Bytes& bytes) { bytes.resize(2); }, 9, {7}},
    };
    for (const DamageCase& test : cases)
    {
        Stored damaged;
        damaged.tree = stored.tree;
        damaged.bytes = stored.bytes;
        test.damage(damaged.bytes);
        Pair destination;
        destination.a = 9;
        destination.list = {7};
        destination.b = 9;
        bool ok = true;
        const std::string log = CaptureLog([&] { ok = ReadTolerant(damaged, destination); });
        EXPECT_FALSE(ok) << test.name;
        EXPECT_FALSE(log.empty()) << test.name;
        EXPECT_EQ(test.expectedA, destination.a) << test.name;
        EXPECT_EQ(test.expectedList, destination.list) << test.name;
        EXPECT_EQ(9, destination.b) << test.name;
    }
}

// Game objects stored before version 4 were active when they belonged to a file.
TEST_F(TolerantReadTest, OldStoredGameObjectsAreActive)
{
    Orvex::GameObject& source = NewObject<Orvex::GameObject>();
    source.SetName("Old");
    TypeTree tree;
    GenerateTypeTree(source, tree, 0);
    const Bytes bytes = WriteObject(source);
    struct VersionCase
    {
        int16_t version;
        bool persistent;
        bool expectedActive;
    };
    for (const VersionCase& test : std::vector<VersionCase>{{3, true, true}, {2, true, true}, {3, false, false},
                                                            {4, true, false}})
    {
        tree.Nodes()[0].m_Version = test.version;
        Orvex::GameObject& destination = NewObject<Orvex::GameObject>();
        destination.SetIsPersistent(test.persistent);
        EXPECT_TRUE(ReadObjectTolerant(destination, bytes, tree));
        EXPECT_STREQ("Old", destination.GetName());
        EXPECT_EQ(test.expectedActive, destination.IsSelfActive()) << test.version << " " << test.persistent;
        destination.SetIsPersistent(false);
        DestroySingleObject(&destination);
    }
    DestroySingleObject(&source);
}

// The tag manager's first layout: one field per layer.
struct TagManagerVersion1
{
    static const char* GetTypeString() { return "TagManager"; }
    std::vector<std::string> tags = {"Ball"};
    std::string layers[32];
    std::vector<SortingLayerEntry> sortingLayers;
    template <class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(tags, "tags");
        for (int i = 0; i < 32; ++i)
        {
            char name[32];
            std::snprintf(name, sizeof(name), i < 8 ? "Builtin Layer %d" : "User Layer %d", i);
            transfer.Transfer(layers[i], name);
        }
        transfer.Transfer(sortingLayers, "m_SortingLayers");
    }
};

TEST_F(TolerantReadTest, TagManagerReadsItsFirstLayout)
{
    TagManagerVersion1 old;
    old.layers[2] = "Replaced";
    old.layers[8] = "Players";
    old.layers[31] = "Last";
    SortingLayerEntry front;
    front.name = "Front";
    front.uniqueID = 7;
    old.sortingLayers.push_back(front);
    Stored stored;
    Store(old, stored, "TagManager");
    TagManager& manager = NewObject<TagManager>();
    EXPECT_TRUE(ReadObjectTolerant(manager, stored.bytes, stored.tree));
    EXPECT_EQ(20000, manager.StringToTag("Ball"));
    EXPECT_EQ("Ignore Raycast", manager.LayerToString(2));
    EXPECT_EQ("Players", manager.LayerToString(8));
    EXPECT_EQ("Last", manager.LayerToString(31));
    ASSERT_EQ(2u, manager.GetSortingLayers().size());
    EXPECT_EQ("Default", manager.GetSortingLayers()[0].name);
    EXPECT_EQ(1, manager.GetSortingLayerValueFromUniqueID(7));
    DestroySingleObject(&manager);
}
} // namespace
} // namespace TolerantReadTransferTestsFile
