#include "Runtime/Geometry/SpriteMeshGenerator.h"
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include "Platform/Tessellator/Tessellator.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"

namespace
{
inline float RoundToPixel(float v)
{
    return std::floor(v + 0.5f);
}

// City-block distance of every pixel to the nearest set pixel, two sweeps.
void DistanceTransform(const dynamic_array<uint8_t>& set, int w, int h, dynamic_array<uint32_t>& distance)
{
    const uint32_t far = uint32_t(w) + uint32_t(h);
    distance.resize(size_t(w) * size_t(h));
    for (size_t i = 0; i < distance.size(); ++i)
        distance[i] = set[i] ? 0u : far;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            uint32_t& d = distance[size_t(y) * w + x];
            if (set[size_t(y) * w + x])
                continue;
            if (y > 0)
                d = std::min(d, distance[size_t(y - 1) * w + x] + 1);
            if (x > 0)
                d = std::min(d, distance[size_t(y) * w + x - 1] + 1);
        }
    }
    for (int y = h - 1; y >= 0; --y)
    {
        for (int x = w - 1; x >= 0; --x)
        {
            uint32_t& d = distance[size_t(y) * w + x];
            if (y + 1 < h)
                d = std::min(d, distance[size_t(y + 1) * w + x] + 1);
            if (x + 1 < w)
                d = std::min(d, distance[size_t(y) * w + x + 1] + 1);
        }
    }
}

void DilateMask(dynamic_array<uint8_t>& set, int w, int h, unsigned extrude)
{
    // With no opaque pixel the distances mean nothing: nothing grows out of nothing.
    bool any = false;
    for (uint8_t s : set)
        any |= s != 0;
    if (!any)
        return;
    dynamic_array<uint32_t> distance(kMemGeometry);
    DistanceTransform(set, w, h, distance);
    for (size_t i = 0; i < set.size(); ++i)
    {
        if (distance[i] <= extrude)
            set[i] = 1;
    }
}

inline bool SamePoint(const OutlineVertex& a, const OutlineVertex& b)
{
    return a.x == b.x && a.y == b.y;
}
} // namespace

bool BuildVertexMask(const uint8_t* pixels, int width, int height, unsigned tolerance, unsigned extrude,
                     VertexMask& mask)
{
    if (pixels == nullptr || width <= 0 || height <= 0 || !mask.Reset(width + 1, height + 1))
    {
        mask.Reset(0, 0);
        return false;
    }
    dynamic_array<uint8_t> set(kMemGeometry);
    if (!set.resize(size_t(width) * size_t(height), 0))
    {
        mask.Reset(0, 0);
        return false;
    }
    for (size_t i = 0; i < set.size(); ++i)
        set[i] = pixels[i * 4 + 3] > tolerance ? 1 : 0;
    if (extrude != 0)
        DilateMask(set, width, height, extrude);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            if (!set[size_t(y) * width + x])
                continue;
            mask.Set(x, y);
            mask.Set(x + 1, y);
            mask.Set(x, y + 1);
            mask.Set(x + 1, y + 1);
        }
    }
    return true;
}

SpriteMeshGenerator::SpriteMeshGenerator() : m_Paths(kMemGeometry) {}

void SpriteMeshGenerator::Generate(const uint8_t* pixels, int width, int height, float s, unsigned alphaTolerance,
                                   bool detectHoles, unsigned extrude, float offset, int mode)
{
    m_Paths.clear();
    if (!BuildVertexMask(pixels, width, height, alphaTolerance, extrude, m_SourceMask) ||
        !m_WorkingMask.CopyFrom(m_SourceMask))
        return;

    float sum = 0.0f;
    OutlineVertices contour(kMemGeometry);
    int sign = 0;
    float area = 0.0f;
    while (FindNextContour(contour, sign, area))
    {
        if (sign == OutlinePath::kHole)
        {
            if (!detectHoles)
                continue;
            if (s < 0.0f && area < float(width) * float(height) * 0.25f)
                continue;
        }
        OutlinePath* path = m_Paths.emplace_back();
        if (path == nullptr)
            break;
        path->Construct(contour, width, height, sign, area, offset);
        sum += sign == OutlinePath::kOuter ? area : -area;
    }

    if (s < 0.0f)
        s = AutomaticSimplification(sum);
    for (OutlinePath& path : m_Paths)
    {
        path.Simplify(s, mode);
        for (OutlineVertex& v : path.GetVertices())
        {
            v.x = RoundToPixel(v.x);
            v.y = RoundToPixel(v.y);
        }
    }
}

bool SpriteMeshGenerator::FindNextContour(OutlineVertices& contour, int& sign, float& area)
{
    // Each contour walks at most every (corner, arrival direction) state once.
    const uint64_t maxSteps = uint64_t(m_WorkingMask.GetWidth()) * uint64_t(m_WorkingMask.GetHeight()) * 8u + 8u;
    for (;;)
    {
        contour.clear();
        int x, y;
        if (!m_WorkingMask.FindFirstSet(x, y))
            return false;
        sign = m_SourceMask.Get(x, y) ? OutlinePath::kOuter : OutlinePath::kHole;
        float sum = 0.0f;
        OutlineVertex start;
        start.x = float(x);
        start.y = float(y);
        OutlineVertex previous;
        previous.x = float(x - 1);
        previous.y = float(y);
        OutlineVertex current = start;
        for (uint64_t step = 0; step < maxSteps; ++step)
        {
            contour.push_back(current);
            OutlineVertex next;
            if (!NextContourVertex(previous, current, next))
                break;
            sum += 0.5f * (current.x * next.y - current.y * next.x);
            if (SamePoint(next, start))
                break;
            previous = current;
            current = next;
        }
        ToggleContourInterior(contour);
        if (std::fabs(sum) < 4.0f)
            continue;
        if ((sign == OutlinePath::kOuter && sum < 0.0f) || (sign == OutlinePath::kHole && sum > 0.0f))
        {
            for (size_t i = 0, j = contour.size() - 1; i < j; ++i, --j)
                std::swap(contour[i], contour[j]);
        }
        area = std::fabs(sum);
        return true;
    }
}

bool SpriteMeshGenerator::NextContourVertex(const OutlineVertex& previous, const OutlineVertex& current,
                                            OutlineVertex& next) const
{
    const int start = ContourDirectionCode(previous, current);
    if (start < 0)
        return false;
    for (int i = 0; i < 8; ++i)
    {
        const int* step = kContourDirections[(start + i) % 8];
        const int x = int(current.x) + step[0];
        const int y = int(current.y) + step[1];
        if (m_WorkingMask.Get(x, y))
        {
            next = OutlineVertex();
            next.x = float(x);
            next.y = float(y);
            return true;
        }
    }
    return false;
}

void SpriteMeshGenerator::ToggleContourInterior(const OutlineVertices& p)
{
    const int n = int(p.size());
    if (n < 1)
        return;
    const int x0 = int(p[0].x);
    float previousRowY = p[n - 1].y;
    int k = 0;
    auto toggleSpan = [this, x0](int runX, int runY) {
        for (int x = std::min(x0, runX); x < std::max(x0, runX); ++x)
            m_WorkingMask.Toggle(x, runY);
    };
    while (k < n)
    {
        float runX = p[k].x;
        const float runY = p[k].y;
        ++k;
        while (k < n && p[k].y == runY)
        {
            if (p[k].x > p[k - 1].x && previousRowY < runY)
                runX = p[k].x;
            else if (p[k].x < p[k - 1].x && previousRowY > runY)
                runX = p[k].x;
            ++k;
        }
        toggleSpan(int(runX), int(runY));
        // The contour turned back to the row it came from: the span is not inside.
        if (k < n && previousRowY != runY && p[k].y == previousRowY)
            toggleSpan(int(runX), int(runY));
        previousRowY = runY;
    }
    for (const OutlineVertex& v : p)
        m_WorkingMask.Clear(int(v.x), int(v.y));
}

float SpriteMeshGenerator::AutomaticSimplification(float sum) const
{
    float count = 0.0f;
    for (const OutlinePath& path : m_Paths)
        count += path.GetSign() == OutlinePath::kHole ? 2.0f : float(path.GetVertices().size()) - 2.0f;
    const float e = 0.00040690103f * sum / count;
    const float s = 1.0f - e;
    // Also catches NaN, from no countable vertex at all.
    if (!(s >= 0.0f))
        return 0.0f;
    return std::min(s, 1.0f);
}

bool SpriteMeshGenerator::GetPath(int index, OutlinePath& out) const
{
    if (index < 0 || index >= int(m_Paths.size()))
        return false;
    out = m_Paths[index];
    CleanPath(out.GetVertices());
    return true;
}

void SpriteMeshGenerator::GenerateMesh(dynamic_array<Vector2f>& vertices, dynamic_array<int32_t>& indices) const
{
    vertices.clear();
    indices.clear();
    if (m_Paths.empty())
        return;
    TESStesselator* tess = tessNewTess(nullptr);
    if (tess == nullptr)
        return;
    for (const OutlinePath& path : m_Paths)
    {
        OutlineVertices cleaned = path.GetVertices();
        CleanPath(cleaned);
        if (!cleaned.empty())
            tessAddContour(tess, 2, &cleaned[0].x, sizeof(OutlineVertex), int(cleaned.size()));
    }
    if (tessTesselate(tess, TESS_WINDING_NONZERO, TESS_POLYGONS, 3, 2, nullptr))
    {
        const TESSreal* points = tessGetVertices(tess);
        const TESSindex* elements = tessGetElements(tess);
        const int pointCount = tessGetVertexCount(tess);
        const int elementCount = tessGetElementCount(tess);
        for (int e = 0; e < elementCount; ++e)
        {
            for (int c = 0; c < 3; ++c)
            {
                const TESSindex index = elements[e * 3 + c];
                if (index == TESS_UNDEF || index < 0 || index >= pointCount)
                    continue;
                const Vector2f corner(points[index * 2], points[index * 2 + 1]);
                int found = -1;
                for (int v = 0; v < int(vertices.size()); ++v)
                {
                    if (std::fabs(vertices[v].x - corner.x) <= 1e-5f && std::fabs(vertices[v].y - corner.y) <= 1e-5f)
                    {
                        found = v;
                        break;
                    }
                }
                if (found < 0)
                {
                    found = int(vertices.size());
                    vertices.push_back(corner);
                }
                indices.push_back(found);
            }
        }
        for (Vector2f& v : vertices)
        {
            v.x = RoundToPixel(v.x);
            v.y = RoundToPixel(v.y);
        }
    }
    tessDeleteTess(tess);
}

bool SpriteMeshGenerator::GetBoundingRect(Rectf& out) const
{
    if (m_Paths.empty())
        return false;
    float minX = m_Paths[0].GetBounds()[0], minY = m_Paths[0].GetBounds()[1];
    float maxX = m_Paths[0].GetBounds()[2], maxY = m_Paths[0].GetBounds()[3];
    for (const OutlinePath& path : m_Paths)
    {
        const float* b = path.GetBounds();
        minX = std::min(minX, b[0]);
        minY = std::min(minY, b[1]);
        maxX = std::max(maxX, b[2]);
        maxY = std::max(maxY, b[3]);
    }
    out = Rectf(minX, minY, maxX - minX, maxY - minY);
    return true;
}
