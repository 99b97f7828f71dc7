#pragma once
// Builds the serialized files of asset bundles for tests, with the serialized-file writer:
// an AssetBundle object and named assets (of classes that record the order in which they are
// read) or game objects with a Transform, references within the file or to external files.
// Also the classes those assets are made of.
#include <cstdint>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

namespace bundletest
{
// The names of the recording assets in the order their data was read.
std::vector<std::string>& ReadLog();

// A named asset of a class of the table that appends its name to ReadLog() when read.
template <int ID> class RecordingAsset : public NamedObject
{
public:
    static constexpr int kClassID = ID;
    explicit RecordingAsset(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void LoadHook() override { ReadLog().push_back(GetName()); }
};

typedef RecordingAsset<ClassID(Material)> TestMaterial;
typedef RecordingAsset<ClassID(Mesh)> TestMesh;
// The script class: preloaded first.
typedef RecordingAsset<ClassID(MonoScript)> TestScript;

// Registers the recording classes (and the bases they lack) once.
void RegisterBundleTestClasses();
// Whether the class is a recording stand-in here: false where the binary registers the real
// class (a mesh where the graphics library is linked), whose reads are not logged.
bool IsRecordingClass(int classID);

// A reference: file 0 is the file itself, file n its n-th external file.
struct Ref
{
    int32_t file = 0;
    int64_t pathID = 0;
};

struct Asset
{
    int64_t pathID = 0;
    // ClassID(GameObject) makes a game object with a Transform stored at transformPathID.
    int classID = ClassID(Mesh);
    std::string name;
    int64_t transformPathID = 0;
};

struct Entry
{
    std::string key;
    int32_t preloadIndex = 0;
    int32_t preloadSize = 0;
    Ref asset;
};

struct BundleFile
{
    // External file names ("CAB-shared"), files 1, 2, ...
    std::vector<std::string> externals;
    std::vector<Asset> assets;
    // Without it, the file holds no AssetBundle object.
    bool withBundle = true;
    int64_t bundlePathID = 1;
    std::string bundleName;
    std::vector<std::string> dependencies;
    bool streamedScenes = false;
    std::vector<Ref> preloadTable;
    std::vector<Entry> container;
    Ref mainAsset;
};

std::vector<uint8_t> WriteBundleFile(const BundleFile& file);

// Two bundles of the loading tests, stored as "CAB-shared" and "CAB-main".
// "shared": container "assets/shared/skin.mat" -> material "Skin" (path ID 2) with the slice
// {Skin, mesh "SkinMesh" (3)}.
// "main", depending on "shared": container "assets/prefabs/player.prefab" -> game object
// "Player" (2, Transform 3) with the slice {Player, its Transform, script "PlayerScript" (4),
// Skin of CAB-shared, mesh "Boots" (6)}; "assets/meshes/ball.fbx" -> mesh "Ball" (5) with
// the slice {Ball}; "assets/meshes/ball.mat" -> material "BallSkin" (7) with the slice
// {script, BallSkin, mesh "Stitches" (8)}.
BundleFile SharedBundle();
BundleFile MainBundle();

// A folder for the test's files below ORVEX_TEST_TMP (made when missing).
std::string TempPath(const std::string& name);
void WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes);

// Destroys every live object of the file (loaded or not, game objects with their components);
// for tests that left objects behind.
void DestroyObjectsOfFile(const std::string& fileName);
} // namespace bundletest
