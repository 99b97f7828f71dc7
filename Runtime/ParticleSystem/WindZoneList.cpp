#include "Runtime/ParticleSystem/WindZoneList.h"
#include <algorithm>

namespace
{
std::vector<const WindZoneSource*>& List()
{
    static std::vector<const WindZoneSource*> zones;
    return zones;
}

} // namespace

void AddActiveWindZone(const WindZoneSource* zone)
{
    std::vector<const WindZoneSource*>& zones = List();
    if (zone != nullptr && std::find(zones.begin(), zones.end(), zone) == zones.end())
        zones.push_back(zone);
}

void RemoveActiveWindZone(const WindZoneSource* zone)
{
    std::vector<const WindZoneSource*>& zones = List();
    zones.erase(std::remove(zones.begin(), zones.end(), zone), zones.end());
}

const std::vector<const WindZoneSource*>& GetActiveWindZones()
{
    return List();
}
