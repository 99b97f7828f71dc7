#pragma once
// Groups tree billboards that share a material into batches drawn together (at most four
// billboards and 32 images a batch), builds one small mesh per billboard carrying its slot in
// the batch, notices changed assets by checksums, and once per camera gives the billboard
// shaders their camera-facing vectors. No component of this player adds billboards; a billboard
// renderer's owner registers its instance ID and answers the asset lookup.
#include <cstdint>
#include <map>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Math/Vector4.h"

class Camera;
class Material;
class Mesh;
class ShaderPropertyBlock;

enum
{
    kMaxBillboardImages = 32,
    kMaxBillboardsPerBatch = 4,
};

struct BillboardData
{
    uint32_t header[3] = {0, 0, 0};
    dynamic_array<Vector4f> imageTexCoords; // one per image
    dynamic_array<uint8_t> bytes;
    dynamic_array<Vector2f> vertices; // the shape each image is cut as
    dynamic_array<uint16_t> indices;

    int GetImageCount() const { return int(imageTexCoords.size()); }
};

// What a billboard renderer shows: its asset's name, data and material.
struct BillboardAssetView
{
    const char* name = "";
    const BillboardData* data = nullptr;
    PPtr<Material> material;
};
// False when the renderer gives no billboard asset.
typedef bool (*BillboardAssetLookup)(int32_t rendererInstanceID, BillboardAssetView& out);

class BillboardBatchManager
{
public:
    struct Batch;
    struct Entry
    {
        int32_t rendererInstanceID = 0;
        Batch* batch = nullptr;
        BillboardData data;
        PPtr<Material> material;
        uint32_t imageChecksum = 0;
        uint32_t shapeChecksum = 0;
        Mesh* mesh = nullptr;
        bool removed = false;
    };
    struct Batch
    {
        uint32_t materialKey = 0;
        Material* material = nullptr; // the key's material copy, owned
        bool dirty[2] = {true, true};
        dynamic_array<Entry*> slots; // null: a free slot
    };

    // Adds its camera hook to the engine's per-camera callbacks.
    BillboardBatchManager();
    // Removes the hook and frees entries, batches and their objects.
    ~BillboardBatchManager();
    BillboardBatchManager(const BillboardBatchManager&) = delete;
    BillboardBatchManager& operator=(const BillboardBatchManager&) = delete;

    void SetAssetLookup(BillboardAssetLookup lookup) { m_Lookup = lookup; }
    // A renderer whose billboard is batched from the next camera on (or now when it can be).
    void AddBillboard(int32_t rendererInstanceID);
    // Leaves at the next camera.
    void RemoveBillboard(int32_t rendererInstanceID);

    void OnCameraRender(const Camera& camera);
    // The camera vectors for the camera-to-world matrix's x and z axes.
    void SetCameraVectors(const Vector4f& cameraX, const Vector4f& cameraZ);
    bool AddToBatch(Entry& entry);
    void RemoveFromBatch(Entry& entry);

    // Writes, for each 8-float instance of the run (position, packed word whose top byte picks
    // the batch, four further words), one 40-byte vertex per shape vertex and the shape's
    // indices offset by the vertices written; answers the totals.
    void WriteBatchGeometry(const float* instances, int floatCount, uint8_t* vertices, size_t vertexCapacity,
                            uint16_t* indices, size_t indexCapacity, int& vertexCount, int& indexCount) const;

    Entry* FindEntry(int32_t rendererInstanceID) const;
    size_t GetBatchCount() const { return m_Batches.size(); }
    const Batch* GetBatch(size_t index) const { return m_Batches[index]; }
    const ShaderPropertyBlock& GetCameraProperties() const { return *m_Properties; }

private:
    void UpdateEntry(Entry& entry, bool faceCameraChanged);
    void PurgeRemoved();
    void DestroyEntryMesh(Entry& entry);
    void CopyAsset(Entry& entry, const BillboardAssetView& view);

    std::map<int32_t, Entry*> m_Entries;
    dynamic_array<Batch*> m_Batches;
    ShaderPropertyBlock* m_Properties;
    BillboardAssetLookup m_Lookup = nullptr;
    bool m_FaceCameraPosition = false;
};

// Null outside the manager's lifetime (made at start-up, destroyed at shutdown).
BillboardBatchManager* GetBillboardBatchManagerPtr();

// The material's hash with the per-instance properties zeroed.
uint32_t ComputeBillboardMaterialKey(const Material& material);
uint32_t ComputeBillboardImageChecksum(const BillboardData& data);
uint32_t ComputeBillboardShapeChecksum(const BillboardData& data);
// One vertex per shape vertex: position 0, colour with slot in its top byte, uv0 the shape vertex.
Mesh* CreateBillboardMesh(const BillboardData& data, int slot);
