#pragma once
// Building a camera's render queues from the visible nodes of its culling results: one entry
// per material slot, opaque (queue up to 2500) or transparent.
#include <cstddef>

class Shader;
class CameraRenderLoop;
struct Vector3f;
struct VisibleNode;

// The ordinal distance of a world point: with orthographic sort the view-space z, otherwise
// minus the squared distance from the camera position.
float ComputeOrdinalDistance(const CameraRenderLoop& context, const Vector3f& worldCentre);

// Appends to the context's queues (it empties nothing). Renderers that only cast shadows are
// left out; with a replacement shader, slots without a matching subshader are skipped.
void BuildRenderQueues(CameraRenderLoop& context, const VisibleNode* nodes, size_t count,
                       Shader* replacementShader, int replacementTag);
