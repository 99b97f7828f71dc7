#include "Runtime/Geometry/FrustumGeometry.h"
#include <cmath>
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Geometry/ProjectPoint.h"

namespace
{
const float kClipCorners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                  {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};

double Det3(double a, double b, double c, double d, double e, double f, double g, double h, double i)
{
    return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}

// Determinant of the 4x4 matrix of rows r[k] = (c0, c1, c2, c3), by expansion along the first row.
double Det4(const double r[4][4])
{
    double sum = 0.0;
    for (int col = 0; col < 4; ++col)
    {
        double minor[9];
        int m = 0;
        for (int row = 1; row < 4; ++row)
            for (int c = 0; c < 4; ++c)
                if (c != col)
                    minor[m++] = r[row][c];
        const double sub = Det3(minor[0], minor[1], minor[2], minor[3], minor[4], minor[5], minor[6], minor[7],
                                minor[8]);
        sum += (col % 2 == 0 ? 1.0 : -1.0) * r[0][col] * sub;
    }
    return sum;
}
} // namespace

void GetFrustumPoints(const Matrix4x4f& m, Vector3f corners[8])
{
    for (int i = 0; i < 8; ++i)
        corners[i] = ProjectPointOrOrigin(m, Vector3f(kClipCorners[i][0], kClipCorners[i][1], kClipCorners[i][2]));
}

void GetFrustumPortion(const Vector3f corners[8], float nearFraction, float farFraction, Vector3f portion[8])
{
    for (int i = 0; i < 4; ++i)
    {
        const Vector3f& n = corners[i];
        const Vector3f& f = corners[i + 4];
        portion[i] = n * (1.0f - nearFraction) + f * nearFraction;
        portion[i + 4] = n * (1.0f - farFraction) + f * farFraction;
    }
}

void CalculateFrustumBoundingSphere(const Vector3f corners[8], Vector3f& center, float& radius)
{
    const Vector3f p[4] = {corners[0], corners[3], corners[5], corners[7]};

    // The far diagonal's sphere, then the near diagonal's, when it holds the other two points.
    Vector3f mid = (p[2] + p[3]) * 0.5f;
    float r2 = SqrMagnitude(p[2] - mid);
    if (SqrMagnitude(p[0] - mid) <= r2 && SqrMagnitude(p[1] - mid) <= r2)
    {
        center = mid;
        radius = std::sqrt(r2);
        return;
    }
    mid = (p[0] + p[1]) * 0.5f;
    r2 = SqrMagnitude(p[0] - mid);
    if (SqrMagnitude(p[2] - mid) <= r2 && SqrMagnitude(p[3] - mid) <= r2)
    {
        center = mid;
        radius = std::sqrt(r2);
        return;
    }
    CalculateSphereFrom4Points(p, center, radius);
}

void CalculateSphereFrom4Points(const Vector3f points[4], Vector3f& center, float& radius)
{
    double x[4], y[4], z[4], q[4];
    for (int k = 0; k < 4; ++k)
    {
        x[k] = points[k].x;
        y[k] = points[k].y;
        z[k] = points[k].z;
        q[k] = x[k] * x[k] + y[k] * y[k] + z[k] * z[k];
    }
    double ma[4][4], mx[4][4], my[4][4], mz[4][4], mc[4][4];
    for (int k = 0; k < 4; ++k)
    {
        const double ra[4] = {x[k], y[k], z[k], 1.0};
        const double rx[4] = {q[k], y[k], z[k], 1.0};
        const double ry[4] = {x[k], q[k], z[k], 1.0};
        const double rz[4] = {x[k], y[k], q[k], 1.0};
        const double rc[4] = {q[k], x[k], y[k], z[k]};
        for (int c = 0; c < 4; ++c)
        {
            ma[k][c] = ra[c];
            mx[k][c] = rx[c];
            my[k][c] = ry[c];
            mz[k][c] = rz[c];
            mc[k][c] = rc[c];
        }
    }
    const double a = Det4(ma);
    const double cx = Det4(mx) / (2.0 * a);
    const double cy = Det4(my) / (2.0 * a);
    const double cz = Det4(mz) / (2.0 * a);
    const double c = Det4(mc);
    center = Vector3f(float(cx), float(cy), float(cz));
    radius = std::sqrt(float(cx * cx + cy * cy + cz * cz - c / a));
}

void CalculateSpotLightPyramidPoints(float range, float k, const Matrix4x4f& m, Vector3f points[5])
{
    const float* e = m.GetPtr();
    const float t = range / k;
    const Vector3f apex(e[12], e[13], e[14]);
    const Vector3f right(e[0], e[1], e[2]);
    const Vector3f up(e[4], e[5], e[6]);
    const Vector3f forward(e[8], e[9], e[10]);
    const float signs[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    points[0] = apex;
    for (int i = 0; i < 4; ++i)
        points[i + 1] = apex + forward * range + right * (signs[i][0] * t) + up * (signs[i][1] * t);
}
