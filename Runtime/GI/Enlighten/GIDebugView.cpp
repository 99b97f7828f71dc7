#include "Runtime/GI/Enlighten/GIDebugView.h"
#include "Platform/Posix/TimeSinceStartup.h"
#include "Runtime/Core/BaseClasses/Object.h"
#include "Runtime/Core/Utilities/StaticObjectHolder.h"
#include "Runtime/Filters/MeshRenderer.h"
#include "Runtime/GI/Enlighten/EnlightenRuntimeManager.h"
#include "Runtime/GI/Enlighten/GIDebugDrawing.h"
#include "Runtime/GI/Enlighten/GIDebugTexture.h"
#include "Runtime/GI/Enlighten/GIGuidConversion.h"
#include "Runtime/GI/LightmapSettings.h"
#include "Runtime/Graphics/Texture2D.h"

namespace
{
constinit StaticObjectHolder<GIDebugViewState> gDebugView(kMemGI, 16);

struct GIDebugViewRegistration
{
    GIDebugViewRegistration() { StaticObjectHolder<GIDebugViewState>::Init(&gDebugView, "GIDebugView", "GI", true, 0); }
} gDebugViewRegistration;

void DropTexture(GIDebugViewState& state)
{
    if (state.texture != nullptr && Object::IDToPointer(state.textureID) == state.texture)
        DestroySingleObject(state.texture);
    state.texture = nullptr;
    state.textureID = 0;
}
} // namespace

GIDebugViewState::~GIDebugViewState()
{
    DropTexture(*this);
    CleanupGIDebugMaterials();
}

bool HasGIDebugViewState()
{
    return gDebugView.Get() != nullptr;
}

GIDebugViewState& GetGIDebugViewState()
{
    return *gDebugView.Get();
}

std::vector<GIDebugViewEntry> BuildGIDebugViewList()
{
    std::vector<GIDebugViewEntry> list;
    LightmapSettings* settings = GetLightmapSettingsPtr();
    if (settings == nullptr)
        return list;
    const EnlightenSceneMapping& mapping = settings->GetEnlightenSceneMapping();
    for (const EnlightenRendererInformation& info : mapping.m_Renderers)
    {
        GIDebugViewEntry entry;
        entry.renderer = info.renderer != 0 ? Object::IDToPointer(info.renderer) : nullptr;
        if (info.systemId >= 0 && size_t(info.systemId) < mapping.m_Systems.size())
            entry.systemHash = mapping.m_Systems[size_t(info.systemId)].inputSystemHash;
        list.push_back(entry);
    }
    return list;
}

void StepGIDebugView(GIDebugViewState& state, int step)
{
    const std::vector<GIDebugViewEntry> list = BuildGIDebugViewList();
    const int n = int(list.size());
    if (n == 0)
        return;
    int index = state.index + step % n;
    if (index >= n)
        index -= n;
    if (index < 0)
        index += n;
    index = index < 0 ? 0 : (index >= n ? n - 1 : index);
    state.index = index;
    const GIDebugViewEntry& entry = list[size_t(index)];
    if (entry.renderer != nullptr)
    {
        state.target = entry.renderer->GetInstanceID();
        state.system = ToGeoGuid(entry.systemHash);
    }
}

Texture2D* RefreshGIDebugViewTexture(GIDebugViewState& state)
{
    Object* target = state.target != 0 ? Object::IDToPointer(state.target) : nullptr;
    if (target == nullptr)
        return nullptr;
    const Hash128 system = ToHash128(state.system);
    const Hash128 hash = GetGIDebugTextureHash(system, state.textureType);
    if (Hash128ToString(hash) != Hash128ToString(state.textureHash))
    {
        state.textureHash.Reset();
        DropTexture(state);
        state.texture = GetGIDebugTexture(system, state.textureType);
        state.textureID = state.texture ? state.texture->GetInstanceID() : 0;
        state.textureHash = hash;
    }
    return state.texture;
}

void DrawGIDebugView(GIDebugViewState& state)
{
    if (!IsPlaying() || GetEnlightenRuntimeManager() == nullptr)
        return;
    if (state.cycling && !state.paused)
    {
        const double now = GetTimeSinceStartup();
        if (now > state.nextStepTime)
        {
            state.nextStepTime = now + state.interval;
            StepGIDebugView(state, 1);
        }
    }
    Object* target = state.target != 0 ? Object::IDToPointer(state.target) : nullptr;
    if (target == nullptr)
        return;
    Texture2D* texture = RefreshGIDebugViewTexture(state);
    const int filter = texture ? texture->GetFilterMode() : 0;
    if (texture)
        texture->SetFilterMode(state.filterMode);
    if (target->IsDerivedFrom(ClassID(MeshRenderer)))
        DrawBoundsBox(static_cast<MeshRenderer*>(target)->GetWorldAABB());
    DrawGITextureOverlay(texture, state.textureType, target, 1.0f);
    if (texture)
        texture->SetFilterMode(filter);
}
