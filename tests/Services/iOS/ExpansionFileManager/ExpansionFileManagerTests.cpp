#include <gtest/gtest.h>
#include <algorithm>
#include <memory>
#include <string>
#include <vector>
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "Services/iOS/ExpansionFileManager/ExpansionFileManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
struct ProbeExpansionBackend : ExpansionFileBackend
{
    ProbeExpansionBackend(std::vector<std::string>* log, std::string name)
        : m_Log(log), m_Name(std::move(name))
    {
    }
    void Setup() override { m_Log->push_back(m_Name + ".setup"); }
    void Dispose() override { m_Log->push_back(m_Name + ".dispose"); }
    void CheckForExpansionFiles() override { m_Log->push_back(m_Name + ".check"); }
    std::vector<std::string>* m_Log;
    std::string m_Name;
};

class ExpansionFileManagerTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        RegisterBackendFactory("ProbeExpansionBackend",
                               [this](const std::string& id, const BackendData* data)
                               {
                                   settings.push_back(data != nullptr ? *data : BackendData());
                                   return std::make_shared<ProbeExpansionBackend>(&log, id);
                               });
    }
    void TearDown() override
    {
        UnregisterBackendFactory("ProbeExpansionBackend");
        NativeServicesTest::TearDown();
    }
    std::vector<std::string> log;
    std::vector<BackendData> settings;
};

TEST_F(ExpansionFileManagerTest, ModuleGetsItsSettingsAndRunsItsCallsLaterOnTheMainQueue)
{
    ExpansionFileManager_configure(9);
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("expansion.key", "v");
    ASSERT_TRUE(ExpansionFileManager_createModule("E", "ProbeExpansionBackend"));
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_EQ(settings[0], (BackendData{{"expansion.key", "v"}}));
    ExpansionFileManager_initModule("E");
    ExpansionFileManager_checkForExpansionFiles("E");
    ExpansionFileManager_disposeModule("E");
    // Removed at once: a check after the disposal finds nobody.
    ExpansionFileManager_checkForExpansionFiles("E");
    EXPECT_TRUE(log.empty());
    DrainMainQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"E.setup", "E.check", "E.dispose"}));
}

TEST_F(ExpansionFileManagerTest, UnknownClassIsRefusedWithTheClassNameAndTheSettingsAreReleased)
{
    ExpansionFileManager_configure(9);
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("a", "1");
    EXPECT_FALSE(ExpansionFileManager_createModule("E", "NoSuchBackend"));
    const std::vector<std::string> lines = TakeSystemLog();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "Failed to create backend NoSuchBackend"), lines.end());
    // The dictionary went with that creation: the next module gets no settings.
    FrameworkWrapper_insertInDictionary("b", "2");
    ASSERT_TRUE(ExpansionFileManager_createModule("F", "ProbeExpansionBackend"));
    ASSERT_EQ(settings.size(), 1u);
    EXPECT_TRUE(settings[0].empty());
}

TEST_F(ExpansionFileManagerTest, ASecondConfigureForgetsEveryModule)
{
    ExpansionFileManager_configure(9);
    ASSERT_TRUE(ExpansionFileManager_createModule("E", "ProbeExpansionBackend"));
    ExpansionFileManager_configure(9);
    ExpansionFileManager_initModule("E");
    ExpansionFileManager_checkForExpansionFiles("E");
    ExpansionFileManager_disposeModule("E");
    DrainMainQueue();
    EXPECT_TRUE(log.empty());
}

TEST_F(ExpansionFileManagerTest, AvailabilityReachesTheReceiverAsCallbackZeroWithItsOneArgument)
{
    ExpansionFileManager_configure(9);
    FireOnExpansionFileAvailable("E", "main.obb");
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].receiver, 9);
    EXPECT_EQ(received[0].method, 0);
    EXPECT_EQ(received[0].module, "E");
    EXPECT_EQ(received[0].Arguments(), std::vector<std::string>{"main.obb"});
    EXPECT_FALSE(received[0].hasData);
}
} // namespace
} // namespace servicestest
