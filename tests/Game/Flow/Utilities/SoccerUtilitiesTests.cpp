#include <gtest/gtest.h>
#include <cmath>
#include "Game/Flow/GameController.h"
#include "Game/Flow/Utilities/SoccerUtilities.h"
#include "Game/Flow/Utilities/Table.h"
#include "ScriptAPI/Application.h"
#include "ScriptAPI/AudioClip.h"
#include "ScriptAPI/GameObject.h"
#include "ScriptAPI/Rendering/Camera.h"
#include "ScriptAPI/Modules/TextMesh.h"
#include "ScriptAPI/Rendering/Mesh.h"
#include "ScriptAPI/Rendering/MeshRenderer.h"
#include "ScriptAPI/Time.h"
#include "Runtime/Camera/CameraManager.h"
#include "ScriptAPI/Transform.h"
#include "tests/TestSupport/LogCapture.h"
#include "../GameFlowTestSupport.h"

using Game::SoccerUtilities;

namespace flowtest
{
namespace
{
class SoccerUtilitiesTest : public GameFlowTest
{
};

// A 640 x 480 pixel window for the camera conversions.
class SoccerUtilitiesScreenTest : public GameFlowTest
{
protected:
    void SetUp() override
    {
        GameFlowTest::SetUp();
        m_OwnsCameras = GetCameraManagerPtr() == nullptr;
        if (m_OwnsCameras)
            CreateCameraManager();
        GetCameraManager().SetWindowRect(Rectf(0.0f, 0.0f, 640.0f, 480.0f));
    }
    void TearDown() override
    {
        GameFlowTest::TearDown();
        if (m_OwnsCameras)
            DestroyCameraManager();
    }
    bool m_OwnsCameras = false;
};
} // namespace

TEST_F(SoccerUtilitiesTest, StoppedTimeStepsAMillionthOfTheFrame)
{
    SoccerUtilities::StopTime();
    RunFrame(0.02);
    EXPECT_NEAR(0.02f * 0.000001f, SoccerUtilities::DT(), 1e-12f);
    EXPECT_GT(SoccerUtilities::DT(), 0.0f);
    EXPECT_NEAR(0.02f, SoccerUtilities::get_iDT(), 1e-6f);
    SoccerUtilities::ResumeTime();
    RunFrame(0.02);
    EXPECT_NEAR(0.02f, SoccerUtilities::DT(), 1e-6f);
}

TEST(SoccerUtilitiesMaths, MappingAndEasing)
{
    EXPECT_FLOAT_EQ(0.5f, SoccerUtilities::MapValueRange(15, 0, 1, 10, 20, false));
    EXPECT_FLOAT_EQ(1.5f, SoccerUtilities::MapValueRange(25, 0, 1, 10, 20, false));
    EXPECT_FLOAT_EQ(1.0f, SoccerUtilities::MapValueRange(25, 0, 1, 10, 20, true));
    EXPECT_FLOAT_EQ(5.0f, SoccerUtilities::smooth(0, 10, 0.5f));
    EXPECT_NEAR(1.4645f, SoccerUtilities::smooth(0, 10, 0.25f), 1e-3f);
    EXPECT_TRUE(SoccerUtilities::IsApproximatelyEqual(1.0f, 1.05f, 0.1f));
    EXPECT_FALSE(SoccerUtilities::IsApproximatelyEqual(1.0f, 1.1f, 0.1f));
    OrvexEngine::Color c = SoccerUtilities::ConvertColorFrom255(255, 0, 51);
    EXPECT_FLOAT_EQ(1.0f, c.r);
    EXPECT_FLOAT_EQ(0.2f, c.b);
    EXPECT_FLOAT_EQ(1.0f, c.a);
}

TEST(SoccerUtilitiesTable, OutOfBoundsGivesTheDefault)
{
    Game::Table<int> table({{1, 2, 3}, {4, 5, 6}});
    EXPECT_EQ(6, table.GetValue(1, 2));
    EXPECT_EQ(0, table.GetValue(2, 0));
    EXPECT_EQ(0, table.GetValue(0, -1));
    EXPECT_EQ(0, Game::Table<int>().GetValue(0, 0));
}

TEST_F(SoccerUtilitiesTest, TheSavePathIsInThePersistentFolder)
{
    EXPECT_EQ(OrvexEngine::RuntimePlatform::IPhonePlayer, OrvexEngine::Application::get_platform());
    EXPECT_EQ(SavePath(), SoccerUtilities::GetSaveGamePath().View());
}

TEST_F(SoccerUtilitiesTest, TheRestartEventStartsWithAHandlerThatDoesNothing)
{
    int restarts = 0;
    Game::LevelEvent::Handler counting = Game::LevelEvent::OfCallable([&] { ++restarts; });
    SoccerUtilities::add_OnLevelRestart(counting);
    SoccerUtilities::OnLevelRestart();
    SoccerUtilities::remove_OnLevelRestart(counting);
    SoccerUtilities::OnLevelRestart();
    EXPECT_EQ(1, restarts);
}
TEST_F(SoccerUtilitiesScreenTest, TheGUICameraFormsSeeThroughTheLevelsUICamera)
{
    Ref<OrvexEngine::GameObject> holder = NewScriptObject<OrvexEngine::GameObject>(ScriptString("NGUICamera"));
    holder->get_transform()->set_position(OrvexEngine::Vector3(3.0f, 4.0f, -10.0f));
    Ref<OrvexEngine::Camera> gui = holder->AddComponent<OrvexEngine::Camera>();
    gui->set_orthographic(true);
    gui->set_orthographicSize(2.0f);
    gui->set_aspect(640.0f / 480.0f);
    level.guiCamera = gui;
    Game::LevelControllerLink::current = &level;

    const OrvexEngine::Vector2 centre = SoccerUtilities::WorldToViewPortPoint2D(OrvexEngine::Vector3(3, 4, 0), true);
    EXPECT_NEAR(0.5f, centre.x, 1e-5f);
    EXPECT_NEAR(0.5f, centre.y, 1e-5f);
    const OrvexEngine::Vector3 screen(10.0f, 20.0f, 0.0f);
    const OrvexEngine::Vector2 expected = SoccerUtilities::ScreenToWorldPoint2D(gui, screen);
    const OrvexEngine::Vector2 seen = SoccerUtilities::ScreenToWorldPoint2D(screen, true);
    EXPECT_FLOAT_EQ(expected.x, seen.x);
    EXPECT_FLOAT_EQ(expected.y, seen.y);

    // Without the level's UI camera the forms say so and give the zero point.
    level.guiCamera = nullptr;
    LogCapture log;
    const OrvexEngine::Vector2 none = SoccerUtilities::ScreenToWorldPoint2D(screen, true);
    EXPECT_EQ(0.0f, none.x);
    EXPECT_EQ(0.0f, none.y);
    EXPECT_TRUE(log.Contains("There is no level GUI camera.")) << log.Console();
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(holder.Get()));
}

TEST_F(SoccerUtilitiesTest, AVertexColourReachesEveryColourOfTheMesh)
{
    Ref<OrvexEngine::Mesh> mesh = NewScriptObject<OrvexEngine::Mesh>();
    mesh->ctor();
    ScriptArray<OrvexEngine::Vector3> vertices = ScriptArray<OrvexEngine::Vector3>::New(3);
    ScriptArray<OrvexEngine::Color> colors = ScriptArray<OrvexEngine::Color>::New(3);
    for (int32_t i = 0; i < 3; ++i)
    {
        vertices.Set(i, OrvexEngine::Vector3(float(i), 0.0f, 0.0f));
        colors.Set(i, OrvexEngine::Color(1.0f, 0.0f, 0.0f, 1.0f));
    }
    mesh->set_vertices(vertices);
    mesh->set_colors(colors);
    SoccerUtilities::ApplyVertexColorToMesh(mesh, OrvexEngine::Color(0.0f, 0.5f, 1.0f, 0.25f));
    const ScriptArray<OrvexEngine::Color> applied = mesh->get_colors();
    ASSERT_EQ(3, applied.Length());
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(0.0f, applied.Get(i).r);
        EXPECT_FLOAT_EQ(0.5f, applied.Get(i).g);
        EXPECT_FLOAT_EQ(1.0f, applied.Get(i).b);
        EXPECT_FLOAT_EQ(0.25f, applied.Get(i).a);
    }
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(mesh.Get()));
}

TEST_F(SoccerUtilitiesTest, ATextIsAsWideAsItsDrawnBounds)
{
    // Without a font there are no glyphs: the drawn bounds and the width are empty.
    Ref<OrvexEngine::GameObject> holder = NewScriptObject<OrvexEngine::GameObject>(ScriptString("Score"));
    holder->get_transform()->set_position(OrvexEngine::Vector3(5.0f, 1.0f, 0.0f));
    holder->AddComponent<OrvexEngine::MeshRenderer>();
    Ref<OrvexEngine::TextMesh> text = holder->AddComponent<OrvexEngine::TextMesh>();
    text->set_text(ScriptString("12"));
    const OrvexEngine::Bounds drawn = holder->GetComponent<OrvexEngine::Renderer>()->get_bounds();
    EXPECT_FLOAT_EQ(2.0f * drawn.get_extents().x, SoccerUtilities::GetTextWidth(text));
    EXPECT_EQ(0.0f, SoccerUtilities::GetTextWidth(nullptr));
    OrvexEngine::Object::DestroyImmediate(Ref<OrvexEngine::Object>(holder.Get()));
}

TEST_F(SoccerUtilitiesTest, ARandomClipOfNoClipsIsNone)
{
    EXPECT_FALSE(SoccerUtilities::GetRandomClipFromArray(ScriptArray<Ref<OrvexEngine::AudioClip>>()));
    EXPECT_FALSE(SoccerUtilities::GetRandomClipFromArray(ScriptArray<Ref<OrvexEngine::AudioClip>>::New(0)));
}
} // namespace flowtest
