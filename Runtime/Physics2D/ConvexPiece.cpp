#include "Runtime/Physics2D/ConvexPiece.h"
#include <cmath>

bool ConvexPieceIsValid(const Vector2f* points, int count)
{
    if (count < 3 || count > 8)
        return false;
    // Box2D's distance and time-of-impact routines assert on coordinates far beyond this.
    for (int i = 0; i < count; ++i)
    {
        if (!(std::fabs(points[i].x) <= kConvexPieceMaxCoordinate) || !(std::fabs(points[i].y) <= kConvexPieceMaxCoordinate))
            return false;
    }
    Vector2f kept[8];
    int keptCount = 0;
    for (int i = 0; i < count; ++i)
    {
        bool unique = true;
        for (int j = 0; j < keptCount && unique; ++j)
        {
            const float dx = points[i].x - kept[j].x;
            const float dy = points[i].y - kept[j].y;
            unique = dx * dx + dy * dy >= 0.0025f;
        }
        if (unique)
            kept[keptCount++] = points[i];
    }
    if (keptCount < 3)
        return false;
    int start = 0;
    for (int i = 1; i < keptCount; ++i)
    {
        if (kept[i].x > kept[start].x || (kept[i].x == kept[start].x && kept[i].y < kept[start].y))
            start = i;
    }
    int hull[8];
    int hullCount = 0;
    int current = start;
    for (;;)
    {
        if (hullCount == 8)
            return false;
        hull[hullCount++] = current;
        int next = 0;
        for (int j = 1; j < keptCount; ++j)
        {
            if (next == current)
            {
                next = j;
                continue;
            }
            const Vector2f r(kept[next].x - kept[current].x, kept[next].y - kept[current].y);
            const Vector2f v(kept[j].x - kept[current].x, kept[j].y - kept[current].y);
            const float c = r.x * v.y - r.y * v.x;
            if (c < 0.0f)
                next = j;
            else if (c == 0.0f && v.x * v.x + v.y * v.y > r.x * r.x + r.y * r.y)
                next = j;
        }
        current = next;
        if (next == start)
            break;
    }
    if (hullCount < 3)
        return false;
    float area = 0.0f;
    for (int i = 0; i < hullCount; ++i)
    {
        const Vector2f& a = kept[hull[i]];
        const Vector2f& b = kept[hull[(i + 1) % hullCount]];
        const float ex = b.x - a.x;
        const float ey = b.y - a.y;
        if (!(ex * ex + ey * ey > 1.4210855e-14f))
            return false;
        area += a.x * b.y - a.y * b.x;
    }
    area *= 0.5f;
    return std::isfinite(area) && area > 1.1920929e-7f;
}
