#include "ScriptAPI/AnimationClasses.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/Animator.h"

namespace OrvexEngine
{
void DefineAnimationClasses()
{
    DefineAnimatorClasses();
    DefineAnimationCurveClasses();
}
} // namespace OrvexEngine
