#pragma once
// The operation that makes an asset bundle in the background: what it produced (by
// instance ID, 0 while nothing) and whether the bundle's compatibility is checked when it
// is made. The maker of the bundle completes it.
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Serialize/AsyncOperation.h"

class AssetBundleCreateRequest : public AsyncOperation
{
public:
    AssetBundleCreateRequest();

    bool IsDone() override { return m_Done; }
    float GetProgress() override { return m_Done ? 1.0f : 0.0f; }

    InstanceID GetAssetBundleInstanceID() const { return m_AssetBundle; }
    bool GetEnableCompatibilityChecks() const { return m_EnableCompatibilityChecks; }
    // Only before the request completes; later calls change nothing.
    void SetEnableCompatibilityChecks(bool enable);
    // Done, with the bundle made (0 when making it failed).
    void Complete(InstanceID assetBundle);

protected:
    ~AssetBundleCreateRequest() override;

private:
    InstanceID m_AssetBundle;
    bool m_EnableCompatibilityChecks;
    bool m_Done;
};
