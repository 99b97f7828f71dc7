#pragma once
// Two simple loops outside the lit ones: every object with the matching subshader of a
// replacement shader (the depth-normals texture), and every opaque object with its
// shadow-caster pass (the depth texture). Each collects one item per material slot, sorts by a
// packed key and draws in order.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"

class Camera;
class Matrix4x4f;
class Material;
class Shader;
struct GlobalShaderState;
struct RenderObjectEntry;
struct VisibleNode;

struct ReplacementDrawItem
{
    uint32_t sortKey = 0;
    int32_t subShaderIndex = 0;
    Material* material = nullptr;
    const VisibleNode* node = nullptr;
    Shader* shader = nullptr;
    int32_t materialIndex = 0;
    uint32_t sortingKey = 0;
    uint16_t distanceSortingOrder = 0;
};

// Bits 27-31 subshader, 19-26 the static-batch key's low byte, 9-18 the distance's top ten
// bits, 4-8 bits 1-5 of the material's instance ID.
uint32_t MakeReplacementSortKey(int subShaderIndex, uint32_t staticBatchKey, float distance, int materialInstanceID);
// Replacement loop order: sorting key, then sort key, then larger distance sorting order first.
bool CompareReplacementItems(const ReplacementDrawItem& a, const ReplacementDrawItem& b);

// Appends an item unless the replacement shader has no subshader for the material (a null
// material stands in as the blank one).
void AddShaderReplacementItem(dynamic_array<ReplacementDrawItem>& items, const VisibleNode& node, int materialIndex,
                              Material* material, Shader* replacementShader, int tag, float distance,
                              uint32_t staticBatchKey);
// Appends an item for an opaque slot whose (replacement) subshader has a shadow-caster pass.
void AddDepthPassItem(dynamic_array<ReplacementDrawItem>& items, const VisibleNode& node, int materialIndex,
                      Material* material, Shader* replacementShader, int tag, float distance,
                      uint32_t staticBatchKey);

void DrawShaderReplacementItems(const Matrix4x4f& view, dynamic_array<ReplacementDrawItem>& items,
                                GlobalShaderState& passContext);
void DrawDepthPassItems(const Matrix4x4f& view, dynamic_array<ReplacementDrawItem>& items, bool force,
                        GlobalShaderState& passContext);

// tag: the tag string (empty: none).
void RenderSceneShaderReplacement(const dynamic_array<VisibleNode>& nodes, Shader* replacementShader, const char* tag,
                                  GlobalShaderState& passContext);
void RenderQueueShaderReplacement(const dynamic_array<RenderObjectEntry>& queue, Shader* replacementShader,
                                  const char* tag, GlobalShaderState& passContext);
// replacementTag: a tag identifier (-1 none).
void RenderSceneDepthPass(const dynamic_array<VisibleNode>& nodes, Shader* replacementShader, int replacementTag,
                          bool force, GlobalShaderState& passContext, const Camera& camera);
void RenderQueueDepthPass(const dynamic_array<RenderObjectEntry>& queue, Shader* replacementShader,
                          int replacementTag, bool force, GlobalShaderState& passContext);
