#include "Runtime/GI/Enlighten/GISceneManagerClient.h"
#include <cstring>
#include "Runtime/GI/Enlighten/GIHashes.h"

namespace
{
int CompareKeys(const LightStateRecord& a, const LightStateRecord& b)
{
    const Geo::GeoGuid& ka = reinterpret_cast<const Geo::GeoGuid&>(a);
    const Geo::GeoGuid& kb = reinterpret_cast<const Geo::GeoGuid&>(b);
    return ka < kb ? -1 : kb < ka ? 1 : 0;
}
} // namespace

void GISceneManagerClient::LightsChanged(const LightChanges& changes)
{
    LightState next;
    for (const LightStateRecord& record : m_LightState)
    {
        bool removed = false;
        for (const LightStateRecord& gone : changes.removed)
            removed = removed || CompareKeys(record, gone) == 0;
        if (!removed)
            next.Append(record);
    }
    for (const LightStateRecord& record : changes.added)
        next.Append(record);
    next.MarkChanged();
    m_LightState.Clear();
    if (next.size() != 0)
        m_LightState.AppendRange(next.begin(), next.end());
    m_LightState.MarkChanged();
}

void GISceneManagerClient::Reset()
{
    m_LightState.Clear();
    m_EnvironmentHash = Hash128();
}

Hash128 GISceneManagerClient::GetEnvironmentHash()
{
    return GetAmbientHash();
}

void DiffLightStates(LightState& current, LightState& next, LightChanges& changes)
{
    if (current.SameKeys(next))
        return;
    const LightStateRecord* a = current.begin();
    const LightStateRecord* aEnd = current.end();
    const LightStateRecord* b = next.begin();
    const LightStateRecord* bEnd = next.end();
    while (a != aEnd || b != bEnd)
    {
        const int order = a == aEnd ? 1 : b == bEnd ? -1 : CompareKeys(*a, *b);
        if (order < 0)
            changes.removed.push_back(*a++);
        else if (order > 0)
            changes.added.push_back(*b++);
        else
        {
            ++a;
            ++b;
        }
    }
}
