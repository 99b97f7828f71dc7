#include "ScriptAPI/AnimationClasses.h"
#include "ScriptAPI/Animation.h"
#include "ScriptAPI/AnimationCurve.h"
#include "ScriptAPI/AnimationEvent.h"
#include "ScriptAPI/Animator.h"

namespace OrvexEngine
{
void DefineAnimationClasses()
{
    DefineAnimatorClasses();
    DefineAnimationCurveClasses();
    DefineAnimationComponentClasses();
    DefineAnimationEventClasses();
}
} // namespace OrvexEngine
