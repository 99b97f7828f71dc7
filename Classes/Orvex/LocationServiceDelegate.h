#pragma once
// The receiver of the platform's location and compass updates: it keeps the last location
// and heading and a status for each (0 none yet, 2 updated, 3 failed). Headings and the raw
// magnetic vector are turned to the content orientation. Main thread only.
#include <vector>

struct LocationRecord
{
    // Seconds since 1970.
    double timestamp = 0.0;
    float latitude = 0.0f;
    float longitude = 0.0f;
    float altitude = 0.0f;
    float horizontalAccuracy = 0.0f;
    float verticalAccuracy = 0.0f;
};

struct HeadingRecord
{
    float magneticHeading = 0.0f;
    float trueHeading = 0.0f;
    float rawX = 0.0f;
    float rawY = 0.0f;
    float rawZ = 0.0f;
    double timestamp = 0.0;
};

// A reading as the platform reports it.
struct PlatformLocation
{
    double timestamp;
    double latitude;
    double longitude;
    double altitude;
    double horizontalAccuracy;
    double verticalAccuracy;
};

struct PlatformHeading
{
    double magneticHeading;
    double trueHeading;
    double x, y, z;
    double timestamp;
};

enum LocationStatus
{
    kLocationStatusNone = 0,
    kLocationStatusUpdated = 2,
    kLocationStatusFailed = 3,
};

class LocationServiceDelegate
{
public:
    // Keeps the last of the reported locations (zeros for an empty list).
    void DidUpdateLocations(const std::vector<PlatformLocation>& locations);
    void DidUpdateHeading(const PlatformHeading& heading);
    void DidFailWithError();
    bool ShouldDisplayHeadingCalibration() const { return false; }

    int GetLocationStatus() const { return m_LocationStatus; }
    int GetHeadingStatus() const { return m_HeadingStatus; }
    const LocationRecord& GetLocation() const { return m_Location; }
    const HeadingRecord& GetHeading() const { return m_Heading; }

private:
    int m_LocationStatus = kLocationStatusNone;
    int m_HeadingStatus = kLocationStatusNone;
    LocationRecord m_Location;
    HeadingRecord m_Heading;
};
