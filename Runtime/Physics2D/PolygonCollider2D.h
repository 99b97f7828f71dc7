#pragma once
// A polygon collider: closed paths cut into convex pieces of at most eight corners by the
// tessellator, one Box2D polygon fixture per valid piece.
#include <vector>
#include "Runtime/GI/Polygon2D.h"
#include "Runtime/Physics2D/Collider2D.h"
#include "Runtime/Serialize/MathSerializeTraits.h"
#include "Runtime/Serialize/SerializeTraits.h"

class b2PolygonShape;

// The stored form of Polygon2D: its paths under "m_Paths".
template <>
struct SerializeTraits<Polygon2D>
{
    static const char* GetTypeString() { return "Polygon2D"; }
    static constexpr bool kIsBasicType = false;
    static constexpr uint32_t kMinimumStoredSize = 1;
    template <class TransferFunction>
    static void Transfer(Polygon2D& polygon, TransferFunction& transfer)
    {
        std::vector<dynamic_array<Vector2f>> paths(polygon.GetPaths().begin(), polygon.GetPaths().end());
        transfer.Transfer(paths, "m_Paths");
        if (transfer.IsReading())
        {
            polygon.SetPathCount(paths.size());
            for (size_t i = 0; i < paths.size(); ++i)
                polygon.SetPath(int(i), paths[i]);
        }
    }
};

class PolygonCollider2D : public Collider2D
{
    REGISTER_DERIVED_CLASS(PolygonCollider2D, Collider2D)
public:
    explicit PolygonCollider2D(MemoryLabel label);

    void Reset() override;
    void FitShapeToRenderer() override;
    void CreateShapes(Rigidbody2D* excludedRigidbody) override;
    virtual const Polygon2D& GetPolygon() const { return m_Points; }

    // Path 0; empty without paths.
    dynamic_array<Vector2f> GetPoints() const;
    // Replaces the paths and rebuilds the fixtures.
    void SetPolygon(const Polygon2D& polygon);
    // The regular polygon of n sides as the only path.
    void CreateRegularPolygon(int sides, const Vector2f& radii, const Vector2f& centre);

    template <class TransferFunction> void Transfer(TransferFunction& transfer);

private:
    Polygon2D m_Points;
};

// The convex pieces of the collider's paths in the body frame, or an empty list.
void DecomposePolygon(const PolygonCollider2D& collider, const Matrix4x4f& shapeToBody,
                      std::vector<b2PolygonShape>& shapes);

template <class TransferFunction> void PolygonCollider2D::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Points, "m_Points");
}
