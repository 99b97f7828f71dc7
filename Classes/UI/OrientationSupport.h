#pragma once
// Orientation numbers and rotations shared by the view controllers, the splash screen and
// the rendering view. The platform's interface orientations and the engine's screen
// orientations share the numbers 0 to 4 (the platform's landscape right, 3, is the
// engine's landscape left); a supported-orientation mask has bit (1 << orientation).

#include "Platform/Host/HostView.h"

typedef HostAffineTransform AffineTransform;

enum InterfaceOrientation
{
    kInterfaceOrientationUnknown = 0,
    kInterfaceOrientationPortrait = 1,
    kInterfaceOrientationPortraitUpsideDown = 2,
    kInterfaceOrientationLandscapeRight = 3,
    kInterfaceOrientationLandscapeLeft = 4,
};

// 0 to 4 map onto themselves, anything else onto portrait.
int InterfaceOrientationToScreenOrientation(int orientation);
int ScreenOrientationToInterfaceOrientation(int orientation);

// The rotation that shows content upright in the orientation.
AffineTransform TransformForOrientation(int orientation);
// The inverse of from's transform, then to's.
AffineTransform TransformBetweenOrientations(int from, int to);
// The orientation after the interface turns by the transform (multiples of 90 degrees).
int OrientationAfterTransform(int orientation, const AffineTransform& transform);

AffineTransform AffineTransformRotation(float radians);
// First t1, then t2.
AffineTransform AffineTransformConcat(const AffineTransform& t1, const AffineTransform& t2);
// The identity when t cannot be inverted.
AffineTransform AffineTransformInvert(const AffineTransform& t);
