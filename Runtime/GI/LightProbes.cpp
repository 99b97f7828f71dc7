#include "Runtime/GI/LightProbes.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include "Runtime/Core/Math/SphericalHarmonicsPolynomialTransform.h"
#include "Runtime/Core/Modules/ModuleInterfaces.h"

namespace
{
constexpr int kRealtimeFloatsPerProbe = 12;

double CubeRoot(double x)
{
    return x < 0.0 ? -std::pow(-x, 1.0 / 3.0) : std::pow(x, 1.0 / 3.0);
}

// The largest real root of t³ + a t² + b t + c.
double SolveCubic(double a, double b, double c)
{
    const double h = a / 3.0;
    const double q = b / 3.0 - h * h;
    const double r = h * h * h - h * b / 2.0 + c / 2.0;
    const double disc = q * q * q + r * r;
    if (disc >= 0.0)
    {
        const double s = std::sqrt(disc);
        const double u = CubeRoot(s - r);
        if (u == 0.0)
            return -h;
        return u - q / u - h;
    }
    const double theta = std::acos(std::clamp(-r / std::sqrt(-q * q * q), -1.0, 1.0));
    return 2.0 * std::sqrt(-q) * std::cos(theta / 3.0) - h;
}

double SolveQuadratic(double a, double b, double c)
{
    if (std::fabs(a) < 1e-5)
        return std::fabs(b) > 1e-5 ? -c / b : 0.0;
    const double d = b * b - 4.0 * a * c;
    if (d < 0.0)
        return 0.0;
    return (std::sqrt(d) - b) / (2.0 * a);
}

bool HashLess(const Hash128& a, const Hash128& b)
{
    if (a.hashData.u64[0] != b.hashData.u64[0])
        return a.hashData.u64[0] < b.hashData.u64[0];
    return a.hashData.u64[1] < b.hashData.u64[1];
}

bool HashEqual(const Hash128& a, const Hash128& b)
{
    return a.hashData.u64[0] == b.hashData.u64[0] && a.hashData.u64[1] == b.hashData.u64[1];
}
} // namespace

LightProbes::LightProbes(MemoryLabel label)
    : positions(label), hullRays(label), probeSets(label), cells(label), bakedCoefficients(label)
{
}

bool LightProbes::SetRealtimeProbeData(const float* data, int probeCount)
{
    if (data == nullptr)
    {
        m_Realtime = nullptr;
        return false;
    }
    if (probeCount != GetProbeCount())
        return false;
    m_Realtime = data;
    return true;
}

void LightProbes::CellWeights(const LightProbeCell& cell, const Vector3f& q, float weights[4], float* outerValue) const
{
    const int probeCount = GetProbeCount();
    auto position = [&](int index) {
        return index >= 0 && index < probeCount ? positions[size_t(index)] : Vector3f(0.0f, 0.0f, 0.0f);
    };
    const float* f = cell.matrix;
    if (cell.indices[3] >= 0)
    {
        const Vector3f d = q - position(cell.indices[3]);
        weights[0] = f[0] * d.x + f[3] * d.y + f[6] * d.z;
        weights[1] = f[1] * d.x + f[4] * d.y + f[7] * d.z;
        weights[2] = f[2] * d.x + f[5] * d.y + f[8] * d.z;
        weights[3] = 1.0f - weights[0] - weights[1] - weights[2];
        return;
    }
    const Vector3f p0 = position(cell.indices[0]);
    const Vector3f p1 = position(cell.indices[1]);
    const Vector3f p2 = position(cell.indices[2]);
    const float side = Dot(q - p0, Cross(p2 - p0, p1 - p0));
    if (side < 0.0f)
    {
        weights[0] = weights[1] = weights[2] = 0.0f;
        weights[3] = -1.0f;
        if (outerValue != nullptr)
            *outerValue = side;
        return;
    }
    const double a = double(f[0]) * q.x + double(f[3]) * q.y + double(f[6]) * q.z + f[9];
    const double b = double(f[1]) * q.x + double(f[4]) * q.y + double(f[7]) * q.z + f[10];
    const double c = double(f[2]) * q.x + double(f[5]) * q.y + double(f[8]) * q.z + f[11];
    const float t = float(cell.indices[3] == -1 ? SolveCubic(a, b, c) : SolveQuadratic(a, b, c));
    auto ray = [&](int index) {
        return index >= 0 && size_t(index) < hullRays.size() ? hullRays[size_t(index)] : Vector3f(0.0f, 0.0f, 0.0f);
    };
    const Vector3f v0 = p0 + ray(cell.indices[0]) * t;
    const Vector3f v1 = p1 + ray(cell.indices[1]) * t;
    const Vector3f v2 = p2 + ray(cell.indices[2]) * t;
    const Vector3f n = Cross(v1 - v0, v2 - v0);
    const float ax = std::fabs(n.x), ay = std::fabs(n.y), az = std::fabs(n.z);
    // Drop the axis of the largest normal component; ties keep x before y before z.
    int u = 1, v = 2;
    if (ax >= ay && ax >= az)
        u = 1, v = 2;
    else if (ay >= az)
        u = 0, v = 2;
    else
        u = 0, v = 1;
    auto at = [](const Vector3f& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; };
    const float x0 = at(v0, u), y0 = at(v0, v), x1 = at(v1, u), y1 = at(v1, v), x2 = at(v2, u), y2 = at(v2, v);
    const float px = at(q, u), py = at(q, v);
    const float det = (y1 - y2) * (x0 - x2) + (x2 - x1) * (y0 - y2);
    if (std::fabs(det) > 0.0f)
    {
        weights[0] = ((y1 - y2) * (px - x2) + (x2 - x1) * (py - y2)) / det;
        weights[1] = ((y2 - y0) * (px - x2) + (x0 - x2) * (py - y2)) / det;
    }
    else
        weights[0] = weights[1] = 1.0f / 3.0f;
    weights[2] = 1.0f - weights[0] - weights[1];
    weights[3] = 0.0f;
    if (outerValue != nullptr)
        *outerValue = t;
}

bool LightProbes::FindCell(const Vector3f& position, int& cell, float weights[4], float* outerValue) const
{
    const int cellCount = int(cells.size());
    if (cell < 0 || cell >= cellCount)
        cell = 0;
    int previous = -1, beforePrevious = -1;
    for (int steps = 0;;)
    {
        const LightProbeCell& current = cells[size_t(cell)];
        CellWeights(current, position, weights, outerValue);
        if (weights[0] >= 0.0f && weights[1] >= 0.0f && weights[2] >= 0.0f && weights[3] >= 0.0f)
            return true;
        if (cell == beforePrevious)
            return false;
        int face;
        if (weights[0] < weights[1] && weights[0] < weights[2] && weights[0] < weights[3])
            face = 0;
        else if (weights[1] < weights[2] && weights[1] < weights[3])
            face = 1;
        else if (weights[2] < weights[3])
            face = 2;
        else
            face = 3;
        const int next = current.neighbours[face];
        ++steps;
        // A face without a neighbour or a neighbour outside the mesh ends the walk here.
        if (steps >= cellCount || next < 0 || next >= cellCount)
            return false;
        beforePrevious = previous;
        previous = cell;
        cell = next;
    }
}

void LightProbes::GetProbeCoefficients(int probe, float realtimeScale, SphericalHarmonicsL2& out) const
{
    out.Clear();
    if (probe < 0)
        return;
    if (size_t(probe) < bakedCoefficients.size())
        out = bakedCoefficients[size_t(probe)];
    if (m_Realtime != nullptr && probe < GetProbeCount())
        out.AddPackedL1Scaled(m_Realtime + size_t(probe) * kRealtimeFloatsPerProbe, realtimeScale);
}

void LightProbes::GetProbeSH(int probe, float realtimeScale, SphericalHarmonicsL2& out) const
{
    GetProbeCoefficients(probe, realtimeScale, out);
    if (GetActiveColorSpace() == 0)
        ApplySHPolynomialTransform(out);
}

void LightProbes::GetInterpolatedProbe(const Vector3f& position, float realtimeScale, int& cell, float weights[4],
                                       float* outerValue, SphericalHarmonicsL2& out) const
{
    out.Clear();
    if (cells.empty() || positions.empty())
    {
        cell = -1;
        weights[0] = weights[1] = weights[2] = weights[3] = 0.0f;
        return;
    }
    const bool contained = FindCell(position, cell, weights, outerValue);
    const LightProbeCell& found = cells[size_t(cell)];
    const int vertexCount = found.indices[3] < 0 ? 3 : 4;
    if (!contained)
    {
        // A walk that stopped outside every cell blends the last cell's probes without
        // negative weights.
        float sum = 0.0f;
        for (int v = 0; v < vertexCount; ++v)
        {
            weights[v] = std::max(weights[v], 0.0f);
            sum += weights[v];
        }
        for (int v = 0; v < vertexCount; ++v)
            weights[v] = sum > 0.0f ? weights[v] / sum : 1.0f / float(vertexCount);
        if (vertexCount == 3)
            weights[3] = 0.0f;
    }
    for (int v = 0; v < vertexCount; ++v)
    {
        SphericalHarmonicsL2 probe;
        GetProbeCoefficients(found.indices[v], realtimeScale, probe);
        out.AddScaled(probe, weights[v]);
    }
    if (GetActiveColorSpace() == 0)
        ApplySHPolynomialTransform(out);
}

void ProbeSetTable::Rebuild(const LightProbeSetRecord* records, int count)
{
    m_Entries.clear();
    m_Entries.reserve(size_t(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        m_Entries.push_back(Entry{records[i].hash, records[i]});
    std::sort(m_Entries.begin(), m_Entries.end(), [](const Entry& a, const Entry& b) { return HashLess(a.key, b.key); });
}

const LightProbeSetRecord* ProbeSetTable::Find(const Hash128& hash) const
{
    const Entry* end = m_Entries.data() + m_Entries.size();
    const Entry* found = std::lower_bound(m_Entries.data(), end, hash,
                                          [](const Entry& e, const Hash128& h) { return HashLess(e.key, h); });
    return found != end && HashEqual(found->key, hash) ? &found->value : nullptr;
}

int ProbeSetTable::GetProbeOffset(const Hash128& hash) const
{
    const LightProbeSetRecord* record = Find(hash);
    return record != nullptr ? record->firstProbe : -1;
}
