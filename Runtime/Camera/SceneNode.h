#pragma once
// One renderer's entry in the renderer scene, and the lists culling reads and writes.
#include <cstdint>

class BaseRenderer;
struct AABB;

struct SceneNode
{
    BaseRenderer* renderer = nullptr; // null for an empty static slot
    int32_t layer = 0;
    // Position the occlusion data wants during a static rebuild; -1 otherwise.
    int32_t staticIndex = -1;
    uint16_t lodManagerIndex = 0;
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0; // 0: not LOD-controlled
    uint8_t wantsOnWillRenderObject = 0;
    uint8_t boundsDirty = 0; // the handle is queued in the dirty-bounds list
    uint8_t disabled = 0; // removal pending: culling skips the node
};

// The output of a culling pass: indices of one renderer list.
struct IndexList
{
    int32_t* indices = nullptr;
    int32_t count = 0;
    int32_t capacity = 0;
};

// One renderer list handed to culling: index i names bounds[i] and nodes[i].
struct RendererCullData
{
    const AABB* bounds = nullptr;
    const SceneNode* nodes = nullptr;
    int32_t count = 0;
};

// The renderer lists culling works on, in this order.
enum RendererCullList
{
    kCullListStatic = 0,
    kCullListDynamic = 1,
    kCullListGlobalIntermediate = 2,
    kCullListCameraIntermediate = 3,
    kCullListModule = 4,
    kCullListCount = 5,
};
