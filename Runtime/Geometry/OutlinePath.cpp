#include "Runtime/Geometry/OutlinePath.h"
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>

const int kContourDirections[8][2] = {{-1, 0}, {-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}};

namespace
{
inline int Wrap(int i, int n)
{
    const int m = i % n;
    return m < 0 ? m + n : m;
}

inline int Sign(float v)
{
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

inline float Cross(float ax, float ay, float bx, float by)
{
    return ax * by - ay * bx;
}

inline OutlineVertex& At(OutlineVertices& v, int i)
{
    return v[Wrap(i, int(v.size()))];
}

// Floats in lexicographic integer order, so that neighbours differ by one.
inline int64_t OrderedBits(float f)
{
    int32_t bits;
    std::memcpy(&bits, &f, sizeof(bits));
    return bits < 0 ? int64_t(INT32_MIN) - bits : int64_t(bits);
}

inline bool WithinUlps(float a, float b, int64_t ulps)
{
    return std::llabs(OrderedBits(a) - OrderedBits(b)) <= ulps;
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    const float abx = bx - ax, aby = by - ay;
    const float apx = px - ax, apy = py - ay;
    const float l = apx * abx + apy * aby;
    const float len2 = abx * abx + aby * aby;
    if (l <= 0.0f)
        return std::sqrt(apx * apx + apy * apy);
    if (len2 <= l)
        return std::sqrt((px - bx) * (px - bx) + (py - by) * (py - by));
    const float qx = ax + abx * l / len2, qy = ay + aby * l / len2;
    return std::sqrt((px - qx) * (px - qx) + (py - qy) * (py - qy));
}

// The vertex of [a, b) farthest from the segment a-b, ties to the later; -1 when a = b.
int FarthestFromSegment(const OutlineVertices& v, int a, int b)
{
    if (a == b)
        return -1;
    const int n = int(v.size());
    const OutlineVertex& A = v[a];
    const OutlineVertex& B = v[b];
    int best = -1;
    float bestDistance = -1.0f;
    for (int i = a; i != b; i = Wrap(i + 1, n))
    {
        const float d = DistanceToSegment(v[i].x, v[i].y, A.x, A.y, B.x, B.y);
        if (d >= bestDistance)
        {
            bestDistance = d;
            best = i;
        }
    }
    return best;
}

bool ComputeReflexRemovalCost(OutlineVertices& v, int i)
{
    if (v.size() < 3)
        return false;
    const OutlineVertex& p = At(v, i - 1);
    const OutlineVertex& c = At(v, i);
    const OutlineVertex& nx = At(v, i + 1);
    const float cross = Cross(nx.x - p.x, nx.y - p.y, c.x - p.x, c.y - p.y);
    OutlineVertex& self = At(v, i);
    self.offset = 0.0f;
    if (cross >= 0.0f)
    {
        self.removalCost = cross;
        return true;
    }
    self.removalCost = -1.0f;
    return false;
}

bool ComputeConvexRemovalCost(OutlineVertices& v, int i)
{
    if (v.size() < 5)
        return false;
    OutlineVertex& self = At(v, i);
    const OutlineVertex& pr = At(v, i - 1);
    const OutlineVertex& nx = At(v, i + 1);
    const float nPx = pr.normalX, nPy = pr.normalY;
    const float nNx = nx.normalX, nNy = nx.normalY;
    const float dot = nPx * nNx + nPy * nNy;
    if (dot < 0.0f || WithinUlps(dot, 0.0f, 10) || WithinUlps(dot, 1.0f, 10))
    {
        self.removalCost = -1.0f;
        self.offset = 0.0f;
        return true;
    }
    auto fail = [&self]() {
        self.removalCost = -1.0f;
        self.offset = 0.0f;
        return false;
    };
    const float cux = self.x, cuy = self.y;
    const float A = Cross(nNx, nNy, nPx, nPy);
    const float B = Cross(cux, cuy, nPx, nPy) - Cross(cux, cuy, nNx, nNy) + Cross(pr.x, pr.y, nNx, nNy) +
                    Cross(nPx, nPy, nx.x, nx.y);
    const float C = Cross(cux, cuy, nx.x, nx.y) + Cross(nx.x, nx.y, pr.x, pr.y) + Cross(pr.x, pr.y, cux, cuy);
    float t;
    if (std::fabs(A) < 1e-5f)
    {
        if (std::fabs(B) <= 1e-5f)
            return fail();
        t = C / B;
    }
    else
    {
        const float disc = B * B - 4.0f * A * C;
        if (disc < 0.0f)
            return fail();
        const float root = std::sqrt(disc);
        const float r1 = (B + root) / (2.0f * A);
        const float r2 = (B - root) / (2.0f * A);
        t = (r1 > 0.0f && r2 > 0.0f) ? std::min(r1, r2) : std::max(r1, r2);
    }
    if (!(t >= 0.0f))
        return fail();
    const OutlineVertex& next2 = At(v, i + 2);
    const OutlineVertex& prev2 = At(v, i - 2);
    self.removalCost =
        t * (Cross(cux, cuy, nNx - nPx, nNy - nPy) + Cross(nNx, nNy, next2.x, next2.y) - Cross(nPx, nPy, prev2.x, prev2.y));
    self.offset = t;
    return true;
}

int FindCheapestVertex(const OutlineVertices& v)
{
    int best = -1;
    float bestCost = FLT_MAX;
    for (int i = 0; i < int(v.size()); ++i)
    {
        if (v[i].removalCost < 0.0f)
            continue;
        const float cost = v[i].removalCost + v[i].accumulatedCost;
        if (cost < bestCost)
        {
            bestCost = cost;
            best = i;
        }
    }
    return best;
}

void ReduceTracedOutline(OutlineVertices& p, float offset)
{
    const int n = int(p.size());
    if (n < 3)
        return;

    // Corners: where a run of steps turns by more than one direction code or has used three.
    dynamic_array<int32_t> corners;
    corners.push_back(0);
    bool flags[8] = {};
    int flagCount = 0;
    int run = -1;
    for (int w = 0; w < n; ++w)
    {
        const int j = ContourDirectionCode(p[w], At(p, w + 1));
        if (j < 0)
            continue;
        if (!flags[j])
        {
            flags[j] = true;
            ++flagCount;
        }
        if (run < 0)
        {
            run = j;
            continue;
        }
        const bool turns = j != Wrap(run - 1, 8) && j != run && j != Wrap(run + 1, 8);
        if (turns || flagCount >= 3)
        {
            corners.push_back(w);
            std::fill(flags, flags + 8, false);
            flagCount = 0;
            run = -1;
        }
    }

    dynamic_array<int32_t> kept;
    for (size_t k = 0; k < corners.size(); ++k)
        SimplifyChain(p, corners[k], corners[(k + 1) % corners.size()], kept);

    OutlineVertices reduced;
    reduced.reserve(kept.size());
    for (int32_t index : kept)
        reduced.push_back(p[index]);
    p = reduced;

    for (int i = 0; i < int(p.size()); ++i)
        ComputeVertexNormal(p, i);
    for (OutlineVertex& v : p)
    {
        v.x += v.normalX * offset;
        v.y += v.normalY * offset;
    }
}
} // namespace

int ContourDirectionCode(const OutlineVertex& from, const OutlineVertex& to)
{
    const int dx = Sign(from.x - to.x);
    const int dy = Sign(from.y - to.y);
    if (dx == 0 && dy == 0)
        return -1;
    for (int i = 0; i < 8; ++i)
    {
        if (kContourDirections[i][0] == dx && kContourDirections[i][1] == dy)
            return (i + 1) % 8;
    }
    return -1;
}

void SimplifyChain(const OutlineVertices& p, int first, int last, dynamic_array<int32_t>& kept)
{
    const int n = int(p.size());
    for (;;)
    {
        if (last == first || last == Wrap(first + 1, n))
        {
            kept.push_back(last);
            return;
        }
        const OutlineVertex& f = p[first];
        const OutlineVertex& l = p[last];
        int h = first;
        float largest = -1.0f;
        for (int i = first;; i = Wrap(i + 1, n))
        {
            const float value = std::fabs((f.y - l.y) * (p[i].x - f.x) + (l.x - f.x) * (p[i].y - f.y));
            if (value > largest)
            {
                largest = value;
                h = i;
            }
            if (i == last)
                break;
        }
        if (largest <= 0.5f * std::max(std::fabs(l.x - f.x), std::fabs(f.y - l.y)))
        {
            kept.push_back(last);
            return;
        }
        SimplifyChain(p, first, h, kept);
        first = h;
    }
}

void ComputeVertexNormal(OutlineVertices& v, int i)
{
    if (v.size() < 3)
        return;
    const OutlineVertex& prev = At(v, i - 1);
    const OutlineVertex& next = At(v, i + 1);
    OutlineVertex& self = At(v, i);
    float u1x = 0.0f, u1y = 0.0f, u2x = 0.0f, u2y = 0.0f;
    const float e1x = prev.x - self.x, e1y = prev.y - self.y;
    const float l1 = std::sqrt(e1x * e1x + e1y * e1y);
    if (l1 > 1e-5f)
    {
        u1x = -e1y / l1;
        u1y = e1x / l1;
    }
    const float e2x = self.x - next.x, e2y = self.y - next.y;
    const float l2 = std::sqrt(e2x * e2x + e2y * e2y);
    if (l2 > 1e-5f)
    {
        u2x = -e2y / l2;
        u2y = e2x / l2;
    }
    const float sx = u1x + u2x, sy = u1y + u2y;
    const float len = std::sqrt(sx * sx + sy * sy);
    self.normalX = len > 1e-5f ? sx / len : 0.0f;
    self.normalY = len > 1e-5f ? sy / len : 0.0f;
}

void ComputeConvexity(OutlineVertices& v, int i)
{
    if (v.size() < 3)
        return;
    const OutlineVertex& prev = At(v, i - 1);
    const OutlineVertex& next = At(v, i + 1);
    OutlineVertex& self = At(v, i);
    const float c = Cross(next.x - prev.x, next.y - prev.y, self.x - prev.x, self.y - prev.y);
    bool dent = c > 0.0f;
    if (c == 0.0f)
    {
        const float first = prev.y - next.y;
        const float second = next.x - prev.x;
        dent = (first != 0.0f ? first : second) < 0.0f;
    }
    self.convexity = dent ? 1 : -1;
}

void ComputeBounds(const OutlineVertices& v, int width, int height, float bounds[4])
{
    float minX = FLT_MAX, minY = FLT_MAX, maxX = FLT_MIN, maxY = FLT_MIN;
    for (const OutlineVertex& p : v)
    {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    auto limit = [](float value, int size) { return value < 0.0f ? 0.0f : std::min(value, float(size)); };
    bounds[0] = limit(minX, width);
    bounds[1] = limit(minY, height);
    bounds[2] = limit(maxX, width);
    bounds[3] = limit(maxY, height);
}

bool IsPointNearSegment(float px, float py, float ax, float ay, float bx, float by)
{
    return DistanceToSegment(px, py, ax, ay, bx, by) <= 1e-4f;
}

bool SegmentIntersectsPath(const OutlineVertices& v, float ax, float ay, float bx, float by)
{
    const int n = int(v.size());
    for (int k = 1; k <= n; ++k)
    {
        const OutlineVertex& e0 = v[k - 1];
        const OutlineVertex& e1 = v[k % n];
        const bool e0IsA = e0.x == ax && e0.y == ay;
        const bool e1IsB = e1.x == bx && e1.y == by;
        const bool e0IsB = e0.x == bx && e0.y == by;
        const bool e1IsA = e1.x == ax && e1.y == ay;
        if (e0IsA || e1IsB || e0IsB || e1IsA)
            continue;
        const float den = (bx - ax) * (e1.y - e0.y) - (by - ay) * (e1.x - e0.x);
        if (std::fabs(den) < 1e-5f)
            continue;
        const float ua = ((ay - e0.y) * (e1.x - e0.x) - (ax - e0.x) * (e1.y - e0.y)) / den;
        const float ub = ((bx - ax) * (ay - e0.y) - (by - ay) * (ax - e0.x)) / den;
        if (ua >= 0.0f && ua <= 1.0f && ub >= 0.0f && ub <= 1.0f)
            return true;
    }
    return false;
}

void CleanPath(OutlineVertices& v)
{
    auto erase = [&v](int index) { v.erase(v.begin() + index); };
    for (int i = 0; i + 2 < int(v.size());)
    {
        if (IsPointNearSegment(v[i + 1].x, v[i + 1].y, v[i].x, v[i].y, v[i + 2].x, v[i + 2].y))
            erase(i + 1);
        else
            ++i;
    }
    int n = int(v.size());
    if (n >= 3 && IsPointNearSegment(v[0].x, v[0].y, v[n - 1].x, v[n - 1].y, v[1].x, v[1].y))
        erase(0);
    n = int(v.size());
    if (n >= 3 && IsPointNearSegment(v[n - 1].x, v[n - 1].y, v[n - 2].x, v[n - 2].y, v[0].x, v[0].y))
        erase(n - 1);
}

OutlinePath::OutlinePath()
    : m_Vertices(kMemGeometry), m_TracedVertices(kMemGeometry), m_Dirty(kMemGeometry)
{
}

void OutlinePath::Construct(const OutlineVertices& contour, int width, int height, int sign, float area,
                            float offset)
{
    m_Vertices = contour;
    m_Width = width;
    m_Height = height;
    m_Sign = sign;
    m_Area = area;
    ReduceTracedOutline(m_Vertices, offset);
    ComputeBounds(m_Vertices, m_Width, m_Height, m_Bounds);
    m_TracedVertices = m_Vertices;
}

void OutlinePath::Simplify(float s, int mode)
{
    m_Vertices = m_TracedVertices;
    const int n = int(m_Vertices.size());
    const float clamped = s < 0.0f ? 0.0f : std::min(s, 1.0f);
    const int target = int(float(n) * (1.0f - clamped));
    if (n >= 5)
    {
        if (mode == kShapeEnclosing)
            SimplifyShapeEnclosing(target);
        else
            SimplifyFitting(target);
    }
    if (m_Sign == kOuter && mode == kShapeEnclosing)
        ClipToBounds();
}

void OutlinePath::SimplifyShapeEnclosing(int target)
{
    target = std::max(target, 5);
    m_Dirty.clear();
    for (int i = 0; i < int(m_Vertices.size()); ++i)
        m_Dirty.push_back(i);
    for (;;)
    {
        const int k0 = int(m_Vertices.size());
        for (int32_t i : m_Dirty)
        {
            ComputeVertexNormal(m_Vertices, i);
            ComputeConvexity(m_Vertices, i);
        }
        for (int32_t i : m_Dirty)
        {
            if (m_Vertices[i].convexity >= 1)
                ComputeReflexRemovalCost(m_Vertices, i);
            else
                ComputeConvexRemovalCost(m_Vertices, i);
        }
        m_Dirty.clear();
        if (!RemoveCheapestVertex() || k0 <= target)
            break;
    }
}

bool OutlinePath::RemoveCheapestVertex()
{
    OutlineVertices& v = m_Vertices;
    const int n = int(v.size());
    if (n < 5)
        return false;
    for (int attempt = 0; attempt < n; ++attempt)
    {
        const int c = FindCheapestVertex(v);
        if (c < 0)
            return false;
        OutlineVertex& self = v[c];
        OutlineVertex& prev = At(v, c - 1);
        OutlineVertex& next = At(v, c + 1);
        if (self.convexity <= 0)
        {
            const float t = self.offset;
            const float prx = prev.x + t * prev.normalX, pry = prev.y + t * prev.normalY;
            const float nxx = next.x + t * next.normalX, nxy = next.y + t * next.normalY;
            const OutlineVertex& prev2 = At(v, c - 2);
            const OutlineVertex& next2 = At(v, c + 2);
            if (SegmentIntersectsPath(v, prev2.x, prev2.y, prx, pry) || SegmentIntersectsPath(v, prx, pry, nxx, nxy) ||
                SegmentIntersectsPath(v, nxx, nxy, next2.x, next2.y))
            {
                self.removalCost = -1.0f;
                continue;
            }
            prev.x = prx;
            prev.y = pry;
            next.x = nxx;
            next.y = nxy;
            prev.accumulatedCost += self.removalCost;
            next.accumulatedCost += self.removalCost;
            for (int d : {-2, -1, 1, 2})
                m_Dirty.push_back(Wrap(c + d, n));
        }
        else
        {
            if (SegmentIntersectsPath(v, prev.x, prev.y, next.x, next.y))
            {
                self.removalCost = -1.0f;
                continue;
            }
            prev.accumulatedCost += self.removalCost;
            next.accumulatedCost += self.removalCost;
            m_Dirty.push_back(Wrap(c - 1, n));
            m_Dirty.push_back(Wrap(c + 1, n));
        }
        v.erase(v.begin() + c);
        for (int32_t& index : m_Dirty)
        {
            if (index > c)
                --index;
        }
        return true;
    }
    return false;
}

namespace
{
struct ChainRecord
{
    int a;
    int b;
    int split;
    int count;
};

struct ByCount
{
    bool operator()(const ChainRecord& l, const ChainRecord& r) const { return l.count < r.count; }
};
} // namespace

void OutlinePath::SimplifyFitting(int target)
{
    const OutlineVertices& v = m_Vertices;
    const int n = int(v.size());
    auto farthestFrom = [&v, n](int from) {
        int best = 0;
        float bestDistance = -1.0f;
        for (int i = 0; i < n; ++i)
        {
            const float dx = v[i].x - v[from].x, dy = v[i].y - v[from].y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d >= bestDistance)
            {
                bestDistance = d;
                best = i;
            }
        }
        return best;
    };
    const int e = farthestFrom(0);
    const int f = farthestFrom(e);

    dynamic_array<ChainRecord> heap(kMemGeometry);
    auto push = [&](int a, int b) {
        const int split = FarthestFromSegment(v, a, b);
        if (split < 0)
            return;
        heap.push_back(ChainRecord{a, b, split, Wrap(b - a, n)});
        std::push_heap(heap.begin(), heap.end(), ByCount());
    };
    dynamic_array<uint8_t> marked(kMemGeometry);
    marked.resize(n, 0);
    push(e, f);
    push(f, e);
    marked[e] = 1;
    marked[f] = 1;
    if (!heap.empty())
    {
        int budget = std::max(target, 4) - 2;
        while (!heap.empty())
        {
            std::pop_heap(heap.begin(), heap.end(), ByCount());
            const ChainRecord r = heap.back();
            heap.pop_back();
            marked[r.split] = 1;
            if (--budget <= 0)
                break;
            push(r.a, r.split);
            push(r.split, r.b);
        }
    }

    OutlineVertices kept(kMemGeometry);
    for (int i = 0; i < n; ++i)
    {
        if (marked[i])
            kept.push_back(v[i]);
    }
    m_Vertices = kept;
}

void OutlinePath::ClipToBounds()
{
    const float minX = m_Bounds[0], minY = m_Bounds[1], maxX = m_Bounds[2], maxY = m_Bounds[3];
    struct Boundary
    {
        bool vertical; // x = value, else y = value
        bool keepAbove; // inside when the coordinate is >= value, else <= value
        float value;
    };
    const Boundary boundaries[4] = {{true, true, minX}, {true, false, maxX}, {false, true, minY}, {false, false, maxY}};
    for (const Boundary& boundary : boundaries)
    {
        const OutlineVertices in = m_Vertices;
        OutlineVertices out(kMemGeometry);
        const int n = int(in.size());
        auto inside = [&boundary](const OutlineVertex& p) {
            const float c = boundary.vertical ? p.x : p.y;
            return boundary.keepAbove ? c >= boundary.value : c <= boundary.value;
        };
        auto emit = [&out](float x, float y) {
            OutlineVertex p;
            p.x = x;
            p.y = y;
            out.push_back(p);
        };
        // Through the edge's inside end, with the slope taken in float as the edge gives it.
        auto crossing = [&boundary, &emit](const OutlineVertex& from, const OutlineVertex& to, const OutlineVertex& in) {
            const float m = (to.y - from.y) / (to.x - from.x);
            const double md = m;
            const double q = double(in.y) - md * double(in.x);
            if (boundary.vertical)
                emit(boundary.value, float(md * boundary.value + q));
            else if (std::isfinite(m))
                emit(float((boundary.value - q) / md), boundary.value);
            else
                emit(in.x, boundary.value);
        };
        for (int k = 0; k < n; ++k)
        {
            const OutlineVertex& a = in[k];
            const OutlineVertex& b = in[(k + 1) % n];
            const bool aIn = inside(a), bIn = inside(b);
            if (aIn && bIn)
                emit(b.x, b.y);
            else if (aIn)
                crossing(a, b, a);
            else if (bIn)
            {
                crossing(a, b, b);
                emit(b.x, b.y);
            }
        }
        m_Vertices = out;
    }
}
