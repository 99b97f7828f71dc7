// The main rendering view: layouts mark a rebuild only when the size changes, the rebuild
// check follows the settings, and a render delegate may change the parameters of the
// rebuild it is told about.
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include "Classes/Orvex/RenderPluginDelegate.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/iOS/ShellSettingsQueries.h"
#include "tests/Classes/ShellDisplayFixture.h"

namespace
{
class OrvexViewTest : public ShellDisplayFixture
{
protected:
    void SetUp() override
    {
        ShellDisplayFixture::SetUp();
        GetShellState().graphicsInitialized = true;
        m_View->RecreateGLESSurface();
    }
};

// Lowers the sample count of every rebuild it hears of, and counts them.
class SampleLowering : public RenderDelegateReceiver
{
public:
    bool Answers(RenderDelegateOperation operation) const override
    {
        return operation == kRenderDelegateOnBeforeMainDisplaySurfaceRecreate ||
               operation == kRenderDelegateOnAfterMainDisplaySurfaceRecreate;
    }
    void OnBeforeMainDisplaySurfaceRecreate(RenderingSurfaceParams* params) override
    {
        params->sampleCount = 2;
        ++before;
    }
    void OnAfterMainDisplaySurfaceRecreate() override { ++after; }
    int before = 0;
    int after = 0;
};

// Counts the rebuilds it hears of and changes nothing.
class RebuildCounter : public RenderDelegateReceiver
{
public:
    bool Answers(RenderDelegateOperation operation) const override
    {
        return operation == kRenderDelegateOnAfterMainDisplaySurfaceRecreate;
    }
    void OnAfterMainDisplaySurfaceRecreate() override { ++rebuilds; }
    int rebuilds = 0;
};

// Notes the frames the view runs at once, and whether each may present, instead of
// running them.
class FrameCountingAppController : public OrvexAppController
{
public:
    void RunFrameStep() override { frames += GetShellState().presentSuppressed ? "unpresented " : "presented "; }
    std::string frames;
};

// A subview that notes the layouts it hears when it answers them.
class LayoutListener : public HostView
{
public:
    LayoutListener(const char* name, bool answers, std::string& log) : m_Name(name), m_Answers(answers), m_Log(log) {}
    bool AnswersUpdateViewLayout() const override { return m_Answers; }
    void OnOrvexUpdateViewLayout() override { m_Log += m_Name; }

private:
    const char* m_Name;
    bool m_Answers;
    std::string& m_Log;
};

// Quality settings of one level as the current manager, put back afterwards.
class OneQualityLevel
{
public:
    OneQualityLevel()
    {
        if (Object::ClassIDToRTTI(ClassID(QualitySettings)) == nullptr)
            Object::InitializeAllClasses();
        m_Previous = OptionalManagerByIndex(kQualitySettings);
        m_Settings = Object::Produce(ClassID(QualitySettings), 0, kMemBaseObject, ObjectCreationMode::Default);
        Get().GetLevelsForWriting().assign(1, QualitySetting());
        Get().SetCurrentIndexForWriting(0);
        SetManagerByIndex(kQualitySettings, m_Settings);
    }
    ~OneQualityLevel()
    {
        SetManagerByIndex(kQualitySettings, m_Previous);
        DestroySingleObject(m_Settings);
    }
    QualitySettings& Get() { return *static_cast<QualitySettings*>(m_Settings); }
    void SetAntiAliasing(int samples) { Get().GetLevelsForWriting()[0].antiAliasing = samples; }

private:
    Object* m_Previous = nullptr;
    Object* m_Settings = nullptr;
};
} // namespace

TEST_F(OrvexViewTest, ALayoutMarksARebuildOnlyWhenTheSizeChanges)
{
    const OrvexDisplaySurfaceBase* surface = m_Main->GetSurface();
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(64u, surface->systemWidth);
    m_View->LayoutIfNeeded();
    EXPECT_FALSE(m_View->NeedsRecreateView());

    // The content is upright (the view controllers give it its orientation).
    m_View->WillRotateToOrientation(3, 0);
    m_View->SetBoundsSize(48.0f, 64.0f);
    m_View->LayoutIfNeeded();
    EXPECT_TRUE(m_View->NeedsRecreateView());
    EXPECT_EQ(48.0f, m_View->GetSurfaceWidth());
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_FALSE(m_View->NeedsRecreateView());
    EXPECT_EQ(48u, surface->systemWidth);
    EXPECT_EQ(64u, surface->systemHeight);
    EXPECT_EQ(48u, surface->targetWidth);
}

TEST_F(OrvexViewTest, ARenderDelegateMayChangeTheParametersOfTheRebuild)
{
    OrvexAppController controller;
    auto delegate = std::make_shared<SampleLowering>();
    controller.SetRenderDelegate(delegate);
    const OrvexDisplaySurfaceBase* surface = m_Main->GetSurface();
    // The settings ask for no samples; the delegate asks for two.
    m_View->RecreateGLESSurface();
    EXPECT_EQ(1, delegate->before);
    EXPECT_EQ(1, delegate->after);
    EXPECT_EQ(2, surface->sampleCount);
    EXPECT_NE(0u, static_cast<const OrvexDisplaySurfaceGLES*>(surface)->msaaFramebuffer);
    // The check sees the settings differ from the surface and rebuilds again.
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(2, delegate->before);
}

TEST_F(OrvexViewTest, WithoutGraphicsNothingIsRebuiltButTheMarkIsCleared)
{
    GetShellState().graphicsInitialized = false;
    m_View->SetBoundsSize(32.0f, 32.0f);
    m_View->LayoutIfNeeded();
    ASSERT_TRUE(m_View->NeedsRecreateView());
    m_View->RecreateGLESSurface();
    EXPECT_FALSE(m_View->NeedsRecreateView());
    EXPECT_EQ(64u, m_Main->GetSurface()->systemWidth);
}

TEST(OrvexRenderingView, HasNoLayerBeforeTheAPIIsChosen)
{
    OrvexRenderingView::InitializeForAPI(apiNone);
    EXPECT_EQ(OrvexRenderingView::kLayerClassNone, OrvexRenderingView::GetLayerClass());
    OrvexRenderingView view(10.0f, 10.0f);
    EXPECT_EQ(nullptr, view.GetLayer());
    OrvexRenderingView::InitializeForAPI(apiMetal);
    EXPECT_EQ(OrvexRenderingView::kLayerClassMetal, OrvexRenderingView::GetLayerClass());
    OrvexRenderingView::InitializeForAPI(apiNone);
}

// The sample count is the current quality level's, clamped to 0..4; without quality
// settings the default serves, clamped the same way.
TEST(QualityAntiAliasing, IsTheCurrentLevelsClampedToZeroToFour)
{
    EXPECT_EQ(4, GetQualityAntiAliasing(8));
    EXPECT_EQ(0, GetQualityAntiAliasing(-3));
    EXPECT_EQ(2, GetQualityAntiAliasing(2));
    OneQualityLevel quality;
    const int rows[][2] = {{8, 4}, {-1, 0}, {2, 2}, {0, 0}};
    for (const auto& row : rows)
    {
        quality.SetAntiAliasing(row[0]);
        EXPECT_EQ(row[1], GetQualityAntiAliasing(3)) << row[0];
        EXPECT_EQ(row[1], OrvexView::ComputeMainDisplayParams().sampleCount) << row[0];
    }
}

// A layout that keeps the size rebuilds nothing; a changed quality level or resolution
// request does, and a differing sample count alone does not without multisampling.
TEST_F(OrvexViewTest, TheRebuildCheckFollowsTheSettingsTheSurfaceWasBuiltWith)
{
    OrvexAppController controller;
    auto counter = std::make_shared<RebuildCounter>();
    controller.SetRenderDelegate(counter);
    OneQualityLevel quality;
    const OrvexDisplaySurfaceBase* surface = m_Main->GetSurface();
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(0, counter->rebuilds);

    m_View->LayoutIfNeeded();
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(0, counter->rebuilds);

    quality.SetAntiAliasing(2);
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(1, counter->rebuilds);
    EXPECT_EQ(2, surface->sampleCount);
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(1, counter->rebuilds);

    GetIPhoneScreenState().requestedWidth = 32;
    GetIPhoneScreenState().requestedHeight = 24;
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(2, counter->rebuilds);
    EXPECT_EQ(32u, surface->targetWidth);
    EXPECT_EQ(24u, surface->targetHeight);

    RenderingCapabilities noMultisampling = GetRenderingCapabilities();
    noMultisampling.multisampleSupported = false;
    SetRenderingCapabilities(noMultisampling);
    quality.SetAntiAliasing(4);
    m_View->RecreateGLESSurfaceIfNeeded();
    EXPECT_EQ(2, counter->rebuilds);
}

// A rotation that changed the bounds rebuilds the surface and draws one frame at once while
// the game's interface is shown, and none while rendering is stopped.
TEST_F(OrvexViewTest, DidRotateRebuildsAndDrawsAFrameWhileTheInterfaceIsShown)
{
    struct Case
    {
        bool interfaceShown;
        int pause;
        const char* frames;
    };
    // The rebuild runs one frame without presenting, the rotation one more that presents.
    const Case cases[] = {{true, kPlayerRunning, "unpresented presented "},
                          {true, kPlayerPausedRenderingStopped, ""},
                          {false, kPlayerRunning, ""}};
    for (const Case& c : cases)
    {
        FrameCountingAppController controller;
        auto counter = std::make_shared<RebuildCounter>();
        controller.SetRenderDelegate(counter);
        GetShellState().applicationReady = c.interfaceShown;
        const int savedPause = GetPlayerPause();
        SetPlayerPauseDirect(c.pause);
        m_View->DidRotate();
        EXPECT_EQ(0, counter->rebuilds) << "nothing changed";

        m_View->SetBoundsSize(48.0f, 64.0f);
        m_View->LayoutIfNeeded();
        m_View->DidRotate();
        EXPECT_EQ(1, counter->rebuilds);
        EXPECT_FALSE(m_View->NeedsRecreateView());
        EXPECT_EQ(c.frames, controller.frames) << c.interfaceShown << " " << c.pause;
        SetPlayerPauseDirect(savedPause);
        m_View->SetBoundsSize(64.0f, 48.0f);
        m_View->LayoutIfNeeded();
        m_View->RecreateGLESSurface();
        GetShellState().applicationReady = false;
    }
}

// After every layout, whether or not the size changed, each subview that answers the
// layout notification hears it, in subview order.
TEST(OrvexViewLayout, EverySubviewThatAnswersHearsEachLayoutInOrder)
{
    // The view's surface sizes go to the screen manager's state.
    const IPhoneScreenState saved = GetIPhoneScreenState();
    std::string log;
    OrvexView view(32.0f, 16.0f);
    view.AddSubview(std::make_shared<LayoutListener>("a", true, log));
    view.AddSubview(std::make_shared<LayoutListener>("-", false, log));
    view.AddSubview(std::make_shared<LayoutListener>("b", true, log));
    view.LayoutSubviews();
    EXPECT_FALSE(view.NeedsRecreateView());
    view.SetBoundsSize(16.0f, 32.0f);
    view.LayoutSubviews();
    EXPECT_TRUE(view.NeedsRecreateView());
    EXPECT_EQ("abab", log);
    GetIPhoneScreenState() = saved;
}

TEST(OrvexViewRotation, ARotationTurnsTheContentOrientationByTheSameAmount)
{
    struct Case
    {
        int current;
        int to;
        int from;
        int expected;
    };
    const Case cases[] = {
        {0, 3, 0, 3},
        {1, 3, 1, 3},
        {3, 2, 1, 4},
        {4, 1, 2, 3},
    };
    const IPhoneScreenState saved = GetIPhoneScreenState();
    for (const Case& c : cases)
    {
        OrvexView view(0.0f, 0.0f);
        view.WillRotateToOrientation(c.current, 0);
        view.WillRotateToOrientation(c.to, c.from);
        EXPECT_EQ(c.expected, view.GetContentOrientation()) << c.current << " " << c.from << "->" << c.to;
    }
    GetIPhoneScreenState() = saved;
}
