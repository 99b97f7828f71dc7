#pragma once
// The list of every light enabled on an active game object, which cameras cull. The render
// settings' class creates it at start-up and frees it at shutdown. It is an intrusive
// circular list through each light's list links: adding a listed light moves it to the end,
// so a walk visits lights in the order they were last added.
#include <cstddef>
#include "Runtime/Core/Containers/ListElement.h"

class Light;

class LightManager
{
public:
    LightManager();
    // Lights still listed are unlinked.
    ~LightManager();
    LightManager(const LightManager&) = delete;
    LightManager& operator=(const LightManager&) = delete;

    // Links the light at the end (first unlinking it); removing an unlinked light does nothing.
    void AddLight(Light* light);
    void RemoveLight(Light* light);

    class iterator
    {
    public:
        explicit iterator(ListElement* node) : m_Node(node) {}
        Light* operator*() const;
        iterator& operator++()
        {
            m_Node = m_Node->GetNext();
            return *this;
        }
        bool operator!=(const iterator& other) const { return m_Node != other.m_Node; }
        bool operator==(const iterator& other) const { return m_Node == other.m_Node; }

    private:
        ListElement* m_Node;
    };
    iterator begin() const { return iterator(m_Sentinel.GetNext()); }
    iterator end() const { return iterator(const_cast<ListElement*>(&m_Sentinel)); }
    bool IsEmpty() const { return m_Sentinel.GetNext() == &m_Sentinel; }
    size_t GetLightCount() const;

private:
    ListElement m_Sentinel;
};

void InitializeLightManager();
void CleanupLightManager();
LightManager& GetLightManager();
// Null outside InitializeLightManager and CleanupLightManager.
LightManager* GetLightManagerPtr();

// The main-light choice among lights: the brightest by luminance, ×16 when it casts shadows;
// never a not-important light; ties keep the earlier. -1 when none qualifies.
int FindMainLight(Light* const* lights, int count);
// The sun the render settings take when none is set: mode 1 only lights that would render
// on every layer, else every directional light. Null when none.
Light* FindBrightestDirectionalLight(int mode);
// Whether a camera with that culling mask lights with it: not area, not fully baked, on a
// shared layer, intensity at least 0.001 and valid to render.
bool ShouldRenderLight(const Light& light, unsigned cullingMask);
