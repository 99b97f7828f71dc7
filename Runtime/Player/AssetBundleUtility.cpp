#include "Runtime/Player/AssetBundleUtility.h"
#include "Runtime/Serialize/AssetBundle.h"
#include "Runtime/Serialize/AssetBundleManager.h"

// The matching walk is the bundle's own collection: for each entry
// of the name's range its scripts, then its object, then, for an object of the type, its whole
// preload slice.
Object* LoadAssetByName(AssetBundle& bundle, const std::string& name, int classID)
{
    return bundle.LoadAsset(name, classID);
}

void LoadAllAssetsByName(AssetBundle& bundle, const std::string& name, int classID,
                         std::vector<Object*>& result)
{
    bundle.LoadAssetWithSubAssets(name, classID, result);
}

std::string GetArchiveMountPath(const std::string& fileName)
{
    return "archive:/" + GetAssetBundleArchiveFolder(fileName);
}
