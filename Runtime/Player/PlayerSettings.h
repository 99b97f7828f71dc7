#pragma once
// The global manager of the project's player options: identity, default screen size and
// orientation, allowed auto-rotations, rendering path and colour space, the iOS and audio
// switches, and the options of other targets that every build stores but iOS never reads.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/GlobalGameManager.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Player/StoredObjectReference.h"
#include "Runtime/Player/StreamedPass.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

class PlayerSettings : public GlobalGameManager
{
    REGISTER_DERIVED_CLASS(PlayerSettings, GlobalGameManager)
public:
    typedef StoredObjectReference<Texture2DReferenceTypeName> TextureReference;
    typedef StoredObjectReference<ObjectReferenceTypeName> ObjectReference;

    struct AspectRatios
    {
        static const char* GetTypeString() { return "AspectRatios"; }
        bool ratio4x3 = true;
        bool ratio5x4 = true;
        bool ratio16x10 = true;
        bool ratio16x9 = true;
        bool others = true;
        template <class TransferFunction> void Transfer(TransferFunction& transfer)
        {
            transfer.Transfer(ratio4x3, "4:3");
            transfer.Transfer(ratio5x4, "5:4");
            transfer.Transfer(ratio16x10, "16:10");
            transfer.Transfer(ratio16x9, "16:9");
            transfer.Transfer(others, "Others");
        }
    };

    explicit PlayerSettings(MemoryLabel label);
    ~PlayerSettings() override;

    // Clamps the rendering path to 0..3 and the colour space to 0..1.
    void CheckConsistency() override;

    // The stored colour space when the device renders linear (sRGB) colour, else 0 (gamma).
    int GetEffectiveColorSpace(bool deviceSupportsLinearRendering) const;
    // Index 0 portrait, 1 portrait upside down, 2 landscape right, 3 landscape left; any
    // other logs "orientation out of range" and answers false.
    bool IsAllowedAutorotation(int orientationIndex) const;
    // Stores the switch when it changes.
    void SetRunInBackground(bool runInBackground);

    int GetDefaultScreenOrientation() const { return m_DefaultScreenOrientation; }
    int GetTargetResolution() const { return m_TargetResolution; }
    int GetAccelerometerFrequency() const { return m_AccelerometerFrequency; }
    const std::string& GetCompanyName() const { return m_CompanyName; }
    const std::string& GetProductName() const { return m_ProductName; }
    InstanceID GetDefaultCursor() const { return m_DefaultCursor.instanceID; }
    const Vector2f& GetCursorHotspot() const { return m_CursorHotspot; }
    int GetRenderingPath() const { return m_RenderingPath; }
    int GetMobileRenderingPath() const { return m_MobileRenderingPath; }
    int GetActiveColorSpace() const { return m_ActiveColorSpace; }
    int GetIOSAppInBackgroundBehavior() const { return m_IOSAppInBackgroundBehavior; }
    bool GetUseOSAutorotation() const { return m_UseOSAutorotation; }
    bool GetDisableDepthAndStencilBuffers() const { return m_DisableDepthAndStencilBuffers; }
    bool GetRunInBackground() const { return m_RunInBackground; }
    bool GetOverrideIPodMusic() const { return m_OverrideIPodMusic; }
    bool GetPrepareIOSForRecording() const { return m_PrepareIOSForRecording; }
    bool GetSubmitAnalytics() const { return m_SubmitAnalytics; }
    bool GetGPUSkinning() const { return m_GPUSkinning; }
    const std::string& GetBundleIdentifier() const { return m_BundleIdentifier; }
    const std::string& GetBundleVersion() const { return m_BundleVersion; }
    const std::vector<ObjectReference>& GetPreloadedAssets() const { return m_PreloadedAssets; }
    // Not stored; empty in this player. The download cache appends it to its entry names.
    const std::string& GetCacheNameSuffix() const { return m_CacheNameSuffix; }

    // Class version 7.
    template <class TransferFunction> void Transfer(TransferFunction& transfer);


private:
    // Stored 1 means 6 and stored 2 means 0, in every pass right after the field is visited.
    static int FixTargetResolution(int value);
    // Tells the keepers of converted colours that the stored colour space may differ now.
    static void ColorSpaceMayHaveChanged();

    bool m_AndroidProfiler;
    int32_t m_DefaultScreenOrientation;
    int32_t m_TargetDevice;
    int32_t m_TargetResolution;
    int32_t m_AccelerometerFrequency;
    std::string m_CompanyName;
    std::string m_ProductName;
    TextureReference m_DefaultCursor;
    Vector2f m_CursorHotspot;
    bool m_UnnamedByteAfterHotspot;
    int32_t m_DefaultScreenWidth;
    int32_t m_DefaultScreenHeight;
    int32_t m_DefaultScreenWidthWeb;
    int32_t m_DefaultScreenHeightWeb;
    int32_t m_RenderingPath;
    int32_t m_MobileRenderingPath;
    int32_t m_ActiveColorSpace;
    bool m_MTRendering;
    bool m_MobileMTRendering;
    bool m_Stereoscopic3D;
    int32_t m_IOSShowActivityIndicatorOnLoading;
    int32_t m_AndroidShowActivityIndicatorOnLoading;
    int32_t m_IOSAppInBackgroundBehavior;
    int32_t m_DisplayResolutionDialog;
    bool m_AllowedAutorotateToPortrait;
    bool m_AllowedAutorotateToPortraitUpsideDown;
    bool m_AllowedAutorotateToLandscapeRight;
    bool m_AllowedAutorotateToLandscapeLeft;
    bool m_UseOSAutorotation;
    bool m_Use32BitDisplayBuffer;
    bool m_DisableDepthAndStencilBuffers;
    bool m_DefaultIsFullScreen;
    bool m_DefaultIsNativeResolution;
    bool m_RunInBackground;
    bool m_CaptureSingleScreen;
    bool m_OverrideIPodMusic;
    bool m_PrepareIOSForRecording;
    bool m_SubmitAnalytics;
    bool m_UsePlayerLog;
    bool m_BakeCollisionMeshes;
    bool m_ForceSingleInstance;
    bool m_ResizableWindow;
    bool m_UnnamedByteBeforeSkinning;
    bool m_GPUSkinning;
    bool m_XboxPIXTextureCapture;
    bool m_XboxEnableAvatar;
    bool m_XboxEnableKinect;
    bool m_XboxEnableKinectAutoTracking;
    bool m_XboxEnableFitness;
    bool m_VisibleInBackground;
    int32_t m_MacFullscreenMode;
    int32_t m_D3D9FullscreenMode;
    int32_t m_D3D11FullscreenMode;
    uint32_t m_XboxSpeechDB;
    bool m_XboxEnableHeadOrientation;
    bool m_XboxEnableGuest;
    int32_t m_XboxOneResolution;
    TextureReference m_PS3SplashScreen;
    int32_t m_VideoMemoryForVertexBuffers;
    int32_t m_PSP2PowerMode;
    bool m_PSP2AcquireBGM;
    AspectRatios m_SupportedAspectRatios;
    std::string m_BundleIdentifier;
    std::string m_BundleVersion;
    std::vector<ObjectReference> m_PreloadedAssets;
    bool m_MetroEnableIndependentInputSource;
    bool m_MetroEnableLowLatencyPresentationAPI;
    bool m_XboxOneDisableKinectGpuReservation;
    bool m_VirtualRealitySupported;
    std::string m_CloudProjectId;
    std::string m_ProjectId;
    std::string m_ProjectName;
    std::string m_OrganizationId;
    bool m_CloudEnabled;
    std::string m_CacheNameSuffix;
};

// The manager at index 0.
PlayerSettings& GetPlayerSettings();
// Null while it is not loaded.
PlayerSettings* GetPlayerSettingsPtr();

template <class TransferFunction> void PlayerSettings::Transfer(TransferFunction& transfer)
{
    constexpr bool kStreamed = kIsStreamedPass<TransferFunction>;

    transfer.SetVersion(7);
    transfer.Transfer(m_AndroidProfiler, "AndroidProfiler");
    transfer.Align();
    transfer.Transfer(m_DefaultScreenOrientation, "defaultScreenOrientation");
    transfer.Transfer(m_TargetDevice, "targetDevice");
    transfer.Transfer(m_TargetResolution, "targetResolution");
    m_TargetResolution = FixTargetResolution(m_TargetResolution);
    transfer.Transfer(m_AccelerometerFrequency, "accelerometerFrequency");
    transfer.Align();
    transfer.Transfer(m_CompanyName, "companyName");
    transfer.Transfer(m_ProductName, "productName");
    transfer.Transfer(m_DefaultCursor, "defaultCursor");
    transfer.Transfer(m_CursorHotspot, "cursorHotspot");
    if constexpr (kStreamed)
    {
        transfer.TransferBasicData(m_UnnamedByteAfterHotspot);
        transfer.Align();
    }
    transfer.Transfer(m_DefaultScreenWidth, "defaultScreenWidth");
    transfer.Transfer(m_DefaultScreenHeight, "defaultScreenHeight");
    transfer.Transfer(m_DefaultScreenWidthWeb, "defaultScreenWidthWeb");
    transfer.Transfer(m_DefaultScreenHeightWeb, "defaultScreenHeightWeb");
    transfer.Transfer(m_RenderingPath, "m_RenderingPath");
    transfer.Transfer(m_MobileRenderingPath, "m_MobileRenderingPath");
    transfer.Transfer(m_ActiveColorSpace, "m_ActiveColorSpace");
    ColorSpaceMayHaveChanged();
    transfer.Transfer(m_MTRendering, "m_MTRendering");
    transfer.Transfer(m_MobileMTRendering, "m_MobileMTRendering");
    transfer.Transfer(m_Stereoscopic3D, "m_Stereoscopic3D");
    transfer.Align();
    transfer.Transfer(m_IOSShowActivityIndicatorOnLoading, "iosShowActivityIndicatorOnLoading");
    transfer.Transfer(m_AndroidShowActivityIndicatorOnLoading, "androidShowActivityIndicatorOnLoading");
    transfer.Transfer(m_IOSAppInBackgroundBehavior, "iosAppInBackgroundBehavior");
    transfer.Transfer(m_DisplayResolutionDialog, "displayResolutionDialog");
    transfer.Transfer(m_AllowedAutorotateToPortrait, "allowedAutorotateToPortrait");
    transfer.Transfer(m_AllowedAutorotateToPortraitUpsideDown, "allowedAutorotateToPortraitUpsideDown");
    transfer.Transfer(m_AllowedAutorotateToLandscapeRight, "allowedAutorotateToLandscapeRight");
    transfer.Transfer(m_AllowedAutorotateToLandscapeLeft, "allowedAutorotateToLandscapeLeft");
    transfer.Transfer(m_UseOSAutorotation, "useOSAutorotation");
    transfer.Transfer(m_Use32BitDisplayBuffer, "use32BitDisplayBuffer");
    transfer.Transfer(m_DisableDepthAndStencilBuffers, "disableDepthAndStencilBuffers");
    transfer.Align();
    transfer.Transfer(m_DefaultIsFullScreen, "defaultIsFullScreen");
    transfer.Transfer(m_DefaultIsNativeResolution, "defaultIsNativeResolution");
    transfer.Transfer(m_RunInBackground, "runInBackground");
    transfer.Transfer(m_CaptureSingleScreen, "captureSingleScreen");
    transfer.Transfer(m_OverrideIPodMusic, "Override IPod Music");
    transfer.Transfer(m_PrepareIOSForRecording, "Prepare IOS For Recording");
    transfer.Transfer(m_SubmitAnalytics, "submitAnalytics");
    transfer.Transfer(m_UsePlayerLog, "usePlayerLog");
    transfer.Transfer(m_BakeCollisionMeshes, "bakeCollisionMeshes");
    transfer.Transfer(m_ForceSingleInstance, "forceSingleInstance");
    transfer.Transfer(m_ResizableWindow, "resizableWindow");
    if constexpr (kStreamed)
        transfer.TransferBasicData(m_UnnamedByteBeforeSkinning);
    transfer.Transfer(m_GPUSkinning, "gpuSkinning");
    transfer.Transfer(m_XboxPIXTextureCapture, "xboxPIXTextureCapture");
    transfer.Transfer(m_XboxEnableAvatar, "xboxEnableAvatar");
    transfer.Transfer(m_XboxEnableKinect, "xboxEnableKinect");
    transfer.Transfer(m_XboxEnableKinectAutoTracking, "xboxEnableKinectAutoTracking");
    transfer.Transfer(m_XboxEnableFitness, "xboxEnableFitness");
    transfer.Transfer(m_VisibleInBackground, "visibleInBackground");
    transfer.Align();
    transfer.Transfer(m_MacFullscreenMode, "macFullscreenMode");
    transfer.Transfer(m_D3D9FullscreenMode, "d3d9FullscreenMode");
    transfer.Transfer(m_D3D11FullscreenMode, "d3d11FullscreenMode");
    transfer.Align();
    transfer.Transfer(m_XboxSpeechDB, "xboxSpeechDB");
    transfer.Transfer(m_XboxEnableHeadOrientation, "xboxEnableHeadOrientation");
    transfer.Transfer(m_XboxEnableGuest, "xboxEnableGuest");
    transfer.Align();
    transfer.Transfer(m_XboxOneResolution, "xboxOneResolution");
    transfer.Align();
    transfer.Transfer(m_PS3SplashScreen, "ps3SplashScreen");
    transfer.Transfer(m_VideoMemoryForVertexBuffers, "videoMemoryForVertexBuffers");
    transfer.Transfer(m_PSP2PowerMode, "psp2PowerMode");
    transfer.Transfer(m_PSP2AcquireBGM, "psp2AcquireBGM");
    transfer.Align();
    transfer.Transfer(m_SupportedAspectRatios, "m_SupportedAspectRatios");
    transfer.Align();
    transfer.Transfer(m_BundleIdentifier, "bundleIdentifier");
    transfer.Transfer(m_BundleVersion, "bundleVersion");
    transfer.Transfer(m_PreloadedAssets, "preloadedAssets");
    transfer.Transfer(m_MetroEnableIndependentInputSource, "metroEnableIndependentInputSource");
    transfer.Transfer(m_MetroEnableLowLatencyPresentationAPI, "metroEnableLowLatencyPresentationAPI");
    transfer.Transfer(m_XboxOneDisableKinectGpuReservation, "xboxOneDisableKinectGpuReservation");
    transfer.Align();
    transfer.Transfer(m_VirtualRealitySupported, "virtualRealitySupported");
    transfer.Align();
    transfer.Align();
    transfer.Transfer(m_CloudProjectId, "cloudProjectId");
    transfer.Transfer(m_ProjectId, "projectId");
    transfer.Transfer(m_ProjectName, "projectName");
    transfer.Transfer(m_OrganizationId, "organizationId");
    transfer.Transfer(m_CloudEnabled, "cloudEnabled");
}
