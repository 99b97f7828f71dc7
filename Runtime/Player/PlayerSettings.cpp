#include "Runtime/Player/PlayerSettings.h"
#include "Runtime/Core/BaseClasses/ManagerTable.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Modules/ColorSpaceGeneration.h"
#include "Runtime/Player/PlayerLoop.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"

IMPLEMENT_SERIALIZED_CLASS(PlayerSettings)

PlayerSettings::PlayerSettings(MemoryLabel label)
    : GlobalGameManager(label), m_AndroidProfiler(false), m_DefaultScreenOrientation(4), m_TargetDevice(2),
      m_TargetResolution(0), m_AccelerometerFrequency(60), m_CursorHotspot(0.0f, 0.0f),
      m_UnnamedByteAfterHotspot(false), m_DefaultScreenWidth(1024), m_DefaultScreenHeight(768),
      m_DefaultScreenWidthWeb(960), m_DefaultScreenHeightWeb(600), m_RenderingPath(1), m_MobileRenderingPath(1),
      m_ActiveColorSpace(0), m_MTRendering(true), m_MobileMTRendering(false), m_Stereoscopic3D(false),
      m_IOSShowActivityIndicatorOnLoading(-1), m_AndroidShowActivityIndicatorOnLoading(-1),
      m_IOSAppInBackgroundBehavior(0), m_DisplayResolutionDialog(1), m_AllowedAutorotateToPortrait(true),
      m_AllowedAutorotateToPortraitUpsideDown(true), m_AllowedAutorotateToLandscapeRight(true),
      m_AllowedAutorotateToLandscapeLeft(true), m_UseOSAutorotation(true), m_Use32BitDisplayBuffer(true),
      m_DisableDepthAndStencilBuffers(false), m_DefaultIsFullScreen(true), m_DefaultIsNativeResolution(true),
      m_RunInBackground(false), m_CaptureSingleScreen(false), m_OverrideIPodMusic(false),
      m_PrepareIOSForRecording(false), m_SubmitAnalytics(true), m_UsePlayerLog(true), m_BakeCollisionMeshes(false),
      m_ForceSingleInstance(false), m_ResizableWindow(false), m_UnnamedByteBeforeSkinning(false),
      m_GPUSkinning(false), m_XboxPIXTextureCapture(false), m_XboxEnableAvatar(false), m_XboxEnableKinect(false),
      m_XboxEnableKinectAutoTracking(false), m_XboxEnableFitness(false), m_VisibleInBackground(false),
      m_MacFullscreenMode(2), m_D3D9FullscreenMode(1), m_D3D11FullscreenMode(1), m_XboxSpeechDB(0),
      m_XboxEnableHeadOrientation(false), m_XboxEnableGuest(false), m_XboxOneResolution(0),
      m_VideoMemoryForVertexBuffers(0), m_PSP2PowerMode(0), m_PSP2AcquireBGM(true),
      m_BundleIdentifier("com.Company.ProductName"), m_BundleVersion("1.0"),
      m_MetroEnableIndependentInputSource(false), m_MetroEnableLowLatencyPresentationAPI(false),
      m_XboxOneDisableKinectGpuReservation(false), m_VirtualRealitySupported(false), m_CloudEnabled(false)
{
}

PlayerSettings::~PlayerSettings() = default;

int PlayerSettings::FixTargetResolution(int value)
{
    if (value == 1)
        return 6;
    if (value == 2)
        return 0;
    return value;
}

void PlayerSettings::CheckConsistency()
{
    GlobalGameManager::CheckConsistency();
    if (m_RenderingPath < 0)
        m_RenderingPath = 0;
    else if (m_RenderingPath > 3)
        m_RenderingPath = 3;
    if (m_ActiveColorSpace < 0)
        m_ActiveColorSpace = 0;
    else if (m_ActiveColorSpace > 1)
        m_ActiveColorSpace = 1;
    ColorSpaceMayHaveChanged();
}

void PlayerSettings::ColorSpaceMayHaveChanged()
{
    NotifyColorSpaceChanged();
}

int PlayerSettings::GetEffectiveColorSpace(bool deviceSupportsLinearRendering) const
{
    return deviceSupportsLinearRendering ? m_ActiveColorSpace : 0;
}

bool PlayerSettings::IsAllowedAutorotation(int orientationIndex) const
{
    switch (orientationIndex)
    {
    case 0:
        return m_AllowedAutorotateToPortrait;
    case 1:
        return m_AllowedAutorotateToPortraitUpsideDown;
    case 2:
        return m_AllowedAutorotateToLandscapeRight;
    case 3:
        return m_AllowedAutorotateToLandscapeLeft;
    default:
        ErrorString("orientation out of range");
        return false;
    }
}

void PlayerSettings::SetRunInBackground(bool runInBackground)
{
    if (runInBackground == m_RunInBackground)
        return;
    m_RunInBackground = runInBackground;
    // A player that may run in the background must not stay paused.
    if (runInBackground)
        SetPlayerPause(kPlayerRunning);
}

PlayerSettings& GetPlayerSettings()
{
    return *static_cast<PlayerSettings*>(ManagerByIndex(kPlayerSettings));
}

PlayerSettings* GetPlayerSettingsPtr()
{
    Object* manager = OptionalManagerByIndex(kPlayerSettings);
    if (manager == nullptr || !manager->IsDerivedFrom(ClassID(PlayerSettings)))
        return nullptr;
    return static_cast<PlayerSettings*>(manager);
}
