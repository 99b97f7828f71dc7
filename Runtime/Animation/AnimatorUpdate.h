#pragma once
// One time step of a list of Animators, in two halves that callers run together or apart:
// the first prepares each Animator, evaluates the controllers as one job group and, on the
// main thread, sends events, behaviour messages and root motion; the second writes the pose
// of the visible ones.
#include <cstddef>

class Animator;

void UpdateAnimators(Animator* const* animators, size_t count, float deltaTime, bool firstHalf, bool secondHalf,
                     float unscaledDeltaTime);

// The evaluation steps that follow the state machines (layer blending, clip sampling, root
// motion and pose writing) are installed by the evaluation runtime; each is optional.
struct AnimatorEvaluationSteps
{
    // Worker thread: blends the layers into the Animator's values and motion.
    void (*evaluateController)(Animator& animator) = nullptr;
    // Main thread: fires the animation events of the clips the evaluation played.
    void (*fireAnimationEvents)(Animator& animator) = nullptr;
    // Main thread: sends the state-machine behaviour messages of the mask; true when any took one.
    bool (*sendStateMachineMessages)(Animator& animator, unsigned mask) = nullptr;
    // Worker thread: writes the evaluated pose into the Animator's bound transforms.
    void (*writePose)(Animator& animator) = nullptr;
    // Main thread: writes the animated properties.
    void (*writeProperties)(Animator& animator) = nullptr;
};
AnimatorEvaluationSteps& GetAnimatorEvaluationSteps();
