#pragma once
// The meshes a canvas draws: one record per mesh of fewer than 65536 vertices, one submesh per
// batch with its material, texture property block and whether it stands for a nested canvas.
#include <cstdint>
#include <map>
#include "Runtime/Core/BaseClasses/PPtr.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/UI/CanvasElement.h"

class Mesh;
class ShaderPropertyBlock;

namespace UI
{
struct BatchedMeshRecord
{
    dynamic_array<int32_t> materials;
    dynamic_array<ShaderPropertyBlock*> propertyBlocks;
    PPtr<Mesh> mesh;
    dynamic_array<uint8_t> nestedFlags;
};
typedef std::map<int32_t, BatchedMeshRecord> BatchedMeshMap;

// Destroys every record's mesh and property blocks and empties its materials; records stay.
void ClearBatchedMeshes(BatchedMeshMap& meshes);
// Rebuilds every mesh from elements[0..count) at the canvas's group alpha.
void BuildCanvasBatches(const CanvasElement* elements, int count, float alpha, BatchedMeshMap& meshes);
// Fills the record's mesh from the batches. A group of 65536 vertices or more is reported and
// gets no geometry; each batch's whole quads go into its own submesh.
void FillBatchedMesh(const CanvasBatch* batches, int batchCount, BatchedMeshRecord& record, float alpha);
// The sum of the records' material counts.
int CountBatches(const BatchedMeshMap& meshes);
} // namespace UI
