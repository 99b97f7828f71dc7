#pragma once
// Services used when assets are taken out of asset bundles and when the files of a web
// stream or bundle are mounted: the assets of a bundle by name and type (their
// preload objects loaded first), the archive folder of a bundle's files, and the test that
// tells serialized files from the other files of a stream.
//
// The scripting type is a native class ID here: an asset matches when its class
// is that class or derives from it (ClassID(Object) takes any asset). There is no scripting
// host yet to give objects their managed wrappers; it is to replace this class test by the
// test of the wrapper's class against a managed class.
#include <string>
#include <vector>

class AssetBundle;
class Object;

// The first asset stored under the name whose class matches, or null. Used by the binding of
// "AssetBundle::LoadAsset_Internal".
Object* LoadAssetByName(AssetBundle& bundle, const std::string& name, int classID);
// Appends every matching asset stored under the name (every matching asset of the bundle for
// an empty name), in the bundle's order. Used by "AssetBundle::LoadAssetWithSubAssets_Internal".
void LoadAllAssetsByName(AssetBundle& bundle, const std::string& name, int classID,
                         std::vector<Object*>& result);

// "archive:/" followed by the archive folder of the file name: the whole name and "/" for a
// name beginning with "CustomAssetBundle" or "CAB", its last path component without extension
// and "/" for one beginning with "BuildPlayer", nothing for any other name.
std::string GetArchiveMountPath(const std::string& fileName);

// True when the path's extension is empty, "assets" or "sharedAssets" (exact case). The
// web-stream reader below this module picks the serialized files of a stream with it, so it
// is defined there (Runtime/Serialize/WebStream/WebStreamHeader.cpp) and declared again here.
bool IsSerializedFileName(const std::string& path);
