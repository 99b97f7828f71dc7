#include <gtest/gtest.h>
#include "tests/Services/Managed/ManagedServicesFixture.h"
#include "Platform/Host/SystemLog.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/ExpansionFileManager/ExpansionFileManager.h"

namespace servicestest
{
namespace
{
using kvutil::ExpansionFileManager;

class Listener : public kvutil::ExpansionFileManagerDelegate
{
public:
    void OnExpansionFileAvailable(const std::string& moduleIdentifier) override { heard.push_back(moduleIdentifier); }
    std::vector<std::string> heard;
};

class ExpansionFileManagerTest : public ManagedServicesTest
{
protected:
    void SetUp() override
    {
        ManagedServicesTest::SetUp();
        kvutil::PluginRegistry::Startup();
    }
};

TEST_F(ExpansionFileManagerTest, TheDummyAnswersEachDelegateOnceADrainLater)
{
    ExpansionFileManager& manager = *ExpansionFileManager::Instance();
    manager.CheckForExpansionFiles();
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    manager.AddDelegate(first);
    manager.AddDelegate(second);
    manager.Init();
    manager.CheckForExpansionFiles();
    EXPECT_TRUE(first->heard.empty());
    Frame();
    Frame();
    EXPECT_EQ(first->heard, std::vector<std::string>{"DummyModule"});
    EXPECT_EQ(second->heard, std::vector<std::string>{"DummyModule"});
}

TEST_F(ExpansionFileManagerTest, AnUnknownBackEndClassIsLoggedAndServedByTheDummy)
{
    std::vector<std::string> lines;
    SetSystemLogSink([&lines](const std::string& line) { lines.push_back(line); });
    kvinternal::ExpansionFileConnectorObjC connector("Store", "store", "NoSuchExpansionBackend");
    EXPECT_FALSE(connector.Create());
    connector.Dispose();
    SetSystemLogSink([](const std::string&) {});
    EXPECT_EQ(lines, std::vector<std::string>{"Failed to create backend NoSuchExpansionBackend"});
    EXPECT_EQ(kvinternal::ExpansionFileConnectorObjC::sConnectorCount, 0);
}
} // namespace
} // namespace servicestest
