#pragma once
// The engine's Hash128 and the kit's GeoGuid are the same sixteen bytes.
#include <cstring>
#include "Platform/GIKit/GeoGuid.h"
#include "Runtime/Core/Utilities/Hash128.h"

inline Geo::GeoGuid ToGeoGuid(const Hash128& hash)
{
    Geo::GeoGuid guid;
    std::memcpy(&guid, hash.hashData.u8, sizeof(guid));
    return guid;
}

inline Hash128 ToHash128(const Geo::GeoGuid& guid)
{
    Hash128 hash;
    std::memcpy(hash.hashData.u8, &guid, sizeof(guid));
    return hash;
}
