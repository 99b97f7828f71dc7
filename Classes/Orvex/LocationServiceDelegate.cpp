#include "Classes/Orvex/LocationServiceDelegate.h"
#include "Classes/Orvex/SensorOrientation.h"
#include "Runtime/Player/ScreenHost.h"

void LocationServiceDelegate::DidUpdateLocations(const std::vector<PlatformLocation>& locations)
{
    m_LocationStatus = kLocationStatusUpdated;
    m_Location = LocationRecord();
    if (locations.empty())
        return;
    const PlatformLocation& last = locations.back();
    m_Location.timestamp = last.timestamp;
    m_Location.latitude = float(last.latitude);
    m_Location.longitude = float(last.longitude);
    m_Location.altitude = float(last.altitude);
    m_Location.horizontalAccuracy = float(last.horizontalAccuracy);
    m_Location.verticalAccuracy = float(last.verticalAccuracy);
}

void LocationServiceDelegate::DidUpdateHeading(const PlatformHeading& heading)
{
    m_HeadingStatus = kLocationStatusUpdated;
    const int orientation = GetScreenHost().GetContentOrientation();
    const Vector3f raw = CompensateVector(Vector3f(float(heading.x), float(heading.y), float(heading.z)), orientation);
    m_Heading.rawX = raw.x;
    m_Heading.rawY = raw.y;
    m_Heading.rawZ = raw.z;
    m_Heading.magneticHeading = CompensateHeading(float(heading.magneticHeading), orientation);
    m_Heading.trueHeading = CompensateHeading(float(heading.trueHeading), orientation);
    m_Heading.timestamp = heading.timestamp;
}

void LocationServiceDelegate::DidFailWithError()
{
    m_LocationStatus = kLocationStatusFailed;
    m_HeadingStatus = kLocationStatusFailed;
}
