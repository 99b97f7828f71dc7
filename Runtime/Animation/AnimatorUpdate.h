#pragma once
// One time step of a list of Animators, in two halves that callers run together or apart:
// the first prepares each Animator, evaluates the controllers as one job group and, on the
// main thread, sends events, behaviour messages and root motion; the second writes the pose
// of the visible ones.
#include <cstddef>

class Animator;

void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool firstHalf, bool secondHalf,
                     float unscaledDeltaTime);

