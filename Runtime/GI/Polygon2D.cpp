#include "Runtime/GI/Polygon2D.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Graphics/Sprite.h"

Polygon2D::Polygon2D()
{
    Reset();
}

void Polygon2D::Reset()
{
    TPath square;
    square.reserve(4);
    square.push_back(Vector2f(-1.0f, -1.0f));
    square.push_back(Vector2f(-1.0f, 1.0f));
    square.push_back(Vector2f(1.0f, 1.0f));
    square.push_back(Vector2f(1.0f, -1.0f));
    m_Paths.clear();
    m_Paths.push_back(std::move(square));
}

size_t Polygon2D::GetTotalPointCount() const
{
    size_t count = 0;
    for (const TPath& path : m_Paths)
        count += path.size();
    return count;
}

void Polygon2D::SetPathCount(size_t count)
{
    m_Paths.resize(count);
}

void Polygon2D::SetPath(int index, const TPath& points)
{
    if (index == 0 && m_Paths.empty())
        m_Paths.resize(1);
    else if (index < 0 || size_t(index) >= m_Paths.size())
    {
        ErrorString("Failed setting path. Index is out of bounds.");
        return;
    }
    TPath& path = m_Paths[size_t(index)];
    if (&points == &path || (points.data() == path.data() && points.size() == path.size()))
        return;
    path = points;
}

void Polygon2D::GenerateFromSprite(const Sprite* sprite, const Vector2f& offset, float detail, int alphaTolerance,
                                   int holeDetection)
{
    if (sprite == nullptr)
        return;
    while (!m_Paths.empty())
        m_Paths.pop_back();
    // No alpha lies below 0: a negative tolerance counts as 0.
    const unsigned tolerance = alphaTolerance < 0 ? 0u : unsigned(alphaTolerance);
    sprite->GenerateOutline(detail, tolerance, holeDetection != 0, m_Paths, 0);
    if (offset.x == 0.0f && offset.y == 0.0f)
        return;
    for (TPath& path : m_Paths)
        for (Vector2f& point : path)
            point = point + offset;
}
