#include "Runtime/Serialize/AssetBundleCreateRequest.h"

AssetBundleCreateRequest::AssetBundleCreateRequest()
    : m_AssetBundle(0), m_EnableCompatibilityChecks(true), m_Done(false)
{
}

AssetBundleCreateRequest::~AssetBundleCreateRequest() = default;

void AssetBundleCreateRequest::SetEnableCompatibilityChecks(bool enable)
{
    if (!m_Done)
        m_EnableCompatibilityChecks = enable;
}

void AssetBundleCreateRequest::Complete(InstanceID assetBundle)
{
    m_AssetBundle = assetBundle;
    m_Done = true;
}
