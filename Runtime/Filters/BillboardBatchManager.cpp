#include "Runtime/Filters/BillboardBatchManager.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Allocator/Memory.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/Color.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Modules/GlobalCallbacks.h"
#include "Runtime/Core/Shaders/FastPropertyName.h"
#include "Runtime/Core/Utilities/CRC32.h"
#include "Runtime/Core/Utilities/StaticInitCleanup.h"
#include "Runtime/Filters/Mesh/Mesh.h"
#include "Runtime/GI/QualitySettings.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPropertyBlock.h"

namespace
{
enum
{
    kHideAndDontSave = 61,
    kImageLimit = kMaxBillboardImages + 1, // image counts of a batch stay below this
    kInstanceFloats = 8,
    kVertexBytes = 40,
    kCameraMaskSkipped = int(0x80000000u),
};

BillboardBatchManager* gManager = nullptr;

void InitBillboards(void*)
{
    if (gManager == nullptr)
        gManager = ORVEX_NEW(BillboardBatchManager, kMemRenderer)();
}

void CleanupBillboards(void*)
{
    ORVEX_DELETE(gManager, kMemRenderer);
    gManager = nullptr;
}

StaticInitCleanupRegistration gBillboardRegistration(InitBillboards, CleanupBillboards, 0);

void OnCameraRenderHook(Camera& camera)
{
    if (gManager != nullptr)
        gManager->OnCameraRender(camera);
}

bool QualityFacesCameraPosition()
{
    const QualitySettings* quality = GetQualitySettingsPtr();
    return quality != nullptr && quality->GetCurrent().billboardsFaceCameraPosition;
}

int ImageCountOf(const BillboardBatchManager::Batch& batch, const BillboardBatchManager::Entry* except)
{
    int count = 0;
    for (const BillboardBatchManager::Entry* e : batch.slots)
        if (e != nullptr && e != except)
            count += e->data.GetImageCount();
    return count;
}

int EntryCountOf(const BillboardBatchManager::Batch& batch)
{
    return int(std::count_if(batch.slots.begin(), batch.slots.end(), [](const auto* e) { return e != nullptr; }));
}

int SlotOf(const BillboardBatchManager::Entry& entry)
{
    const auto& slots = entry.batch->slots;
    return int(std::find(slots.begin(), slots.end(), &entry) - slots.begin());
}

void MarkDirty(BillboardBatchManager::Batch& batch)
{
    batch.dirty[0] = batch.dirty[1] = true;
}

// The per-instance colours a billboard material carries, zeroed so materials that differ only
// there share a key.
void ZeroInstanceProperties(Material& material)
{
    char name[32];
    const ColorRGBAf zero(0, 0, 0, 0);
    material.SetColor(PropertyNameToIndex("_InstanceData"), zero);
    for (int i = 0; i < 4; ++i)
    {
        std::snprintf(name, sizeof(name), "_TreeInfo%d", i);
        material.SetColor(PropertyNameToIndex(name), zero);
        std::snprintf(name, sizeof(name), "_TreeSize%d", i);
        material.SetColor(PropertyNameToIndex(name), zero);
    }
    for (int i = 0; i < kMaxBillboardImages; ++i)
    {
        std::snprintf(name, sizeof(name), "_ImageTexCoords%d", i);
        material.SetColor(PropertyNameToIndex(name), zero);
    }
}

Material* MakeKeyMaterial(const Material& source)
{
    Material* copy = Material::CreateMaterialCopy(source, kHideAndDontSave);
    if (copy != nullptr)
    {
        ZeroInstanceProperties(*copy);
        copy->UpdateHashes();
    }
    return copy;
}
} // namespace

uint32_t ComputeBillboardMaterialKey(const Material& material)
{
    Material* copy = MakeKeyMaterial(material);
    if (copy == nullptr)
        return 0;
    const uint32_t key = copy->GetStateHash();
    DestroySingleObject(copy);
    return key;
}

uint32_t ComputeBillboardImageChecksum(const BillboardData& data)
{
    uint32_t crc = CRC32Begin();
    crc = CRC32Update(crc, &data.header[0], 4);
    crc = CRC32Update(crc, &data.header[2], 4);
    crc = CRC32Update(crc, &data.header[1], 4);
    if (!data.imageTexCoords.empty())
        crc = CRC32Update(crc, data.imageTexCoords.data(), data.imageTexCoords.size() * 16);
    if (!data.bytes.empty())
        crc = CRC32Update(crc, data.bytes.data(), data.bytes.size());
    return CRC32Finish(crc);
}

uint32_t ComputeBillboardShapeChecksum(const BillboardData& data)
{
    uint32_t crc = CRC32Begin();
    if (!data.vertices.empty())
        crc = CRC32Update(crc, data.vertices.data(), data.vertices.size() * 8);
    if (!data.indices.empty())
        crc = CRC32Update(crc, data.indices.data(), data.indices.size() * 2);
    return CRC32Finish(crc);
}

Mesh* CreateBillboardMesh(const BillboardData& data, int slot)
{
    Object* produced = Object::Produce(ClassID(Mesh), 0, kMemBaseObject, ObjectCreationMode::Default);
    if (produced == nullptr)
        return nullptr;
    Mesh* mesh = static_cast<Mesh*>(produced);
    mesh->SetHideFlags(kHideAndDontSave);
    const uint32_t count = uint32_t(data.vertices.size());
    dynamic_array<Vector3f> positions(kMemTempAlloc);
    dynamic_array<ColorRGBA32> colors(kMemTempAlloc);
    dynamic_array<Vector2f> zero(kMemTempAlloc);
    positions.resize(count, Vector3f(0.0f, 0.0f, 0.0f));
    colors.resize(count, ColorRGBA32(uint32_t(slot) << 24));
    zero.resize(count, Vector2f());
    mesh->SetVertices(positions.data(), count);
    mesh->SetColors32(colors.data(), count);
    mesh->SetUv2D(0, data.vertices.data(), count);
    mesh->SetUv2D(1, zero.data(), count);
    dynamic_array<int32_t> indices(kMemTempAlloc);
    for (uint16_t index : data.indices)
        indices.push_back(index);
    mesh->SetIndicesFromScript(indices.data(), uint32_t(indices.size()), 0, kMeshTopologyTriangles);
    mesh->RecalculateBounds();
    return mesh;
}

BillboardBatchManager::BillboardBatchManager()
    : m_Batches(kMemRenderer), m_Properties(ORVEX_NEW(ShaderPropertyBlock, kMemRenderer)())
{
    GetGlobalCallbacks().beforeCameraRender.Register(&OnCameraRenderHook);
}

BillboardBatchManager::~BillboardBatchManager()
{
    GetGlobalCallbacks().beforeCameraRender.Unregister(&OnCameraRenderHook);
    for (auto& pair : m_Entries)
    {
        if (pair.second->batch != nullptr)
            RemoveFromBatch(*pair.second);
        ORVEX_DELETE(pair.second, kMemRenderer);
    }
    m_Entries.clear();
    ORVEX_DELETE(m_Properties, kMemRenderer);
}

void BillboardBatchManager::AddBillboard(int32_t rendererInstanceID)
{
    auto it = m_Entries.find(rendererInstanceID);
    if (it != m_Entries.end())
    {
        it->second->removed = false;
        return;
    }
    Entry* entry = ORVEX_NEW(Entry, kMemRenderer)();
    entry->rendererInstanceID = rendererInstanceID;
    m_Entries[rendererInstanceID] = entry;
    AddToBatch(*entry);
}

void BillboardBatchManager::RemoveBillboard(int32_t rendererInstanceID)
{
    auto it = m_Entries.find(rendererInstanceID);
    if (it != m_Entries.end())
        it->second->removed = true;
}

BillboardBatchManager::Entry* BillboardBatchManager::FindEntry(int32_t rendererInstanceID) const
{
    auto it = m_Entries.find(rendererInstanceID);
    return it != m_Entries.end() ? it->second : nullptr;
}

void BillboardBatchManager::CopyAsset(Entry& entry, const BillboardAssetView& view)
{
    std::copy(view.data->header, view.data->header + 3, entry.data.header);
    entry.data.imageTexCoords = view.data->imageTexCoords;
    entry.data.bytes = view.data->bytes;
    entry.data.vertices = view.data->vertices;
    entry.data.indices = view.data->indices;
    entry.material = view.material;
}

bool BillboardBatchManager::AddToBatch(Entry& entry)
{
    BillboardAssetView view;
    if (m_Lookup == nullptr || !m_Lookup(entry.rendererInstanceID, view) || view.data == nullptr)
        return false;
    Material* material = view.material.Get();
    if (material == nullptr)
        return false;
    const int images = view.data->GetImageCount();
    if (images == 0)
        return false;
    if (images > kMaxBillboardImages)
    {
        char message[256];
        std::snprintf(message, sizeof(message), "Tree '%s' have too many billboard images (max %d).", view.name,
                      int(kMaxBillboardImages));
        ErrorString(message);
        return false;
    }

    const uint32_t key = ComputeBillboardMaterialKey(*material);
    Batch* batch = nullptr;
    for (Batch* candidate : m_Batches)
        if (candidate->materialKey == key && EntryCountOf(*candidate) < kMaxBillboardsPerBatch &&
            ImageCountOf(*candidate, nullptr) + images < kImageLimit)
        {
            batch = candidate;
            break;
        }
    if (batch == nullptr)
    {
        batch = ORVEX_NEW(Batch, kMemRenderer)();
        batch->materialKey = key;
        batch->material = MakeKeyMaterial(*material);
        m_Batches.push_back(batch);
    }
    MarkDirty(*batch);
    auto freeSlot = std::find(batch->slots.begin(), batch->slots.end(), nullptr);
    int slot;
    if (freeSlot != batch->slots.end())
    {
        slot = int(freeSlot - batch->slots.begin());
        *freeSlot = &entry;
    }
    else
    {
        slot = int(batch->slots.size());
        batch->slots.push_back(&entry);
    }
    entry.batch = batch;
    CopyAsset(entry, view);
    entry.imageChecksum = ComputeBillboardImageChecksum(entry.data);
    entry.shapeChecksum = ComputeBillboardShapeChecksum(entry.data);
    entry.mesh = CreateBillboardMesh(entry.data, slot);
    return true;
}

void BillboardBatchManager::DestroyEntryMesh(Entry& entry)
{
    if (entry.mesh == nullptr)
        return;
    entry.mesh->ReleaseBuffers();
    DestroySingleObject(entry.mesh);
    entry.mesh = nullptr;
}

void BillboardBatchManager::RemoveFromBatch(Entry& entry)
{
    Batch* batch = entry.batch;
    if (entry.mesh != nullptr)
        entry.mesh->ReleaseBuffers();
    if (batch == nullptr)
    {
        DestroyEntryMesh(entry);
        return;
    }
    batch->slots[size_t(SlotOf(entry))] = nullptr;
    entry.batch = nullptr;
    DestroyEntryMesh(entry);
    if (EntryCountOf(*batch) > 0)
    {
        MarkDirty(*batch);
        return;
    }
    if (batch->material != nullptr)
        DestroySingleObject(batch->material);
    m_Batches.erase(std::find(m_Batches.begin(), m_Batches.end(), batch));
    ORVEX_DELETE(batch, kMemRenderer);
}

void BillboardBatchManager::PurgeRemoved()
{
    for (auto it = m_Entries.begin(); it != m_Entries.end();)
    {
        if (!it->second->removed)
        {
            ++it;
            continue;
        }
        RemoveFromBatch(*it->second);
        ORVEX_DELETE(it->second, kMemRenderer);
        it = m_Entries.erase(it);
    }
}

void BillboardBatchManager::UpdateEntry(Entry& entry, bool faceCameraChanged)
{
    if (entry.batch == nullptr)
    {
        AddToBatch(entry);
        return;
    }
    BillboardAssetView view;
    Material* material = nullptr;
    if (m_Lookup == nullptr || !m_Lookup(entry.rendererInstanceID, view) || view.data == nullptr ||
        (material = view.material.Get()) == nullptr)
    {
        RemoveFromBatch(entry);
        return;
    }
    const uint32_t key = ComputeBillboardMaterialKey(*material);
    if (key != entry.batch->materialKey || faceCameraChanged)
    {
        if (EntryCountOf(*entry.batch) > 1)
        {
            RemoveFromBatch(entry);
            AddToBatch(entry);
            return;
        }
        entry.batch->materialKey = key;
        if (entry.batch->material != nullptr)
            DestroySingleObject(entry.batch->material);
        entry.batch->material = MakeKeyMaterial(*material);
        MarkDirty(*entry.batch);
    }
    const int images = view.data->GetImageCount();
    if (images != entry.data.GetImageCount() && ImageCountOf(*entry.batch, &entry) + images >= kImageLimit)
    {
        RemoveFromBatch(entry);
        AddToBatch(entry);
        return;
    }
    const uint32_t imageChecksum = ComputeBillboardImageChecksum(*view.data);
    const uint32_t shapeChecksum = ComputeBillboardShapeChecksum(*view.data);
    const bool imageChanged = imageChecksum != entry.imageChecksum;
    const bool shapeChanged = shapeChecksum != entry.shapeChecksum;
    if (imageChanged)
    {
        MarkDirty(*entry.batch);
        entry.imageChecksum = imageChecksum;
    }
    if (imageChanged || shapeChanged)
        CopyAsset(entry, view);
    if (shapeChanged)
    {
        DestroyEntryMesh(entry);
        entry.mesh = CreateBillboardMesh(entry.data, SlotOf(entry));
        entry.shapeChecksum = shapeChecksum;
    }
}

void BillboardBatchManager::OnCameraRender(const Camera& camera)
{
    if (int(camera.GetCullingMask()) != kCameraMaskSkipped)
    {
        PurgeRemoved();
        const bool face = QualityFacesCameraPosition();
        const bool faceChanged = face != m_FaceCameraPosition;
        // Entries may leave the map's batches but not the map while it is walked.
        for (auto& pair : m_Entries)
            UpdateEntry(*pair.second, faceChanged);
        m_FaceCameraPosition = face;
    }
    const Matrix4x4f cameraToWorld = camera.GetCameraToWorldMatrix();
    SetCameraVectors(Vector4f(cameraToWorld[0], cameraToWorld[1], cameraToWorld[2], 0.0f),
                     Vector4f(cameraToWorld[8], cameraToWorld[9], cameraToWorld[10], 0.0f));
}

void BillboardBatchManager::SetCameraVectors(const Vector4f& cameraX, const Vector4f& cameraZ)
{
    const Vector3f c(cameraZ.x, cameraZ.y, cameraZ.z);
    const Vector3f up(0.0f, 1.0f, 0.0f);
    Vector3f t = Cross(c, up);
    if (SqrMagnitude(t) <= 0.000001f)
        t = Vector3f(cameraX.x, cameraX.y, cameraX.z);
    else
        t = t / Magnitude(t);
    const Vector3f n = Normalize(Cross(up, t));
    float angle = std::atan2(-t.x, t.z);
    if (angle < 0.0f)
        angle += 6.2831855f;
    m_Properties->Clear();
    m_Properties->SetVector(PropertyNameToIndex("_BillboardTangent"), t.x, t.y, t.z, 0.0f);
    m_Properties->SetVector(PropertyNameToIndex("_BillboardNormal"), n.x, n.y, n.z, 0.0f);
    m_Properties->SetFloat(PropertyNameToIndex("_CameraXZAngle"), angle);
    m_Properties->ComputeHash();
}

void BillboardBatchManager::WriteBatchGeometry(const float* instances, int floatCount, uint8_t* vertices,
                                               size_t vertexCapacity, uint16_t* indices, size_t indexCapacity,
                                               int& vertexCount, int& indexCount) const
{
    vertexCount = 0;
    indexCount = 0;
    const int instanceCount = floatCount / kInstanceFloats;
    for (int i = 0; i < instanceCount; ++i)
    {
        const float* instance = instances + size_t(i) * kInstanceFloats;
        uint32_t packed;
        std::memcpy(&packed, instance + 3, 4);
        const size_t batchIndex = packed >> 24;
        if (batchIndex >= m_Batches.size())
            continue;
        // The shape is the batch's: its first billboard's.
        const Entry* shapeOwner = nullptr;
        for (const Entry* e : m_Batches[batchIndex]->slots)
            if (e != nullptr)
            {
                shapeOwner = e;
                break;
            }
        if (shapeOwner == nullptr)
            continue;
        const BillboardData& shape = shapeOwner->data;
        if (size_t(vertexCount) + shape.vertices.size() > vertexCapacity ||
            size_t(indexCount) + shape.indices.size() > indexCapacity)
            break;
        for (const Vector2f& v : shape.vertices)
        {
            uint8_t* out = vertices + size_t(vertexCount) * kVertexBytes;
            std::memcpy(out, instance, 16);        // position and packed word
            std::memcpy(out + 16, &v, 8);          // the shape vertex
            std::memcpy(out + 24, instance + 4, 16); // the instance's further words
            ++vertexCount;
        }
        const int base = vertexCount - int(shape.vertices.size());
        for (uint16_t index : shape.indices)
            indices[indexCount++] = uint16_t(base + index);
    }
}

BillboardBatchManager* GetBillboardBatchManagerPtr()
{
    return gManager;
}
