#pragma once
// Whole-pose arithmetic of human poses: clearing, adding, subtracting, weighting and the
// left/right mirror. Each touches only the root, the goal transforms, the body muscles and the
// finger values (clearing also the rest); out may be an input.

namespace strovan
{
struct xform;
namespace human
{
struct HandPose;
struct HumanPose;

void HandPoseClear(HandPose& hand);
void HumanPoseClear(HumanPose& pose);
// Root and goals: a * b with scale; muscles and fingers: a + b.
void HumanPoseAdd(HumanPose& out, const HumanPose& a, const HumanPose& b);
// Root and goals: inverse(b) * a without scale; muscles and fingers: a - b.
void HumanPoseSub(HumanPose& out, const HumanPose& a, const HumanPose& b);
// Root and goals: XformWeight; muscles and fingers: w times.
void HumanPoseWeight(HumanPose& out, const HumanPose& in, float weight);
// Left and right exchanged in place: muscles, goals, root and fingers.
void HumanPoseMirror(HumanPose& pose);
// A goal transform mirrored: t.x negated, q = (qx, -qy, -qz, qw) turned by the foot's or the
// hand's constant half turn.
void MirrorGoalTransform(xform& x, bool foot);
// (t w, normalise(w q.xyz, q.w), unit scale).
xform XformWeight(const xform& x, float weight);
} // namespace human
} // namespace strovan
