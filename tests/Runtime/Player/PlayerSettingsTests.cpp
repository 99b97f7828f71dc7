#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>
#include "FieldMapTransfer.h"
#include "SettingsTestSupport.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Player/BuildSettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Player/PlayerSettings.h"
#include "tests/TestSupport/ConsoleCapture.h"

namespace PlayerSettingsTestsFile
{
using namespace playertest;

namespace
{
// Every named stored field in stored order with its type name and default.
struct StoredField
{
    const char* name;
    const char* type;
    const char* defaultValue;
};

const std::vector<StoredField> kStoredFields = {
    {"AndroidProfiler", "bool", "0"},
    {"defaultScreenOrientation", "int", "4"},
    {"targetDevice", "int", "2"},
    {"targetResolution", "int", "0"},
    {"accelerometerFrequency", "int", "60"},
    {"companyName", "string", ""},
    {"productName", "string", ""},
    {"defaultCursor", "PPtr<Texture2D>", nullptr},
    {"cursorHotspot", "Vector2f", nullptr},
    {"defaultScreenWidth", "int", "1024"},
    {"defaultScreenHeight", "int", "768"},
    {"defaultScreenWidthWeb", "int", "960"},
    {"defaultScreenHeightWeb", "int", "600"},
    {"m_RenderingPath", "int", "1"},
    {"m_MobileRenderingPath", "int", "1"},
    {"m_ActiveColorSpace", "int", "0"},
    {"m_MTRendering", "bool", "1"},
    {"m_MobileMTRendering", "bool", "0"},
    {"m_Stereoscopic3D", "bool", "0"},
    {"iosShowActivityIndicatorOnLoading", "int", "-1"},
    {"androidShowActivityIndicatorOnLoading", "int", "-1"},
    {"iosAppInBackgroundBehavior", "int", "0"},
    {"displayResolutionDialog", "int", "1"},
    {"allowedAutorotateToPortrait", "bool", "1"},
    {"allowedAutorotateToPortraitUpsideDown", "bool", "1"},
    {"allowedAutorotateToLandscapeRight", "bool", "1"},
    {"allowedAutorotateToLandscapeLeft", "bool", "1"},
    {"useOSAutorotation", "bool", "1"},
    {"use32BitDisplayBuffer", "bool", "1"},
    {"disableDepthAndStencilBuffers", "bool", "0"},
    {"defaultIsFullScreen", "bool", "1"},
    {"defaultIsNativeResolution", "bool", "1"},
    {"runInBackground", "bool", "0"},
    {"captureSingleScreen", "bool", "0"},
    {"Override IPod Music", "bool", "0"},
    {"Prepare IOS For Recording", "bool", "0"},
    {"submitAnalytics", "bool", "1"},
    {"usePlayerLog", "bool", "1"},
    {"bakeCollisionMeshes", "bool", "0"},
    {"forceSingleInstance", "bool", "0"},
    {"resizableWindow", "bool", "0"},
    {"gpuSkinning", "bool", "0"},
    {"xboxPIXTextureCapture", "bool", "0"},
    {"xboxEnableAvatar", "bool", "0"},
    {"xboxEnableKinect", "bool", "0"},
    {"xboxEnableKinectAutoTracking", "bool", "0"},
    {"xboxEnableFitness", "bool", "0"},
    {"visibleInBackground", "bool", "0"},
    {"macFullscreenMode", "int", "2"},
    {"d3d9FullscreenMode", "int", "1"},
    {"d3d11FullscreenMode", "int", "1"},
    {"xboxSpeechDB", "unsigned int", "0"},
    {"xboxEnableHeadOrientation", "bool", "0"},
    {"xboxEnableGuest", "bool", "0"},
    {"xboxOneResolution", "int", "0"},
    {"ps3SplashScreen", "PPtr<Texture2D>", nullptr},
    {"videoMemoryForVertexBuffers", "int", "0"},
    {"psp2PowerMode", "int", "0"},
    {"psp2AcquireBGM", "bool", "1"},
    {"m_SupportedAspectRatios", "AspectRatios", nullptr},
    {"bundleIdentifier", "string", "com.Company.ProductName"},
    {"bundleVersion", "string", "1.0"},
    {"preloadedAssets", "vector", nullptr},
    {"metroEnableIndependentInputSource", "bool", "0"},
    {"metroEnableLowLatencyPresentationAPI", "bool", "0"},
    {"xboxOneDisableKinectGpuReservation", "bool", "0"},
    {"virtualRealitySupported", "bool", "0"},
    {"cloudProjectId", "string", ""},
    {"projectId", "string", ""},
    {"projectName", "string", ""},
    {"organizationId", "string", ""},
    {"cloudEnabled", "bool", "0"},
};

class PlayerSettingsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        settings = ProduceManager<PlayerSettings>();
        ASSERT_NE(nullptr, settings);
    }
    void TearDown() override
    {
        if (GetPlayerSettingsPtr() == settings)
            SetManagerByIndex(kPlayerSettings, nullptr);
        DestroySingleObject(settings);
    }

    // Assigns one stored value, writes the stream and reads it into a fresh object.
    FieldMap ReadBackThroughStream(const FieldMap& fields)
    {
        AssignFields(*settings, fields);
        const std::vector<uint8_t> bytes = WriteStream(*settings);
        PlayerSettings* copy = ProduceManager<PlayerSettings>();
        EXPECT_TRUE(ReadStream(*copy, bytes));
        FieldMap result = DumpFields(*copy);
        DestroySingleObject(copy);
        return result;
    }

    PlayerSettings* settings = nullptr;
};

TEST_F(PlayerSettingsTest, DefaultsOfEveryStoredField)
{
    const FieldMap fields = DumpFields(*settings);
    for (const StoredField& field : kStoredFields)
    {
        if (field.defaultValue == nullptr)
            continue;
        ASSERT_TRUE(fields.count(field.name)) << field.name;
        EXPECT_EQ(field.defaultValue, fields.at(field.name)) << field.name;
    }
    const std::vector<std::pair<std::string, std::string>> composite = {
        {"defaultCursor.m_FileID", "0"}, {"defaultCursor.m_PathID", "0"},   {"cursorHotspot.x", "0"},
        {"cursorHotspot.y", "0"},        {"ps3SplashScreen.m_FileID", "0"}, {"m_SupportedAspectRatios.4:3", "1"},
        {"m_SupportedAspectRatios.5:4", "1"}, {"m_SupportedAspectRatios.16:10", "1"},
        {"m_SupportedAspectRatios.16:9", "1"}, {"m_SupportedAspectRatios.Others", "1"}, {"preloadedAssets.size", "0"},
    };
    for (const auto& [name, value] : composite)
        EXPECT_EQ(value, fields.at(name)) << name;
    EXPECT_EQ("", settings->GetCacheNameSuffix());
}

TEST_F(PlayerSettingsTest, TypeTreeListsTheNamedFieldsInStoredOrderAtVersion7)
{
    std::vector<std::string> expected;
    for (const StoredField& field : kStoredFields)
        expected.push_back(std::string(field.name) + ":" + field.type);
    EXPECT_EQ(expected, TopLevelFields(*settings));
    EXPECT_EQ(7, RootVersion(*settings));

    TypeTree tree;
    GenerateTypeTree(*settings, tree, 0);
    EXPECT_STREQ("PlayerSettings", tree.Root().GetType());
    const std::vector<std::pair<const char*, const char*>> nodes = {
        {"defaultCursor.m_FileID", "int"},
        {"defaultCursor.m_PathID", "SInt64"},
        {"cursorHotspot.x", "float"},
        {"m_SupportedAspectRatios.16:10", "bool"},
        {"preloadedAssets.Array.data", "PPtr<Object>"},
        {"bundleIdentifier", "string"},
    };
    for (const auto& [path, type] : nodes)
    {
        TypeTreeIterator found = FindInTypeTree(tree.Root(), path);
        ASSERT_FALSE(found.IsNull()) << path;
        EXPECT_STREQ(type, found.GetType()) << path;
    }
}

TEST_F(PlayerSettingsTest, DefaultStreamIs249BytesWithUnnamedBytesInPlace)
{
    const std::vector<uint8_t> bytes = WriteStream(*settings);
    ASSERT_EQ(249u, bytes.size());
    int32_t value;
    // "defaultScreenWidth" follows the unnamed byte after the hotspot and its padding.
    std::memcpy(&value, bytes.data() + 52, 4);
    EXPECT_EQ(1024, value);
    // "bundleIdentifier" starts after the aspect ratios.
    std::memcpy(&value, bytes.data() + 184, 4);
    EXPECT_EQ(23, value);
    EXPECT_EQ(0, std::memcmp(bytes.data() + 188, "com.Company.ProductName", 23));
    // The last byte is "cloudEnabled".
    EXPECT_EQ(0, bytes.back());
}

TEST_F(PlayerSettingsTest, StreamRoundTripKeepsEveryStoredField)
{
    FieldMap fields;
    int counter = 1;
    for (const StoredField& field : kStoredFields)
    {
        const std::string type = field.type;
        if (type == "bool")
            fields[field.name] = field.defaultValue[0] == '1' ? "0" : "1";
        else if (type == "int" || type == "unsigned int")
            fields[field.name] = std::to_string(100 + counter++);
        else if (type == "string")
            fields[field.name] = std::string("text of ") + field.name;
    }
    fields["targetResolution"] = "4";
    fields["defaultCursor.m_FileID"] = "-40";
    fields["ps3SplashScreen.m_FileID"] = "-42";
    fields["cursorHotspot.x"] = "3.5";
    fields["cursorHotspot.y"] = "-1.25";
    fields["m_SupportedAspectRatios.16:9"] = "0";
    fields["m_SupportedAspectRatios.Others"] = "0";
    fields["preloadedAssets.size"] = "3";
    fields["preloadedAssets[0].m_FileID"] = "-2";
    fields["preloadedAssets[1].m_FileID"] = "-4";
    fields["preloadedAssets[2].m_FileID"] = "-6";

    AssignFields(*settings, fields);
    const FieldMap written = DumpFields(*settings);
    EXPECT_EQ(written, ReadBackThroughStream(fields));
    EXPECT_EQ(-40, settings->GetDefaultCursor());
    ASSERT_EQ(3u, settings->GetPreloadedAssets().size());
    EXPECT_EQ(-4, settings->GetPreloadedAssets()[1].instanceID);
}

TEST_F(PlayerSettingsTest, UnnamedBytesSurviveAStreamRoundTrip)
{
    std::vector<uint8_t> bytes = WriteStream(*settings);
    // Position 10 (after the hotspot) and position 43 (before "gpuSkinning").
    bytes[48] = 1;
    bytes[108 + 11] = 1;
    ASSERT_TRUE(ReadStream(*settings, bytes));
    EXPECT_FALSE(settings->GetGPUSkinning());
    EXPECT_EQ(bytes, WriteStream(*settings));
}

TEST_F(PlayerSettingsTest, TargetResolutionIsFixedUpInEveryPass)
{
    struct Case
    {
        int stored;
        int read;
    };
    const std::vector<Case> cases = {{0, 0}, {1, 6}, {2, 0}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
    for (const Case& c : cases)
    {
        FieldMap fields = {{"targetResolution", std::to_string(c.stored)}};
        // Assigning is itself a pass: the value is fixed right after the visit.
        AssignFields(*settings, fields);
        EXPECT_EQ(c.read, settings->GetTargetResolution()) << c.stored;

        // Stored bytes written by another writer: patch the field in the stream.
        std::vector<uint8_t> bytes = WriteStream(*settings);
        const int32_t stored = c.stored;
        std::memcpy(bytes.data() + 12, &stored, 4);
        PlayerSettings* copy = ProduceManager<PlayerSettings>();
        ASSERT_TRUE(ReadStream(*copy, bytes));
        EXPECT_EQ(c.read, copy->GetTargetResolution()) << c.stored;
        DestroySingleObject(copy);
    }
}

TEST_F(PlayerSettingsTest, CheckConsistencyClampsRenderingPathAndColorSpace)
{
    struct Case
    {
        int renderingPath;
        int colorSpace;
        int clampedPath;
        int clampedSpace;
    };
    const std::vector<Case> cases = {
        {-5, -1, 0, 0}, {0, 0, 0, 0}, {3, 1, 3, 1}, {4, 2, 3, 1}, {1000, 77, 3, 1}, {2, 1, 2, 1},
    };
    for (const Case& c : cases)
    {
        AssignFields(*settings, {{"m_RenderingPath", std::to_string(c.renderingPath)},
                                 {"m_ActiveColorSpace", std::to_string(c.colorSpace)}});
        settings->CheckConsistency();
        EXPECT_EQ(c.clampedPath, settings->GetRenderingPath()) << c.renderingPath;
        EXPECT_EQ(c.clampedSpace, settings->GetActiveColorSpace()) << c.colorSpace;
    }
}

TEST_F(PlayerSettingsTest, EffectiveColorSpaceNeedsLinearSupport)
{
    struct Case
    {
        int stored;
        bool linearSupported;
        int effective;
    };
    const std::vector<Case> cases = {{1, false, 0}, {1, true, 1}, {0, true, 0}, {0, false, 0}};
    for (const Case& c : cases)
    {
        AssignFields(*settings, {{"m_ActiveColorSpace", std::to_string(c.stored)}});
        EXPECT_EQ(c.effective, settings->GetEffectiveColorSpace(c.linearSupported));
    }
}

TEST_F(PlayerSettingsTest, AllowedAutorotationByIndex)
{
    AssignFields(*settings, {{"allowedAutorotateToPortrait", "1"},
                             {"allowedAutorotateToPortraitUpsideDown", "0"},
                             {"allowedAutorotateToLandscapeRight", "1"},
                             {"allowedAutorotateToLandscapeLeft", "0"}});
    struct Case
    {
        int index;
        bool allowed;
        bool logsError;
    };
    const std::vector<Case> cases = {{0, true, false}, {1, false, false}, {2, true, false},
                                     {3, false, false}, {4, false, true},  {-1, false, true}};
    for (const Case& c : cases)
    {
        bool allowed = true;
        const std::string log = CaptureLog([&] { allowed = settings->IsAllowedAutorotation(c.index); });
        EXPECT_EQ(c.allowed, allowed) << c.index;
        EXPECT_EQ(c.logsError, log.find("orientation out of range") != std::string::npos) << c.index << log;
    }
}

TEST_F(PlayerSettingsTest, RunInBackgroundChangesOnlyThroughItsSetterAndSwitchingItOnResumesThePlayer)
{
    // The pause state changes only while build settings are loaded.
    BuildSettings* build = ProduceManager<BuildSettings>();
    SetManagerByIndex(kBuildSettings, build);
    struct Case
    {
        bool value;
        int pauseAfter;
    };
    // From paused: only a change to true resumes.
    const Case cases[] = {
        {false, kPlayerPaused},
        {true, kPlayerRunning},
        {true, kPlayerPaused},
        {false, kPlayerPaused},
    };
    EXPECT_FALSE(settings->GetRunInBackground());
    for (const Case& c : cases)
    {
        SetPlayerPauseDirect(kPlayerPaused);
        settings->SetRunInBackground(c.value);
        EXPECT_EQ(c.value, settings->GetRunInBackground());
        EXPECT_EQ(c.pauseAfter, GetPlayerPause()) << c.value;
    }
    SetPlayerPauseDirect(kPlayerRunning);
    SetManagerByIndex(kBuildSettings, nullptr);
    DestroySingleObject(build);
}

TEST_F(PlayerSettingsTest, ReachedThroughManagerIndex0)
{
    EXPECT_EQ(nullptr, GetPlayerSettingsPtr());
    SetManagerByIndex(kPlayerSettings, settings);
    EXPECT_EQ(settings, &GetPlayerSettings());
}
} // namespace
} // namespace PlayerSettingsTestsFile
