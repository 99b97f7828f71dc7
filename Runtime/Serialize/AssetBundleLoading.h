#pragma once
// Making bundle objects from their sources, putting them into the registry and unloading
// them. Main thread only; a persistent manager must exist.
//
// A bundle is the AssetBundle object of the first of its serialized files that holds one.
// The bundle keeps its source alive (a web stream reference, or the file it was opened
// from), is registered in AssetBundleManager under its m_AssetBundleName (for the
// dependency walk) and, when it holds streamed scenes, under the scene names of its
// container (last path component without extension). Failures are logged with the texts of
// AssetBundleMessages.h and answer null without effect.
#include <string>
#include <vector>

class AssetBundle;
class WebStream;

// The bundle of a web stream whose finished files the frame update registered (the stream
// has register-files set; WaitForWebStream brings the registration up to date). The bundle
// takes one reference on the stream. sourceName names the bundle in messages.
AssetBundle* LoadAssetBundleFromWebStream(WebStream& stream, const std::string& sourceName);

// The bundle of a file: a web-stream container ("OrvexWeb"/"OrvexRaw"), decoded into memory
// at once, or a serialized file, opened in the persistent manager under its path (the
// bundle's third source).
AssetBundle* LoadAssetBundleFromFile(const std::string& path);

// Takes the bundle out of the registry and destroys it; its serialized files are closed in
// the persistent manager, so the same bundle can be loaded again. With unloadAllLoadedObjects
// every live object of those files is destroyed as well; without it they stay alive (and
// keep their instance IDs, so a new load of the same files finds them again).
void UnloadAssetBundle(AssetBundle& bundle, bool unloadAllLoadedObjects);

// The serialized files the bundle's objects are read from, in the order they were opened.
std::vector<std::string> GetAssetBundleFileNames(const AssetBundle& bundle);
