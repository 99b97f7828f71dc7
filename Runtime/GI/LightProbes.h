#pragma once
// Baked light probes: harmonics measured at points joined into a tetrahedral mesh, with outer
// cells that extrapolate beyond the hull along each hull probe's ray. The harmonics at a
// position come from walking the mesh from the renderer's last cell to the one that contains
// it and weighting that cell's probes; the GI runtime may add a real-time part per probe.
// Probe sets arrive baked: nothing here builds cells.
#include <cstdint>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Utilities/Hash128.h"

struct LightProbeCell
{
    // An outer cell has a negative fourth index and uses the first three (a hull face): -1 the
    // general cubic extrapolation, any other negative value the quadratic one.
    int32_t indices[4] = {0, 0, 0, 0};
    // The cell across the face opposite each vertex.
    int32_t neighbours[4] = {-1, -1, -1, -1};
    // Inner: the column-major 3x3 matrix from (position - vertex 3) to the first three
    // weights. Outer: the extrapolation coefficients (3x3 plus a constant column).
    float matrix[12] = {};
};

struct LightProbeSetRecord
{
    Hash128 hash;
    int32_t firstProbe = 0;
    int32_t probeCount = 0;
};

class LightProbes
{
public:
    explicit LightProbes(MemoryLabel label);

    dynamic_array<Vector3f> positions;
    dynamic_array<Vector3f> hullRays;
    dynamic_array<LightProbeSetRecord> probeSets;
    dynamic_array<LightProbeCell> cells;
    // May hold fewer entries than there are probes; the missing ones count as zero.
    dynamic_array<SphericalHarmonicsL2> bakedCoefficients;

    int GetProbeCount() const { return int(positions.size()); }
    // Attaches the GI runtime's 48 bytes per probe (first-order harmonics, four floats per
    // channel) when it covers every probe, or detaches with null; false when not attached.
    bool SetRealtimeProbeData(const float* data, int probeCount);

    // The cell containing position, starting the walk at cell (a stale index starts at 0);
    // the last cell examined is left in cell. Weights of an outer cell have a fourth weight
    // of 0; outerValue is written for outer cells only. False when the walk stopped without a
    // containing cell.
    bool FindCell(const Vector3f& position, int& cell, float weights[4], float* outerValue) const;
    void GetProbeCoefficients(int probe, float realtimeScale, SphericalHarmonicsL2& out) const;
    void GetProbeSH(int probe, float realtimeScale, SphericalHarmonicsL2& out) const;
    // Clears out; with cells and probes, the weighted blend of the containing cell's probes.
    // With none the cell becomes -1 and the weights zero.
    void GetInterpolatedProbe(const Vector3f& position, float realtimeScale, int& cell, float weights[4],
                              float* outerValue, SphericalHarmonicsL2& out) const;

private:
    void CellWeights(const LightProbeCell& cell, const Vector3f& position, float weights[4], float* outerValue) const;
    const float* m_Realtime = nullptr;
};

// The GI runtime's probe sets sorted by hash for binary search.
class ProbeSetTable
{
public:
    explicit ProbeSetTable(MemoryLabel label) : m_Entries(label) {}
    void Rebuild(const LightProbeSetRecord* records, int count);
    // The record of that hash, or null.
    const LightProbeSetRecord* Find(const Hash128& hash) const;
    // The set's first probe, or -1 when no set has the hash.
    int GetProbeOffset(const Hash128& hash) const;
    size_t GetCount() const { return m_Entries.size(); }

private:
    struct Entry
    {
        Hash128 key;
        LightProbeSetRecord value;
    };
    dynamic_array<Entry> m_Entries;
};
