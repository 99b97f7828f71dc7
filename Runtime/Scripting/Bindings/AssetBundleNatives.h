#pragma once
// The natives of OrvexEngine.AssetBundle and its requests.
void RegisterAssetBundleNatives();
