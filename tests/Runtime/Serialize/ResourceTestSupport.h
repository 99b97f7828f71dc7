#pragma once
// Fixtures for the resource-table tests: named assets of the built-in classes (and of one
// class outside the table) that log their integration, the write-side reference mapping
// of fixture files, and temporary files.
#include <cstdint>
#include <map>
#include <string>
#include <vector>
#include "Runtime/Core/BaseClasses/NamedObject.h"
#include "Tools/SerializedFileWriter/WriteReferenceMapping.h"
#include "Runtime/Core/Containers/dynamic_array.h"

class SerializedFileWriter;

namespace resourcetest
{
// An asset class outside the class table: a plain asset that is not a script.
constexpr int kPlainAssetClassID = 297;

// The names of the test assets in the order they were integrated after a load.
std::vector<std::string>& LoadLog();

template <int ID> class TestAsset : public NamedObject
{
public:
    static constexpr int kClassID = ID;
    explicit TestAsset(MemoryLabel label) : NamedObject(label) {}
    int GetClassIDVirtual() const override { return kClassID; }
    void AfterLoad(AfterLoadMode mode) override
    {
        NamedObject::AfterLoad(mode);
        LoadLog().push_back(GetName());
    }
};

// Shader, Font, Material, Mesh and MonoScript (when no other suite registered them first)
// and the plain asset class; idempotent. Texture2D and MonoBehaviour are left alone: the
// loaded-object queue suite registers fakes of its own for them, and the first
// registration in a process wins.
void RegisterResourceTestClasses();

typedef WriteReferenceMapping FixtureMapping;

// One asset of a fixture file.
struct FixtureAsset
{
    int64_t pathID;
    int classID;
    std::string name;
};

// Produces each asset, maps it to (0, path ID) and adds it to the writer (file references
// on), then destroys it again; answers the instance IDs the assets had, which the mapping
// keeps mapping for what the caller adds next.
std::vector<InstanceID> AddAssets(SerializedFileWriter& writer, FixtureMapping& mapping,
                                  const std::vector<FixtureAsset>& assets);

// A file below the suites' temporary folder, named after the running test: ctest runs the
// tests in parallel processes.
std::string TempPath(const std::string& name);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

// References are written as file references.
constexpr uint32_t kFileFlags = 0x1;
} // namespace resourcetest
