// The main rendering view: layouts mark a rebuild only when the size changes, the rebuild
// check follows the settings, and a render delegate may change the parameters of the
// rebuild it is told about.
#include <gtest/gtest.h>
#include <memory>
#include "Classes/Orvex/RenderPluginDelegate.h"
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
    m_View->SetBounds(48.0f, 64.0f);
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
    m_View->SetBounds(32.0f, 32.0f);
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

TEST(QualityAntiAliasing, IsClampedToZeroToFour)
{
    EXPECT_EQ(4, GetQualityAntiAliasing(8));
    EXPECT_EQ(0, GetQualityAntiAliasing(-3));
    EXPECT_EQ(2, GetQualityAntiAliasing(2));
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
    for (const Case& c : cases)
    {
        OrvexView view(0.0f, 0.0f);
        view.WillRotateToOrientation(c.current, 0);
        view.WillRotateToOrientation(c.to, c.from);
        EXPECT_EQ(c.expected, view.GetContentOrientation()) << c.current << " " << c.from << "->" << c.to;
    }
}
