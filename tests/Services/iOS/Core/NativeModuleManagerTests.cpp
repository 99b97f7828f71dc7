#include <gtest/gtest.h>
#include <memory>
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/Core/NativeBackend.h"
#include "Services/iOS/Core/NativeModuleManager.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
struct ProbeBackend : NativeBackend
{
    explicit ProbeBackend(std::vector<std::string>* log, std::string name)
        : m_Log(log)
        , m_Name(std::move(name))
    {
    }
    void Setup() override { m_Log->push_back(m_Name + ".setup"); }
    void Dispose() override { m_Log->push_back(m_Name + ".dispose"); }
    void Request() { m_Log->push_back(m_Name + ".request"); }
    std::vector<std::string>* m_Log;
    std::string m_Name;
};

class NativeModuleManagerTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        RegisterBackendFactory("ProbeBackend", [this](const std::string& id, const BackendData* data) {
            const bool refuse = data != nullptr && data->count("refuse") > 0;
            return refuse ? nullptr : std::make_shared<ProbeBackend>(&log, id + "#" + std::to_string(++made));
        });
    }
    void TearDown() override
    {
        UnregisterBackendFactory("ProbeBackend");
        NativeServicesTest::TearDown();
    }
    void Request(const std::string& id)
    {
        manager.Schedule(id, [this](NativeBackend* backend) {
            if (auto* probe = dynamic_cast<ProbeBackend*>(backend))
                probe->Request();
            else
                log.push_back("nobody");
        });
    }
    NativeModuleManager manager{"ProbeManager"};
    std::vector<std::string> log;
    int made = 0;
};

TEST_F(NativeModuleManagerTest, SetupAndRequestsRunLaterOnTheMainQueueInOrder)
{
    manager.Configure(4);
    ASSERT_TRUE(manager.CreateModule("M", "ProbeBackend", nullptr));
    manager.InitModule("M");
    Request("M");
    EXPECT_TRUE(log.empty());
    DrainMainQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"M#1.setup", "M#1.request"}));
}

TEST_F(NativeModuleManagerTest, DisposeRemovesAtOnceAndDisposesLater)
{
    manager.Configure(4);
    ASSERT_TRUE(manager.CreateModule("M", "ProbeBackend", nullptr));
    manager.DisposeModule("M");
    Request("M");
    DrainMainQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"M#1.dispose", "nobody"}));
}

TEST_F(NativeModuleManagerTest, ASecondCreateReplacesTheFirstWithoutItsDispose)
{
    manager.Configure(4);
    ASSERT_TRUE(manager.CreateModule("M", "ProbeBackend", nullptr));
    ASSERT_TRUE(manager.CreateModule("M", "ProbeBackend", nullptr));
    Request("M");
    DrainMainQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"M#2.request"}));
}

TEST_F(NativeModuleManagerTest, FailuresAnswerFalseAndNameTheClass)
{
    manager.Configure(4);
    const BackendData refusing{{"refuse", "1"}};
    EXPECT_FALSE(manager.CreateModule("M", "NoSuchBackend", nullptr));
    EXPECT_FALSE(manager.CreateModule("M", "ProbeBackend", &refusing));
    EXPECT_EQ(TakeSystemLog(), (std::vector<std::string>{"Failed to create backend NoSuchBackend",
                                                          "Failed to create backend ProbeBackend"}));
    EXPECT_TRUE(manager.GetModuleIdentifiers().empty());
}

TEST_F(NativeModuleManagerTest, CreateBeforeConfigureAnswersFalseInsteadOfLosingTheBackEnd)
{
    EXPECT_FALSE(manager.CreateModule("M", "ProbeBackend", nullptr));
    manager.Configure(4);
    EXPECT_TRUE(manager.GetModuleIdentifiers().empty());
}

TEST_F(NativeModuleManagerTest, ConfigureForgetsEarlierModulesAndFiresToTheNewReceiver)
{
    manager.Configure(4);
    ASSERT_TRUE(manager.CreateModule("M", "ProbeBackend", nullptr));
    manager.Configure(9);
    EXPECT_EQ(manager.Find("M"), nullptr);
    manager.Fire(3, "M", {"x"});
    const std::vector<ReceivedMessage> received = TakeMessages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].receiver, 9);
    EXPECT_EQ(received[0].method, 3);
    EXPECT_TRUE(log.empty());
}
} // namespace
} // namespace servicestest
