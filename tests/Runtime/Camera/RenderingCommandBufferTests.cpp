// Command buffers on the null device: the recorded stream's layout as the replay reads it, the
// global values the commands set, the temporaries they borrow and give back, target
// resolution with its messages, and the event lists that hold the buffers.
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>
#include "Runtime/Camera/CommandBufferEventLists.h"
#include "Runtime/Camera/RenderingCommandBuffer.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/GfxDevice/GraphicsCaps.h"
#include "Runtime/Graphics/RenderTexture.h"
#include "Runtime/Graphics/TempRenderTexturePool.h"
#include "Runtime/Shaders/GlobalShaderState.h"
#include "Runtime/Shaders/PropertySheet.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"
#include "tests/Runtime/Shaders/MaterialTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

namespace
{
constexpr int kScriptingErrorMode = 256;

class CommandBufferTest : public MaterialTest
{
protected:
    void SetUp() override
    {
        MaterialTest::SetUp();
        // Each test sees its own once-only messages, also when the suite runs again.
        ClearLogMessageOnceSet();
        if (GetTempRenderTexturePool() == nullptr)
        {
            CreateTempRenderTexturePool();
            m_OwnsPool = true;
        }
        m_SavedCaps = GetGraphicsCaps();
        GetGraphicsCaps().hasRenderToTexture = true;
        for (auto& supported : GetGraphicsCaps().supportsRenderTextureFormat)
            supported = true;
        context.properties = new Veltrace::PropertySheet();
    }
    void TearDown() override
    {
        for (RenderingCommandBuffer* buffer : m_Buffers)
            buffer->Release();
        m_Buffers.clear();
        context.properties->Unref();
        RenderTexture::SetActive(nullptr);
        GetGraphicsCaps() = m_SavedCaps;
        if (m_OwnsPool)
        {
            GetTempRenderTexturePool()->Clear();
            DestroyTempRenderTexturePool();
        }
        MaterialTest::TearDown();
    }
    // A buffer released with the fixture; the name is unique to the test, so messages logged
    // once in an earlier test do not hide this test's.
    RenderingCommandBuffer& NewBuffer(const char* suffix = "")
    {
        const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const std::string name = std::string(info->name()) + suffix;
        RenderingCommandBuffer* buffer = RenderingCommandBuffer::Create(name.c_str());
        m_Buffers.push_back(buffer);
        return *buffer;
    }
    const float* GlobalFloat(const char* name) const
    {
        auto found = context.properties->GetFloats().find(PropertyNameToIndex(name));
        return found != context.properties->GetFloats().end() ? &found->second : nullptr;
    }
    static RenderTargetRef Temporary(const char* name)
    {
        RenderTargetRef reference;
        reference.nameID = PropertyNameToIndex(name);
        return reference;
    }
    static RenderTargetRef Builtin(int type)
    {
        RenderTargetRef reference;
        reference.builtinType = type;
        return reference;
    }
    static size_t Count(const LogCapture& log, const std::string& text)
    {
        return size_t(std::count(log.messages.begin(), log.messages.end(), text));
    }

    GlobalShaderState context;
    std::vector<RenderingCommandBuffer*> m_Buffers;

private:
    bool m_OwnsPool = false;
    GraphicsCaps m_SavedCaps;
};

// A pass-through stand-in for the camera: one texture per built-in type.
RenderTexture* gBuiltinTextures[15] = {};
bool AnswerBuiltinTexture(int type, RenderTexture*& texture)
{
    texture = gBuiltinTextures[type];
    return true;
}
} // namespace

TEST_F(CommandBufferTest, AnUnknownCodeEndsTheReplayAndIsReportedOnce)
{
    RenderingCommandBuffer& buffer = NewBuffer();
    buffer.SetGlobalFloat(PropertyNameToIndex("_CBFloat"), 2.5f);
    buffer.AppendRecord(99, nullptr, 0);
    buffer.SetGlobalFloat(PropertyNameToIndex("_CBAfterUnknown"), 1.0f);

    CommandBufferEventLists lists(kCameraEventCount);
    ASSERT_TRUE(lists.AddCommandBuffer(10, &buffer));
    const std::string message = "Unknown RenderingCommandBuffer command: 99 (previous command: 10) in " + buffer.GetName();
    LogCapture log;
    lists.ExecuteEvent(10, context);
    ASSERT_NE(GlobalFloat("_CBFloat"), nullptr);
    EXPECT_EQ(*GlobalFloat("_CBFloat"), 2.5f);
    EXPECT_EQ(GlobalFloat("_CBAfterUnknown"), nullptr);
    ASSERT_EQ(Count(log, message), 1u) << log.console;
    EXPECT_EQ(log.modes[size_t(std::find(log.messages.begin(), log.messages.end(), message) - log.messages.begin())],
              kScriptingErrorMode);
    lists.ExecuteEvent(10, context);
    EXPECT_EQ(Count(log, message), 1u);
    // Other events have nothing to replay.
    context.properties->SetFloat(PropertyNameToIndex("_CBFloat"), 0.0f);
    lists.ExecuteEvent(9, context);
    EXPECT_EQ(*GlobalFloat("_CBFloat"), 0.0f);
    lists.RemoveAll();
}

TEST_F(CommandBufferTest, EveryGlobalValueCommandReachesTheContextSheet)
{
    RenderingCommandBuffer& buffer = NewBuffer();
    const float vector[4] = {1, 2, 3, 4};
    float matrix[16];
    for (int i = 0; i < 16; ++i)
        matrix[i] = float(i);
    buffer.SetGlobalVector(PropertyNameToIndex("_CBVector"), vector);
    buffer.SetGlobalMatrix(PropertyNameToIndex("_CBMatrix"), matrix);
    // Last: a record that ends exactly at the stream's end is replayed too.
    buffer.SetGlobalFloat(PropertyNameToIndex("_CBLast"), 7.0f);
    buffer.Execute(context);
    const auto& vectors = context.properties->GetVectors();
    ASSERT_EQ(vectors.count(PropertyNameToIndex("_CBVector")), 1u);
    EXPECT_EQ(vectors.at(PropertyNameToIndex("_CBVector")).z, 3.0f);
    const auto& matrices = context.properties->GetMatrices();
    ASSERT_EQ(matrices.count(PropertyNameToIndex("_CBMatrix")), 1u);
    EXPECT_EQ(std::memcmp(matrices.at(PropertyNameToIndex("_CBMatrix")).m_Data, matrix, sizeof(matrix)), 0);
    ASSERT_NE(GlobalFloat("_CBLast"), nullptr);
    EXPECT_EQ(*GlobalFloat("_CBLast"), 7.0f);
}

TEST_F(CommandBufferTest, ACutShortRecordEndsTheReplayWithoutReadingPastTheStream)
{
    RenderingCommandBuffer& whole = NewBuffer("whole");
    whole.SetGlobalFloat(PropertyNameToIndex("_CBBeforeCut"), 1.0f);
    whole.SetGlobalFloat(PropertyNameToIndex("_CBCut"), 2.0f);
    // The same stream without the last value's bytes.
    RenderingCommandBuffer& cut = NewBuffer("cut");
    const dynamic_array<uint8_t>& bytes = whole.GetCommands();
    const int32_t code = kRenderCommandSetGlobalFloat;
    ASSERT_EQ(bytes.size(), 24u);
    cut.AppendRecord(code, bytes.data() + 4, 8);
    cut.AppendRecord(code, bytes.data() + 16, 4);
    LogCapture log;
    cut.Execute(context);
    ASSERT_NE(GlobalFloat("_CBBeforeCut"), nullptr);
    EXPECT_EQ(*GlobalFloat("_CBBeforeCut"), 1.0f);
    EXPECT_EQ(GlobalFloat("_CBCut"), nullptr);
    EXPECT_TRUE(log.messages.empty()) << log.console;
}

TEST_F(CommandBufferTest, ADrawMeshWithoutInlineDataIsFollowedDirectlyByTheNextRecord)
{
    struct Case
    {
        const char* what;
        int32_t propertyCount;
        int32_t valueCount;
        size_t inlineBytes;
    };
    const Case cases[] = {
        {"no properties", 0, 3, 0},
        {"no values", 2, 0, 0},
        {"one vector property", 1, 4, 16 + 16},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        RenderingCommandBuffer& buffer = NewBuffer(c.what);
        std::vector<uint8_t> payload(84 + c.inlineBytes, 0);
        // An identity matrix, no mesh or material (the draw is skipped), submesh 0, all passes.
        const int16_t allPasses = -1;
        std::memcpy(&payload[72], &allPasses, 2);
        std::memcpy(&payload[76], &c.propertyCount, 4);
        std::memcpy(&payload[80], &c.valueCount, 4);
        if (c.inlineBytes != 0)
        {
            ShaderPropertyDescriptor descriptor{};
            descriptor.name = PropertyNameToIndex("_CBInline");
            descriptor.rows = 1;
            descriptor.columns = 4;
            descriptor.arraySize = 1;
            std::memcpy(&payload[84], &descriptor, sizeof(descriptor));
        }
        buffer.AppendRecord(kRenderCommandDrawMesh, payload.data(), payload.size());
        buffer.SetGlobalFloat(PropertyNameToIndex("_CBAfterDraw"), float(c.propertyCount + 1));
        LogCapture log;
        buffer.Execute(context);
        ASSERT_NE(GlobalFloat("_CBAfterDraw"), nullptr);
        EXPECT_EQ(*GlobalFloat("_CBAfterDraw"), float(c.propertyCount + 1));
        EXPECT_TRUE(log.messages.empty()) << log.console;
        context.properties->SetFloat(PropertyNameToIndex("_CBAfterDraw"), -1.0f);
    }
}

TEST_F(CommandBufferTest, TemporariesAreBorrowedUnderTheirNameAndReleasedFirstMatchFirst)
{
    TempRenderTexturePool& pool = *GetTempRenderTexturePool();
    const int takenBefore = pool.GetTakenCount();
    RenderingCommandBuffer& buffer = NewBuffer();
    const int32_t name = PropertyNameToIndex("_CBTemp");
    buffer.GetTemporaryRT(name, 16, 8, kRTFormatARGB32, 0, 0, 0, 1);
    buffer.GetTemporaryRT(name, 32, 8, kRTFormatARGB32, 0, 1, 0, 1);
    buffer.Execute(context);
    ASSERT_EQ(buffer.GetTemporaries().size(), 2u);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 2);
    EXPECT_EQ(buffer.GetTemporaries()[0].texture->GetWidth(), 16);
    EXPECT_EQ(buffer.GetTemporaries()[1].texture->GetWidth(), 32);
    EXPECT_EQ(buffer.GetTemporaries()[1].texture->GetSettings().m_FilterMode, 1);
    // The global sheet names the later one.
    EXPECT_EQ(context.properties->GetTexEnvs().count(name), 1u);

    RenderingCommandBuffer& release = NewBuffer("release");
    // Releases go to the buffer's own list: another buffer's name releases nothing.
    release.ReleaseTemporaryRT(name);
    release.Execute(context);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 2);

    RenderingCommandBuffer& releaseOwn = NewBuffer("own");
    releaseOwn.GetTemporaryRT(PropertyNameToIndex("_CBOther"), 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    releaseOwn.ReleaseTemporaryRT(PropertyNameToIndex("_CBUnknownName"));
    releaseOwn.ReleaseTemporaryRT(PropertyNameToIndex("_CBOther"));
    releaseOwn.Execute(context);
    EXPECT_TRUE(releaseOwn.GetTemporaries().empty());
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 2);

    // A name borrowed twice: the first release gives back the first entry only.
    buffer.Clear();
    buffer.ReleaseTemporaryRT(name);
    buffer.Execute(context);
    ASSERT_EQ(buffer.GetTemporaries().size(), 1u);
    EXPECT_EQ(buffer.GetTemporaries()[0].texture->GetWidth(), 32);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
    buffer.ReleaseTemporaries();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
}

TEST_F(CommandBufferTest, TemporariesLeftBorrowedGoBackAfterTheRenderOrWhenTheBufferGoes)
{
    TempRenderTexturePool& pool = *GetTempRenderTexturePool();
    const int takenBefore = pool.GetTakenCount();
    const int32_t name = PropertyNameToIndex("_CBLeft");

    // Cleanup after the owner's render gives back every buffer's temporaries.
    CommandBufferEventLists lists(kLightEventCount);
    RenderingCommandBuffer& first = NewBuffer("first");
    RenderingCommandBuffer& second = NewBuffer("second");
    first.GetTemporaryRT(name, 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    second.GetTemporaryRT(name, 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    ASSERT_TRUE(lists.AddCommandBuffer(0, &first));
    ASSERT_TRUE(lists.AddCommandBuffer(3, &second));
    lists.ExecuteEvent(0, context);
    lists.ExecuteEvent(3, context);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 2);
    lists.ReleaseAllTemporaries();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
    EXPECT_TRUE(first.GetTemporaries().empty());
    lists.RemoveAll();

    // A buffer destroyed while it still holds temporaries gives them back too.
    RenderingCommandBuffer* dropped = RenderingCommandBuffer::Create("dropped");
    dropped->GetTemporaryRT(name, 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    dropped->Execute(context);
    EXPECT_EQ(pool.GetTakenCount(), takenBefore + 1);
    dropped->Release();
    EXPECT_EQ(pool.GetTakenCount(), takenBefore);
}

TEST_F(CommandBufferTest, EventListsHoldAReferenceAndReplayInListOrder)
{
    RenderingCommandBuffer& first = NewBuffer("first");
    RenderingCommandBuffer& second = NewBuffer("second");
    first.SetGlobalFloat(PropertyNameToIndex("_CBOrder"), 1.0f);
    second.SetGlobalFloat(PropertyNameToIndex("_CBOrder"), 2.0f);
    CommandBufferEventLists lists(kCameraEventCount);
    EXPECT_EQ(lists.GetEventCount(), 23);
    EXPECT_FALSE(lists.AddCommandBuffer(23, &first));
    EXPECT_FALSE(lists.AddCommandBuffer(-1, &first));
    ASSERT_TRUE(lists.AddCommandBuffer(5, &first));
    ASSERT_TRUE(lists.AddCommandBuffer(5, &second));
    ASSERT_TRUE(lists.AddCommandBuffer(6, &first));
    EXPECT_EQ(first.GetRefCount(), 3);
    lists.ExecuteEvent(5, context);
    EXPECT_EQ(*GlobalFloat("_CBOrder"), 2.0f);

    lists.RemoveCommandBuffer(5, &second);
    EXPECT_EQ(second.GetRefCount(), 1);
    EXPECT_EQ(lists.GetCommandBufferCount(5), 1);
    lists.ExecuteEvent(5, context);
    EXPECT_EQ(*GlobalFloat("_CBOrder"), 1.0f);

    lists.RemoveAll();
    EXPECT_EQ(first.GetRefCount(), 1);
    EXPECT_EQ(lists.GetCommandBufferCount(6), 0);
}

TEST_F(CommandBufferTest, TargetsThatDoNotResolveAreReportedOnceAndChangeNothing)
{
    RenderingCommandBuffer& buffer = NewBuffer();
    buffer.SetRenderTarget(Temporary("_CBMissing"));
    buffer.SetRenderTarget(Builtin(3));
    buffer.SetGlobalTexture(PropertyNameToIndex("_CBGlobalTex"), Temporary("_CBMissing"));
    LogCapture log;
    buffer.Execute(context);
    buffer.Execute(context);
    const std::string temporary = "CommandBuffer: temporary render texture _CBMissing not found while executing " +
                                  buffer.GetName() + " (SetRenderTarget)";
    const std::string builtin =
        "CommandBuffer: built-in render texture type 3 not found while executing " + buffer.GetName() +
        " (SetRenderTarget)";
    const std::string global = "CommandBuffer: temporary render texture _CBMissing not found while executing " +
                               buffer.GetName() + " (SetGlobalTexture)";
    EXPECT_EQ(Count(log, temporary), 1u) << log.console;
    EXPECT_EQ(Count(log, builtin), 1u) << log.console;
    EXPECT_EQ(Count(log, global), 1u) << log.console;
    EXPECT_EQ(context.properties->GetTexEnvs().count(PropertyNameToIndex("_CBGlobalTex")), 0u);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
}

TEST_F(CommandBufferTest, ResolvingTargetsFollowsTheReferenceKind)
{
    RenderTexture* texture = static_cast<RenderTexture*>(
        Object::Produce(ClassID(RenderTexture), 0, kMemTexture, ObjectCreationMode::Default));
    m_Objects.push_back(texture);
    texture->Reset();
    RenderingCommandBuffer& buffer = NewBuffer();
    buffer.GetTemporaryRT(PropertyNameToIndex("_CBResolve"), 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    buffer.Execute(context);
    RenderTexture* borrowed = buffer.GetTemporaries()[0].texture;

    for (RenderTexture*& slot : gBuiltinTextures)
        slot = nullptr;
    gBuiltinTextures[4] = texture;
    struct Case
    {
        const char* what;
        bool camera;
        RenderTargetRef reference;
        bool resolves;
        RenderTexture* expected;
    };
    RenderTargetRef byID;
    byID.instanceID = texture->GetInstanceID();
    const Case cases[] = {
        {"by instance ID", false, byID, true, texture},
        {"a temporary by name", false, Temporary("_CBResolve"), true, borrowed},
        {"an unknown temporary", false, Temporary("_CBNotBorrowed"), false, nullptr},
        {"the active texture without a camera", false, Builtin(1), true, nullptr},
        {"the camera target without a camera", false, Builtin(2), true, nullptr},
        {"a camera texture without a camera", false, Builtin(4), false, nullptr},
        {"a camera texture", true, Builtin(4), true, texture},
        {"a missing camera texture", true, Builtin(5), false, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        SetCommandBufferBuiltinTextureFunction(c.camera ? &AnswerBuiltinTexture : nullptr);
        RenderTexture* resolved = c.reference.instanceID != 0 ? texture : nullptr;
        EXPECT_EQ(buffer.ResolveTarget(c.reference, "Test", resolved), c.resolves);
        if (c.resolves)
        {
            EXPECT_EQ(resolved, c.expected);
        }
    }
    SetCommandBufferBuiltinTextureFunction(nullptr);
    buffer.ReleaseTemporaries();
}

TEST_F(CommandBufferTest, AMultiTargetWithOneUnresolvedReferenceChangesNoTarget)
{
    RenderingCommandBuffer& buffer = NewBuffer();
    buffer.GetTemporaryRT(PropertyNameToIndex("_CBColor"), 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    std::vector<int32_t> payload(28, 0);
    payload[0] = 2;
    // Colour 0 the temporary, colour 1 a name never borrowed; depth the back buffer.
    for (int i = 0; i < 8; ++i)
        payload[size_t(17 + i)] = -1;
    payload[17] = PropertyNameToIndex("_CBColor");
    payload[18] = PropertyNameToIndex("_CBNoSuchColor");
    payload[27] = -1;
    buffer.AppendRecord(kRenderCommandSetRenderTargetMulti, payload.data(), payload.size() * 4);
    buffer.SetGlobalFloat(PropertyNameToIndex("_CBAfterMulti"), 1.0f);
    LogCapture log;
    buffer.Execute(context);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_NE(GlobalFloat("_CBAfterMulti"), nullptr);
    EXPECT_TRUE(log.Contains("CommandBuffer: temporary render texture _CBNoSuchColor not found while executing " +
                             buffer.GetName() + " (SetRenderTarget color buffer)"))
        << log.console;

    // Both resolved: the first colour texture becomes active while the buffer runs, and the
    // replay puts the earlier target back.
    payload[18] = PropertyNameToIndex("_CBColor");
    RenderingCommandBuffer& resolved = NewBuffer("resolved");
    resolved.GetTemporaryRT(PropertyNameToIndex("_CBColor"), 8, 8, kRTFormatARGB32, 0, 0, 0, 1);
    resolved.AppendRecord(kRenderCommandSetRenderTargetMulti, payload.data(), payload.size() * 4);
    resolved.Execute(context);
    EXPECT_EQ(RenderTexture::GetActive(), nullptr);
    EXPECT_TRUE(resolved.GetTemporaries()[0].texture->IsCreated());
    EXPECT_EQ(GetCommandBufferFlag(), 0);
    buffer.ReleaseTemporaries();
    resolved.ReleaseTemporaries();
}
