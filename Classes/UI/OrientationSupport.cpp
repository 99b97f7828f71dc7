#include "Classes/UI/OrientationSupport.h"
#include <cmath>
#include <cstdio>
#include "Classes/Orvex/ShellAssert.h"
#include "Runtime/Core/Logging/LogAssert.h"

namespace
{
int ClampOrientation(int orientation)
{
    return orientation >= 0 && orientation <= 4 ? orientation : kInterfaceOrientationPortrait;
}
} // namespace

int InterfaceOrientationToScreenOrientation(int orientation)
{
    return ClampOrientation(orientation);
}

int ScreenOrientationToInterfaceOrientation(int orientation)
{
    return ClampOrientation(orientation);
}

AffineTransform AffineTransformRotation(float radians)
{
    AffineTransform t;
    t.a = std::cos(radians);
    t.b = std::sin(radians);
    t.c = -std::sin(radians);
    t.d = std::cos(radians);
    return t;
}

AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2)
{
    AffineTransform r;
    r.a = t1.a * t2.a + t1.b * t2.c;
    r.b = t1.a * t2.b + t1.b * t2.d;
    r.c = t1.c * t2.a + t1.d * t2.c;
    r.d = t1.c * t2.b + t1.d * t2.d;
    r.tx = t1.tx * t2.a + t1.ty * t2.c + t2.tx;
    r.ty = t1.tx * t2.b + t1.ty * t2.d + t2.ty;
    return r;
}

AffineTransform AffineTransformInvert(const AffineTransform& t)
{
    const float determinant = t.a * t.d - t.b * t.c;
    if (determinant == 0.0f)
        return AffineTransform();
    AffineTransform r;
    r.a = t.d / determinant;
    r.b = -t.b / determinant;
    r.c = -t.c / determinant;
    r.d = t.a / determinant;
    r.tx = (t.c * t.ty - t.d * t.tx) / determinant;
    r.ty = (t.b * t.tx - t.a * t.ty) / determinant;
    return r;
}

AffineTransform TransformForOrientation(int orientation)
{
    switch (orientation)
    {
    case kInterfaceOrientationPortraitUpsideDown:
        return AffineTransformRotation(3.1415927f);
    case kInterfaceOrientationLandscapeRight:
        return AffineTransformRotation(1.5707964f);
    case kInterfaceOrientationLandscapeLeft:
        return AffineTransformRotation(-1.5707964f);
    default:
        return AffineTransform();
    }
}

AffineTransform TransformBetweenOrientations(int from, int to)
{
    return AffineTransformConcat(AffineTransformInvert(TransformForOrientation(from)), TransformForOrientation(to));
}

int OrientationAfterTransform(int orientation, const AffineTransform& transform)
{
    const int rotDeg = int(std::lround(std::atan2(transform.b, transform.a) * 57.29577951308232));
    if (rotDeg == 0)
        return orientation;
    if (!ShellAssert(rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180,
                     "rotDeg == 0 || rotDeg == 90 || rotDeg == -90 || rotDeg == 180 || rotDeg == -180"))
        return orientation;
    if (orientation < 1 || orientation > 4)
    {
        LogPrintf("rotation unhandled: %d\n", rotDeg);
        return orientation;
    }
    // Rows: orientations 1 to 4; columns: after 90, after -90, after 180 or -180.
    static const int kAfter[4][3] = {
        {3, 4, 2},
        {4, 3, 1},
        {2, 1, 4},
        {1, 2, 3},
    };
    const int column = rotDeg == 90 ? 0 : rotDeg == -90 ? 1 : 2;
    return kAfter[orientation - 1][column];
}
