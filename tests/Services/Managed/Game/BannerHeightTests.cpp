#include <gtest/gtest.h>
#include <memory>
#include "GameServicesFixture.h"
#include "Services/Managed/AdManager/AdManager.h"
#include "Services/Managed/Core/PluginRegistry.h"
#include "Services/Managed/Game/ManagedGameServices.h"
#include "Services/iOS/AdManager/AdBackend.h"
#include "Services/iOS/Core/BackendFactoryRegistry.h"

namespace servicestest
{
namespace
{
// A banner back end of 320 x 50 pixels.
class FixedBanner : public AdBackend
{
public:
    void RequestAd() override {}
    void SetAdVisibility(bool) override {}
    int32_t GetAdWidth() override { return 320; }
    int32_t GetAdHeight() override { return 50; }
};

class BannerHeightTest : public GameServicesTest
{
protected:
    void TearDown() override
    {
        UnregisterBackendFactory("FixedBanner");
        GameServicesTest::TearDown();
    }
};

TEST_F(BannerHeightTest, TheGameReadsTheBannerHeightOnceTheAdManagerRuns)
{
    Game::ManagedGameServices& services = Game::ManagedGameServices::Shared();
    EXPECT_FLOAT_EQ(services.GetAdHeight(), 0.0f) << "no ad manager";
    RegisterBackendFactory("FixedBanner",
                           [](const std::string&, const BackendData*) { return std::make_shared<FixedBanner>(); });
    kvutil::PluginRegistry::RegisterModuleType(
        std::make_shared<kvinternal::ModuleDescriptor>(
            "fixedbanner",
            [](const std::string& id, const std::string& type) -> std::shared_ptr<kvinternal::AbstractBackendConnector> {
                return std::make_shared<kvinternal::AdConnectorObjC>(id, type, "FixedBanner");
            }),
        std::type_index(typeid(kvutil::AdManager)));
    kvutil::AdManager& ads = *kvutil::AdManager::Instance();
    ads.CreateModule("Banner", "fixedbanner");
    EXPECT_FLOAT_EQ(services.GetAdHeight(), 0.0f) << "not initialised";
    ads.Init();
    EXPECT_FLOAT_EQ(services.GetAdHeight(), 50.0f);
}
} // namespace
} // namespace servicestest
