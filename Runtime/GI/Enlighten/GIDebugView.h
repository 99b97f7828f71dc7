#pragma once
// A development view: one GI debug texture of one system drawn over one of its renderers, with
// optional stepping through the scene's systems on a timer. The camera render path calls
// DrawGIDebugView after each camera's render.
#include <cstdint>
#include <vector>
#include "Platform/GIKit/GeoGuid.h"
#include "Runtime/Core/BaseClasses/ObjectDefines.h"
#include "Runtime/Core/Utilities/Hash128.h"

class Object;
class Texture2D;

struct GIDebugViewState
{
    InstanceID target = 0;
    int32_t textureType = 3;
    Geo::GeoGuid system = {0, 0};
    Hash128 textureHash;
    Texture2D* texture = nullptr;
    int32_t filterMode = 0;
    bool cycling = false;
    bool paused = false;
    int32_t index = 0;
    float interval = 2.0f;
    double nextStepTime = 0.0;
    // The texture's instance ID, so a texture already destroyed elsewhere is not destroyed again.
    InstanceID textureID = 0;

    ~GIDebugViewState();
};

struct GIDebugViewEntry
{
    Object* renderer = nullptr;
    Hash128 systemHash;
};

bool HasGIDebugViewState();
GIDebugViewState& GetGIDebugViewState();

// One entry per renderer of the lightmap settings' scene mapping, in its order.
std::vector<GIDebugViewEntry> BuildGIDebugViewList();
void StepGIDebugView(GIDebugViewState& state, int step);
// The texture rebuilt when its hash changed; null when there is no target.
Texture2D* RefreshGIDebugViewTexture(GIDebugViewState& state);
void DrawGIDebugView(GIDebugViewState& state);
