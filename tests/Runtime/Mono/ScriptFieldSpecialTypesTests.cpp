// Script fields of the API's value objects (curves, gradients, styles, offsets) and value
// structs through every pass: stored in a serialized file made with the writer, loaded,
// written again, and copied with Instantiate.
#include <gtest/gtest.h>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Core/GameObjects/GameObjectUtility.h"
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/Gradient.h"
#include "Runtime/IMGUI/GUIStyle.h"
#include "Runtime/Mono/ManagedWrappers.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/Serialization/ScriptFieldSpecialValues.h"
#include "Runtime/Mono/Serialization/TransferScriptFields.h"
#include "Runtime/Serialize/CloneObject.h"
#include "Runtime/Serialize/PPtrRemapTransfer.h"
#include "Runtime/Serialize/PersistentManager.h"
#include "Runtime/Serialize/StreamReadTransfer.h"
#include "Runtime/Serialize/StreamWriteTransfer.h"
#include "Runtime/Serialize/TolerantReadTransfer.h"
#include "Runtime/Serialize/TypeTree.h"
#include "Runtime/Serialize/TypeTreeBuildTransfer.h"
#include "ScriptFieldSpecialScripts.h"
#include "ScriptHostFixture.h"
#include "Tools/PlayerDataBuilder/ObjectFileWriter.h"
#include "tests/TestSupport/LogCapture.h"
#include "tests/TestSupport/SerializeTestObjects.h"
#include "tests/TestSupport/TestTempFolder.h"

namespace ScriptFieldSpecialTypesTestsFile
{
using namespace Game;
// The API's classes; the engine's own of the same names are global.
typedef OrvexEngine::AnimationCurve ApiCurve;
typedef OrvexEngine::GUIStyle ApiStyle;
typedef OrvexEngine::RectOffset ApiOffset;

namespace
{
typedef std::vector<uint8_t> Bytes;

::GUIStyle& NativeStyle(const Ref<ApiStyle>& style)
{
    return *style->m_Ptr;
}
AnimationCurveTpl<float>& NativeCurve(const Ref<ApiCurve>& curve)
{
    return *static_cast<AnimationCurveTpl<float>*>(curve->m_Ptr);
}
::Gradient& NativeGradient(const Ref<OrvexEngine::Gradient>& gradient)
{
    return *static_cast<::Gradient*>(gradient->m_Ptr);
}
InstanceID IDOf(const ScriptingObject* object)
{
    return object != nullptr ? object->GetInstanceID() : 0;
}

class ScriptFieldSpecialTest : public scripttest::ScriptHostTest
{
protected:
    void SetUp() override
    {
        ScriptHostTest::SetUp();
        DefineFieldSpecialScriptClasses();
    }

    MonoBehaviour& Make() { return AddScript(MakeGameObject("holder"), FieldSpecials::StaticClass()); }
    static FieldSpecials& Script(MonoBehaviour& component) { return *static_cast<FieldSpecials*>(component.GetInstance()); }

    static Bytes Write(MonoBehaviour& component)
    {
        dynamic_array<uint8_t> out(kMemTempAlloc);
        StreamWriteTransfer transfer(out, 0);
        TransferScriptFields(transfer, component.GetInstance(), component.GetManagedClass(), component.GetScriptCache());
        return Bytes(out.begin(), out.end());
    }
    static size_t Read(MonoBehaviour& component, const Bytes& data)
    {
        StreamReadTransfer transfer(data.data(), data.size(), 0, kMemTempAlloc);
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

    // Every field set to a value other than its default; the style's font and the reference
    // name the target.
    static void Fill(FieldSpecials& s, Object& target)
    {
        s.curve = ApiCurve::Linear(0.0f, 1.0f, 2.0f, 5.0f);
        s.gradient = NewScriptObject<OrvexEngine::Gradient>();
        NativeGradient(s.gradient).m_Keys[1] = ColorRGBA32(10, 20, 30, 40);
        NativeGradient(s.gradient).m_ColorTimes[1] = 30000;
        NativeGradient(s.gradient).m_NumColorKeys = 3;
        s.style = NewScriptObject<ApiStyle>();
        ::GUIStyle& style = NativeStyle(s.style);
        style.m_Name = "button";
        style.m_FontSize = 17;
        style.m_Padding = ::RectOffset(1, 2, 3, 4);
        style.m_States[::GUIStyle::kHover].textColor = ColorRGBAf(0.25f, 0.5f, 0.75f, 1.0f);
        style.m_Font = PPtr<Object>(target.GetInstanceID());
        style.m_WordWrap = true;
        style.m_FixedHeight = 24.0f;
        s.offset = NewScriptObject<ApiOffset>(5, 6, 7, 8);
        s.mask = OrvexEngine::LayerMask(0x11);
        s.tint = OrvexEngine::Color32(10, 20, 30, 40);
        s.area = OrvexEngine::Rect(1, 2, 3, 4);
        s.box = OrvexEngine::Bounds(OrvexEngine::Vector3(1, 2, 3), OrvexEngine::Vector3(4, 6, 8));
        s.offsets = ScriptArray<Ref<ApiOffset>>::New(3);
        s.offsets.Set(0, NewScriptObject<ApiOffset>(1, 1, 1, 1));
        s.offsets.Set(2, NewScriptObject<ApiOffset>(3, 3, 3, 3));
        s.curves = ScriptList<Ref<ApiCurve>>::New();
        s.curves.Add(ApiCurve::Linear(0.0f, 0.0f, 1.0f, 10.0f));
        s.curves.Add(ApiCurve::Linear(0.0f, 3.0f, 1.0f, 3.0f));
        s.styles = ScriptArray<Ref<ApiStyle>>::New(1);
        s.gradients = ScriptArray<Ref<OrvexEngine::Gradient>>::New(1);
        s.gradients.Set(0, NewScriptObject<OrvexEngine::Gradient>());
        NativeGradient(s.gradients.Get(0)).m_NumAlphaKeys = 4;
        s.areas = ScriptArray<OrvexEngine::Rect>::New(2);
        s.areas[1] = OrvexEngine::Rect(9, 8, 7, 6);
        s.tints = ScriptArray<OrvexEngine::Color32>::New(1);
        s.tints[0] = OrvexEngine::Color32(1, 2, 3, 4);
        s.target = Ref<OrvexEngine::GameObject>(static_cast<OrvexEngine::GameObject*>(GetManagedWrapperOfObject(&target)));
    }

    static void ExpectFilled(FieldSpecials& s, InstanceID target)
    {
        ASSERT_NE(s.curve.Get(), nullptr);
        EXPECT_EQ(NativeCurve(s.curve).GetKeyCount(), 2);
        EXPECT_FLOAT_EQ(s.curve->Evaluate(1.0f), 3.0f);
        ASSERT_NE(s.gradient.Get(), nullptr);
        EXPECT_EQ(NativeGradient(s.gradient).m_NumColorKeys, 3);
        EXPECT_EQ(NativeGradient(s.gradient).m_ColorTimes[1], 30000);
        EXPECT_EQ(NativeGradient(s.gradient).m_Keys[1].g, 20);
        ASSERT_NE(s.style.Get(), nullptr);
        const ::GUIStyle& style = NativeStyle(s.style);
        EXPECT_EQ(style.m_Name, "button");
        EXPECT_EQ(style.m_FontSize, 17);
        EXPECT_EQ(style.m_Padding.bottom, 4);
        EXPECT_EQ(style.m_States[::GUIStyle::kHover].textColor.b, 0.75f);
        EXPECT_EQ(style.m_Font.GetInstanceID(), target);
        EXPECT_TRUE(style.m_WordWrap);
        EXPECT_TRUE(style.m_RichText) << "a new style's value, stored and read back";
        EXPECT_EQ(style.m_FixedHeight, 24.0f);
        ASSERT_NE(s.offset.Get(), nullptr);
        EXPECT_EQ(s.offset->get_left(), 5);
        EXPECT_EQ(s.offset->get_bottom(), 8);
        EXPECT_EQ(int32_t(s.mask), 0x11);
        EXPECT_EQ(s.tint.g, 20);
        EXPECT_EQ(s.tint.a, 40);
        EXPECT_EQ(s.area.get_width(), 3.0f);
        EXPECT_EQ(s.box.m_Extents.z, 4.0f);
        ASSERT_EQ(s.offsets.Length(), 3);
        EXPECT_EQ(s.offsets.Get(0)->get_top(), 1);
        ASSERT_NE(s.offsets.Get(1).Get(), nullptr) << "a null element is stored as the default value";
        EXPECT_EQ(s.offsets.Get(1)->get_top(), 0);
        EXPECT_EQ(s.offsets.Get(2)->get_top(), 3);
        ASSERT_EQ(s.curves.Count(), 2);
        EXPECT_FLOAT_EQ(s.curves.Get(0)->Evaluate(0.5f), 5.0f);
        EXPECT_FLOAT_EQ(s.curves.Get(1)->Evaluate(0.5f), 3.0f);
        ASSERT_EQ(s.styles.Length(), 1);
        ASSERT_NE(s.styles.Get(0).Get(), nullptr);
        EXPECT_TRUE(NativeStyle(s.styles.Get(0)).m_StretchWidth) << "the default of a new style";
        ASSERT_EQ(s.gradients.Length(), 1);
        EXPECT_EQ(NativeGradient(s.gradients.Get(0)).m_NumAlphaKeys, 4);
        ASSERT_EQ(s.areas.Length(), 2);
        EXPECT_EQ(s.areas[1].get_x(), 9.0f);
        ASSERT_EQ(s.tints.Length(), 1);
        EXPECT_EQ(s.tints[0].b, 3);
        EXPECT_EQ(IDOf(s.target.Get()), target);
    }
};

TEST_F(ScriptFieldSpecialTest, StreamedFieldsReadBackAndConsumeWhatWasWritten)
{
    Orvex::GameObject& target = MakeGameObject("target");
    MonoBehaviour& source = Make();
    Fill(Script(source), target);
    const Bytes data = Write(source);
    MonoBehaviour& copy = Make();
    EXPECT_EQ(Read(copy, data), data.size());
    ExpectFilled(Script(copy), target.GetInstanceID());
    EXPECT_EQ(Write(copy), data) << "written back, the same bytes";
}

TEST_F(ScriptFieldSpecialTest, NullStyleIsWrittenAsTheDefaultAndReadBackAsAnObject)
{
    MonoBehaviour& source = Make();
    const Bytes data = Write(source);
    EXPECT_EQ(Script(source).style.Get(), nullptr) << "the writer keeps the field null";
    EXPECT_EQ(Script(source).curve.Get(), nullptr);

    MonoBehaviour& read = Make();
    Read(read, data);
    FieldSpecials& s = Script(read);
    ASSERT_NE(s.style.Get(), nullptr);
    EXPECT_TRUE(NativeStyle(s.style).m_RichText);
    EXPECT_TRUE(NativeStyle(s.style).m_StretchWidth);
    EXPECT_EQ(NativeStyle(s.style).m_States[0].textColor.a, 1.0f);
    ASSERT_NE(s.curve.Get(), nullptr);
    EXPECT_EQ(NativeCurve(s.curve).GetKeyCount(), 0);
    ASSERT_NE(s.gradient.Get(), nullptr);
    ASSERT_NE(s.offset.Get(), nullptr);
    EXPECT_EQ(s.offset->get_horizontal(), 0);
}

TEST_F(ScriptFieldSpecialTest, ArrayOfOffsetsIsFilledInPlaceOnlyForTheSameCount)
{
    MonoBehaviour& source = Make();
    FieldSpecials& s = Script(source);
    s.offsets = ScriptArray<Ref<ApiOffset>>::New(3);
    for (int32_t i = 0; i < 3; ++i)
        s.offsets.Set(i, NewScriptObject<ApiOffset>(i, i, i, i));
    const Bytes three = Write(source);
    s.offsets = ScriptArray<Ref<ApiOffset>>::New(2);
    const Bytes two = Write(source);

    MonoBehaviour& target = Make();
    FieldSpecials& t = Script(target);
    t.offsets = ScriptArray<Ref<ApiOffset>>::New(3);
    const Ref<ApiOffset> kept = NewScriptObject<ApiOffset>();
    t.offsets.Set(1, kept);
    ScriptArray<Ref<ApiOffset>> before = t.offsets;
    Read(target, three);
    EXPECT_EQ(t.offsets.GetObject(), before.GetObject()) << "the same count keeps the array";
    EXPECT_EQ(t.offsets.Get(1).Get(), kept.Get()) << "and its elements, filled in place";
    EXPECT_EQ(kept->get_left(), 1);
    EXPECT_EQ(t.offsets.Get(2)->get_left(), 2);
    Read(target, two);
    EXPECT_NE(t.offsets.GetObject(), before.GetObject());
    EXPECT_EQ(t.offsets.Length(), 2);
}

TEST_F(ScriptFieldSpecialTest, TypeTreeNamesTheStoredTypes)
{
    MonoBehaviour& component = Make();
    TypeTree tree;
    BuildTree(component, tree);
    std::vector<std::string> nodes;
    for (TypeTreeIterator child = tree.Root().FirstChild(); !child.IsNull(); child = child.NextSibling())
        nodes.push_back(std::string(child.GetName()) + ":" + child.GetType());
    const std::vector<std::string> expected = {
        "curve:AnimationCurve", "gradient:GradientNEW", "style:GUIStyle",    "offset:RectOffset",
        "mask:BitField",        "tint:ColorRGBA",       "area:Rectf",        "box:AABB",
        "offsets:vector",       "curves:vector",        "styles:vector",     "gradients:vector",
        "areas:vector",         "tints:vector",         "target:PPtr<$GameObject>"};
    EXPECT_EQ(nodes, expected);
    TypeTreeIterator gradients = FindInTypeTree(tree.Root(), "gradients");
    ASSERT_FALSE(gradients.IsNull());
    TypeTreeIterator array = gradients.FirstChild();
    ASSERT_FALSE(array.IsNull());
    EXPECT_STREQ(array.GetType(), "Array");
    TypeTreeIterator data = FindInTypeTree(array, "data");
    ASSERT_FALSE(data.IsNull());
    EXPECT_STREQ(data.GetType(), "GradientNEW");
}

TEST_F(ScriptFieldSpecialTest, TolerantReadTakesEveryStoredField)
{
    Orvex::GameObject& target = MakeGameObject("target");
    MonoBehaviour& source = Make();
    Fill(Script(source), target);
    TypeTree tree;
    BuildTree(source, tree);
    const Bytes data = Write(source);

    MonoBehaviour& read = Make();
    TolerantReadTransfer transfer(data.data(), data.size(), tree.Root(), 0, kMemTempAlloc);
    ASSERT_NE(transfer.BeginTransfer("Base", "MonoBehaviour", nullptr, true), 0);
    TransferScriptFields(transfer, read.GetInstance(), read.GetManagedClass(), read.GetScriptCache());
    transfer.EndTransfer();
    EXPECT_FALSE(transfer.HasFailed());
    ExpectFilled(Script(read), target.GetInstanceID());
}

// Records the references the remap pass hands over, mapping each to its negative.
class NegatingFunctor : public GenerateIDFunctor
{
public:
    InstanceID GenerateInstanceID(InstanceID oldInstanceID, uint32_t) override
    {
        seen.push_back(oldInstanceID);
        return oldInstanceID != 0 ? -oldInstanceID : 0;
    }
    std::vector<InstanceID> seen;
};

TEST_F(ScriptFieldSpecialTest, RemapMapsAStylesBackgroundsAndFontAndKeepsTheRest)
{
    MonoBehaviour& component = Make();
    FieldSpecials& s = Script(component);
    s.style = NewScriptObject<ApiStyle>();
    ::GUIStyle& style = NativeStyle(s.style);
    for (int i = 0; i < ::GUIStyle::kStateCount; ++i)
        style.m_States[i].background = PPtr<Texture2D>(InstanceID(100 + 2 * i));
    style.m_Font = PPtr<Object>(InstanceID(300));
    style.m_FontSize = 9;
    style.m_Name = "kept";

    NegatingFunctor functor;
    PPtrRemapTransfer transfer(0, functor, true);
    TransferScriptFields(transfer, component.GetInstance(), component.GetManagedClass(), component.GetScriptCache());
    const std::vector<InstanceID> expected = {100, 102, 104, 106, 108, 110, 112, 114, 300};
    ASSERT_GE(functor.seen.size(), expected.size());
    EXPECT_EQ(std::vector<InstanceID>(functor.seen.begin(), functor.seen.begin() + 9), expected);
    for (int i = 0; i < ::GUIStyle::kStateCount; ++i)
        EXPECT_EQ(style.m_States[i].background.GetInstanceID(), -(100 + 2 * i));
    EXPECT_EQ(style.m_Font.GetInstanceID(), -300);
    EXPECT_EQ(style.m_FontSize, 9);
    EXPECT_EQ(style.m_Name, "kept");
}

TEST_F(ScriptFieldSpecialTest, AfterLoadCallOfStylesIsMadeWhereTheClassHasIt)
{
    Ref<FieldStyleHook> hook = NewScriptObject<FieldStyleHook>();
    CallGUIStyleAfterDeserialize(hook.Get());
    EXPECT_EQ(hook->calls, 1);
    // The API's style has none: nothing happens, nothing is logged.
    LogCapture log;
    Ref<ApiStyle> style = NewScriptObject<ApiStyle>();
    CallGUIStyleAfterDeserialize(style.Get());
    CallGUIStyleAfterDeserialize(nullptr);
    EXPECT_TRUE(log.messages.empty()) << ::testing::PrintToString(log.messages);
}

// Written into a serialized file with the writer, in both byte orders; loaded by the
// persistent manager, written into a second file and loaded again, and instantiated.
class ScriptFieldSpecialFileTest : public ScriptFieldSpecialTest
{
protected:
    void SetUp() override
    {
        ScriptFieldSpecialTest::SetUp();
        CreatePersistentManager();
    }
    void TearDown() override
    {
        GetPersistentManager()->FinishPendingLoads();
        DestroyLoadedObjects(m_Loaded);
        DestroyPersistentManager();
        ScriptFieldSpecialTest::TearDown();
    }

    // Script, holder, its transform, component: loaded back in that order.
    std::vector<InstanceID> WriteAndLoad(MonoScript& script, Orvex::GameObject& holder, MonoBehaviour& component,
                                         bool bigEndian, const std::string& name)
    {
        ObjectFileWriter writer(kNewestSerializedFileVersion, bigEndian);
        writer.Add(script);
        writer.Add(holder);
        writer.Add(holder.GetComponentAtIndex(0));
        writer.Add(component);
        const std::string path = TestTempFolder("ScriptFieldSpecials") + "/" + name;
        std::string error;
        EXPECT_TRUE(writer.WriteToFile(path, error)) << error;
        dynamic_array<InstanceID> ids(kMemTempAlloc);
        EXPECT_FALSE(GetPersistentManager()->LoadFileObjects(path, nullptr, &ids, -1, false));
        GetPersistentManager()->FinishPendingLoads();
        m_Loaded.insert(m_Loaded.end(), ids.begin(), ids.end());
        return std::vector<InstanceID>(ids.begin(), ids.end());
    }

    std::vector<InstanceID> m_Loaded;
};

TEST_F(ScriptFieldSpecialFileTest, LoadedWrittenAgainAndInstantiatedInBothByteOrders)
{
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        LogCapture log;
        Orvex::GameObject& holder = MakeGameObject("holder");
        MonoBehaviour& component = AddScript(holder, FieldSpecials::StaticClass());
        // The style's font and the reference name the holder itself, so the copy remaps them.
        Fill(Script(component), holder);
        const std::vector<InstanceID> ids = WriteAndLoad(*component.GetScript(), holder, component, bigEndian,
                                                         bigEndian ? "first_be" : "first_le");
        ASSERT_EQ(ids.size(), 4u);
        auto* loaded = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(ids[3]));
        ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(log.messages);
        ASSERT_NE(loaded->GetInstance(), nullptr) << ::testing::PrintToString(log.messages);
        ExpectFilled(Script(*loaded), ids[1]);

        auto* loadedHolder = static_cast<Orvex::GameObject*>(Object::IDToPointer(ids[1]));
        auto* loadedScript = static_cast<MonoScript*>(Object::IDToPointer(ids[0]));
        const std::vector<InstanceID> again = WriteAndLoad(*loadedScript, *loadedHolder, *loaded, bigEndian,
                                                           bigEndian ? "second_be" : "second_le");
        ASSERT_EQ(again.size(), 4u);
        auto* reloaded = dynamic_cast<MonoBehaviour*>(Object::IDToPointer(again[3]));
        ASSERT_NE(reloaded, nullptr);
        ASSERT_NE(reloaded->GetInstance(), nullptr);
        ExpectFilled(Script(*reloaded), again[1]);

        auto* copy = dynamic_cast<Orvex::GameObject*>(CloneObject(*loadedHolder));
        ASSERT_NE(copy, nullptr);
        m_Loaded.push_back(copy->GetInstanceID());
        MonoBehaviour* copied = nullptr;
        for (int i = 0; i < copy->GetComponentCount(); ++i)
            if (copy->GetComponentClassIDAtIndex(i) == ClassID(MonoBehaviour))
                copied = static_cast<MonoBehaviour*>(copy->GetComponentPtrAtIndex(i));
        ASSERT_NE(copied, nullptr);
        FieldSpecials& c = Script(*copied);
        ExpectFilled(c, copy->GetInstanceID());
        FieldSpecials& original = Script(*loaded);
        EXPECT_NE(c.style.Get(), original.style.Get()) << "the copy has objects of its own";
        EXPECT_NE(c.curve.Get(), original.curve.Get());
        EXPECT_NE(c.offsets.Get(0).Get(), original.offsets.Get(0).Get());
        EXPECT_EQ(NativeStyle(original.style).m_Font.GetInstanceID(), ids[1]) << "the original is unchanged";
    }
}

// Seeds of the script-field fuzzer: a component with every special field, in both byte
// orders, read back whole through a fresh component. With ORVEX_WRITE_FUZZ_SEEDS set to a
// folder they are also written there.
TEST_F(ScriptFieldSpecialTest, FuzzSeedsOpenAndReadBack)
{
    Orvex::GameObject& holder = MakeGameObject("holder");
    MonoBehaviour& component = AddScript(holder, FieldSpecials::StaticClass());
    Fill(Script(component), holder);
    const char* folder = std::getenv("ORVEX_WRITE_FUZZ_SEEDS");
    for (bool bigEndian : {false, true})
    {
        SCOPED_TRACE(bigEndian ? "big-endian" : "little-endian");
        ObjectFileWriter writer(kNewestSerializedFileVersion, bigEndian);
        writer.Add(*component.GetScript());
        writer.Add(holder);
        writer.Add(holder.GetComponentAtIndex(0));
        writer.Add(component);
        std::vector<uint8_t> file;
        std::string error;
        ASSERT_TRUE(writer.WriteToMemory(file, error)) << error;
        serializetest::MemoryFile memory;
        ASSERT_EQ(memory.Open(file), 0);
        ASSERT_EQ(memory.file->GetObjects().size(), 4u);
        MonoBehaviour& target = Make();
        EXPECT_TRUE(memory.file->ReadObject(memory.file->GetObjects()[3].pathID, ObjectCreationMode::Default, false,
                                            nullptr, nullptr, target));
        EXPECT_EQ(Script(target).offset->get_right(), 6);
        EXPECT_EQ(NativeStyle(Script(target).style).m_Name, "button");
        if (folder != nullptr)
        {
            const std::string name = std::string("/seed_script_field_specials_") + (bigEndian ? "be" : "le");
            std::ofstream out(std::string(folder) + name, std::ios::binary);
            out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
        }
    }
}
} // namespace
} // namespace ScriptFieldSpecialTypesTestsFile
