#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "Services/iOS/AdManager/AdBackend.h"
#include "Services/iOS/AdManager/AdManager.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"
#include "Services/iOS/Core/FrameworkWrapperEntryPoints.h"
#include "tests/Services/iOS/NativeServicesTestSupport.h"

namespace servicestest
{
namespace
{
// A banner back end as a vendor's would be: it records what the manager sends it.
struct ProbeBannerBackend : AdBackend
{
    ProbeBannerBackend(std::vector<std::string>* log, int32_t width, int32_t height)
        : m_Log(log), m_Width(width), m_Height(height)
    {
    }
    void Setup() override { m_Log->push_back("setup"); }
    void Dispose() override { m_Log->push_back("dispose"); }
    void RequestAd() override { m_Log->push_back("request"); }
    void SetAdVisibility(bool visible) override { m_Log->push_back(visible ? "show" : "hide"); }
    int32_t GetAdWidth() override { return m_Width; }
    int32_t GetAdHeight() override { return m_Height; }
    std::vector<std::string>* m_Log;
    int32_t m_Width;
    int32_t m_Height;
};

class AdManagerEntryPointsTest : public NativeServicesTest
{
protected:
    void SetUp() override
    {
        NativeServicesTest::SetUp();
        RegisterBackendFactory(
            "ProbeBannerBackend",
            [this](const std::string&, const BackendData* data) -> std::shared_ptr<NativeBackend>
            {
                if (data == nullptr || data->count("banner.width") == 0)
                    return nullptr;
                return std::make_shared<ProbeBannerBackend>(&log, std::stoi(data->at("banner.width")), 50);
            });
    }
    void TearDown() override
    {
        UnregisterBackendFactory("ProbeBannerBackend");
        NativeServicesTest::TearDown();
    }
    std::vector<std::string> log;
};

TEST_F(AdManagerEntryPointsTest, RequestsAndVisibilityRunLaterOnTheMainQueueAndTheSizeAtOnce)
{
    AdManager_configure(9);
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("banner.width", "320");
    ASSERT_TRUE(AdManager_createModule("B", "ProbeBannerBackend"));
    AdManager_initModule("B");
    AdManager_requestAd("B");
    AdManager_setAdVisiblity("B", true);
    AdManager_setAdVisiblity("B", false);
    EXPECT_EQ(AdManager_getAdWidth("B"), 320);
    EXPECT_EQ(AdManager_getAdHeight("B"), 50);
    EXPECT_TRUE(log.empty());
    DrainMainQueue();
    EXPECT_EQ(log, (std::vector<std::string>{"setup", "request", "show", "hide"}));
}

TEST_F(AdManagerEntryPointsTest, ADisposedOrUnknownModuleTakesNoRequestAndHasNoSize)
{
    AdManager_configure(9);
    FrameworkWrapper_initDictionary();
    FrameworkWrapper_insertInDictionary("banner.width", "468");
    ASSERT_TRUE(AdManager_createModule("B", "ProbeBannerBackend"));
    AdManager_disposeModule("B");
    AdManager_requestAd("B");
    AdManager_setAdVisiblity("B", true);
    AdManager_requestAd("Other");
    EXPECT_EQ(AdManager_getAdWidth("B"), 0);
    EXPECT_EQ(AdManager_getAdHeight("Other"), 0);
    DrainMainQueue();
    EXPECT_EQ(log, std::vector<std::string>{"dispose"});
    // A back end that refuses its settings is not kept.
    EXPECT_FALSE(AdManager_createModule("C", "ProbeBannerBackend"));
    EXPECT_EQ(AdManager_getAdWidth("C"), 0);
}
} // namespace
} // namespace servicestest
