#include <gtest/gtest.h>
#include <limits>
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Rendering/Gizmos.h"
#include "tests/ScriptAPI/Rendering/DrawingApiTestSupport.h"
#include "tests/TestSupport/LogCapture.h"

using OrvexEngine::Gizmos;
using OrvexEngine::Vector3;

namespace
{
class GizmosApiTest : public DrawingApiTest
{
};

TEST_F(GizmosApiTest, GizmosDrawNothingAndRaiseNothing)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    LogCapture log;
    Gizmos::set_color(OrvexEngine::Color(1, 0, 0, 1));
    Gizmos::DrawLine(Vector3{0, 0, 0}, Vector3{nan, 1e30f, -1});
    Gizmos::DrawSphere(Vector3{1, 2, 3}, -5.0f);
    Gizmos::DrawCube(Vector3{0, 0, 0}, Vector3{nan, nan, nan});
    EXPECT_TRUE(log.messages.empty());
    EXPECT_TRUE(device->calls.empty());
}
} // namespace
