#pragma once
// The game's service controllers over the flow's fixture: the framework's and the vendor
// stand-ins' globals fresh around each test, account settings of the generated forms, the
// timer clock on the test's own time.
#include <map>
#include <string>
#include <vector>
#include "tests/Game/Flow/GameFlowTestSupport.h"

namespace servicestest
{
class GameServicesTest : public flowtest::GameFlowTest
{
public:
    static double clockNow;

protected:
    void SetUp() override;
    void TearDown() override;
    // The build's settings: the generated account placeholders and whatever the test adds.
    void UseSettings(const std::map<std::string, std::string>& extra);
    // Main queue and frames until the queue rests (a few rounds).
    void Settle(int frames = 3);
    // Game time in steps the frame clock takes whole.
    void Wait(double seconds);
    // A new run of the game: managers, service globals and controllers as at start; the save
    // file and the servers stay.
    void Restart();
    // What the engine log holds, taken.
    std::vector<std::string> TakeLog();

private:
    struct Capture;
    Capture* m_Capture = nullptr;
};
} // namespace servicestest
