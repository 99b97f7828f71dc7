#pragma once
// Resource files for the scripting API's tests: a file of text assets and a file of game
// objects and meshes, both written by the engine's write pass, and a resource manager whose
// table points into them, installed at its manager index for the test's life.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>
#include "Runtime/Core/BaseClasses/ObjectDefines.h"

class Object;
class ResourceManager;

namespace resourceapitest
{
struct TextAssetSource
{
    std::string name;
    std::string data;
};

// The file's bytes; path IDs 1, 2, ... in the order given.
std::vector<uint8_t> WriteTextAssetFile(const std::vector<TextAssetSource>& assets);

class InstalledResources
{
public:
    // A persistent manager and an empty resource table at manager index 12.
    InstalledResources();
    // Destroys what the files' objects left, the table and the persistent manager.
    ~InstalledResources();
    InstalledResources(const InstalledResources&) = delete;
    InstalledResources& operator=(const InstalledResources&) = delete;

    // Writes the bytes below the test folder; the path the table refers to.
    std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes);
    // The object's instance ID, for table entries and dependency records.
    InstanceID IDOf(const std::string& path, int64_t pathID);
    // An entry of the table, under the key exactly as given.
    void Add(const std::string& key, InstanceID object);
    void SetDependencies(InstanceID object, const std::vector<InstanceID>& dependencies);
    ResourceManager& Table() { return *m_Table; }

private:
    ResourceManager* m_Table;
    Object* m_PreviousTable;
    std::vector<std::string> m_Files;
};
} // namespace resourceapitest
