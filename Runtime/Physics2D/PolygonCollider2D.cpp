#include "Runtime/Physics2D/PolygonCollider2D.h"
#include <algorithm>
#include <cmath>
#include <box2d/box2d.h>
#include "Platform/Tessellator/Tessellator.h"
#include "Runtime/Core/GameObjects/GameObject.h"
#include "Runtime/Physics2D/ConvexPiece.h"
#include "Runtime/Physics2D/RendererBounds2D.h"
#include "Runtime/Physics2D/PhysicsMaterial2D.h"
#include "Runtime/Serialize/ClassTransferRegistration.h"
#include "Runtime/Serialize/MathSerializeTraits.h"

namespace
{
constexpr float kWeldDistanceSquared = 2.5e-5f;
constexpr int kMaxCorners = 8;
constexpr float kFlushToZero = 1e-12f;

struct TessellatorScope
{
    TESStesselator* tess = tessNewTess(nullptr);
    ~TessellatorScope()
    {
        if (tess != nullptr)
            tessDeleteTess(tess);
    }
};
} // namespace

PolygonCollider2D::PolygonCollider2D(MemoryLabel label) : Collider2D(label)
{
    CreateRegularPolygon(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}

void PolygonCollider2D::CreateRegularPolygon(int sides, const Vector2f& radii, const Vector2f& centre)
{
    Polygon2D::TPath path;
    float angle = 0.0f;
    const float step = 2.0f * 3.14159265f / float(sides);
    for (int i = 0; i < sides; ++i)
    {
        path.push_back(Vector2f(centre.x + radii.x * std::sin(angle), centre.y + radii.y * std::cos(angle)));
        angle += step;
    }
    m_Points.SetPathCount(1);
    m_Points.SetPath(0, path);
}

void PolygonCollider2D::Reset()
{
    Super::Reset();
    CreateRegularPolygon(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
}

void PolygonCollider2D::FitShapeToRenderer()
{
    if (GetGameObjectPtr() == nullptr)
        return;
    if (const Sprite* sprite = GetSpriteRendererSprite(GetGameObject()))
    {
        m_Points.GenerateFromSprite(sprite, Vector2f(0.0f, 0.0f), 0.25f, 200, 1);
        if (m_Points.GetPathCount() > 0)
        {
            Recreate(true, nullptr);
            return;
        }
    }
    Vector3f center, extents;
    if (GetRendererLocalBounds(GetGameObject(), center, extents))
    {
        float radius = std::max(extents.x, extents.y);
        if (!(radius > 0.0f))
            radius = 1.0f;
        CreateRegularPolygon(5, Vector2f(radius, radius), Vector2f(center.x, center.y));
    }
    else
        CreateRegularPolygon(5, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
    Recreate(true, nullptr);
}

dynamic_array<Vector2f> PolygonCollider2D::GetPoints() const
{
    if (m_Points.GetPathCount() == 0)
        return dynamic_array<Vector2f>();
    return m_Points.GetPath(0);
}

void PolygonCollider2D::SetPolygon(const Polygon2D& polygon)
{
    m_Points = polygon;
    Recreate(true, nullptr);
}

void PolygonCollider2D::CreateShapes(Rigidbody2D* excludedRigidbody)
{
    if (GetGameObjectPtr() == nullptr || !GetGameObject().IsActiveInHierarchy())
        return;
    if (m_Points.GetPathCount() == 0 || m_Points.GetPath(0).size() < 3)
        return;
    Matrix4x4f shapeToBody;
    b2Body* body = FindAttachedBody(excludedRigidbody, shapeToBody);
    std::vector<b2PolygonShape> pieces;
    DecomposePolygon(*this, shapeToBody, pieces);
    if (pieces.empty())
        return;
    std::vector<const b2Shape*> shapes;
    shapes.reserve(pieces.size());
    for (const b2PolygonShape& piece : pieces)
        shapes.push_back(&piece);
    b2FixtureDef def;
    SetDefaultFixtureDef(def);
    CreateFixtures(shapeToBody, def, body, shapes.data(), int(shapes.size()));
}

void DecomposePolygon(const PolygonCollider2D& collider, const Matrix4x4f& shapeToBody,
                      std::vector<b2PolygonShape>& shapes)
{
    shapes.clear();
    TessellatorScope scope;
    if (scope.tess == nullptr)
        return;
    const Polygon2D& polygon = collider.GetPolygon();
    const Vector2f offset = collider.GetOffset();
    int contours = 0;
    std::vector<float> coordinates;
    for (size_t p = 0; p < polygon.GetPathCount(); ++p)
    {
        const Polygon2D::TPath& path = polygon.GetPath(p);
        if (path.size() < 3)
            continue;
        coordinates.clear();
        bool dropped = false;
        for (const Vector2f& point : path)
        {
            const Vector3f q = shapeToBody.MultiplyPoint3(Vector3f(point.x + offset.x, point.y + offset.y, 0.0f));
            if (!std::isfinite(q.x) || !std::isfinite(q.y) || !std::isfinite(q.z))
                break;
            if (q.x * q.x + q.y * q.y + q.z * q.z > 1e12f)
            {
                dropped = true;
                break;
            }
            // The tessellator's orientation tests fail on denormal and near-denormal values
            // and it then walks a broken mesh: such coordinates are zero here.
            const float x = std::fabs(q.x) < kFlushToZero ? 0.0f : q.x;
            const float y = std::fabs(q.y) < kFlushToZero ? 0.0f : q.y;
            if (!coordinates.empty())
            {
                const float dx = x - coordinates[coordinates.size() - 2];
                const float dy = y - coordinates[coordinates.size() - 1];
                if (dx * dx + dy * dy <= kWeldDistanceSquared)
                    continue;
            }
            coordinates.push_back(x);
            coordinates.push_back(y);
        }
        if (dropped || coordinates.size() < 2)
            continue;
        tessAddContour(scope.tess, 2, coordinates.data(), int(sizeof(float) * 2), int(coordinates.size() / 2));
        ++contours;
    }
    if (contours == 0)
        return;
    if (!tessTesselate(scope.tess, TESS_WINDING_ODD, TESS_POLYGONS, kMaxCorners, 2, nullptr))
        return;
    const int count = tessGetElementCount(scope.tess);
    if (count <= 0)
        return;
    const TESSindex* elements = tessGetElements(scope.tess);
    const TESSreal* vertices = tessGetVertices(scope.tess);
    shapes.reserve(size_t(count));
    for (int e = 0; e < count; ++e)
    {
        Vector2f corners[kMaxCorners];
        int cornerCount = 0;
        for (int i = 0; i < kMaxCorners; ++i)
        {
            const TESSindex index = elements[e * kMaxCorners + i];
            if (index == TESS_UNDEF)
                break;
            const Vector2f v(vertices[index * 2], vertices[index * 2 + 1]);
            if (cornerCount > 0)
            {
                const float dx = v.x - corners[cornerCount - 1].x;
                const float dy = v.y - corners[cornerCount - 1].y;
                if (dx * dx + dy * dy <= kWeldDistanceSquared)
                    continue;
            }
            corners[cornerCount++] = v;
        }
        if (cornerCount < 3 || !ConvexPieceIsValid(corners, cornerCount))
            continue;
        b2Vec2 points[kMaxCorners];
        for (int i = 0; i < cornerCount; ++i)
            points[i].Set(corners[i].x, corners[i].y);
        shapes.emplace_back();
        shapes.back().Set(points, cornerCount);
    }
}

IMPLEMENT_SERIALIZED_CLASS(PolygonCollider2D)
