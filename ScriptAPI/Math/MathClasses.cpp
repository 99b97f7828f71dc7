#include "ScriptAPI/Math/MathClasses.h"
#include "ScriptAPI/Math/BoneWeight.h"
#include "ScriptAPI/Math/Bounds.h"
#include "ScriptAPI/Math/Color.h"
#include "ScriptAPI/Math/Color32.h"
#include "ScriptAPI/Math/Keyframe.h"
#include "ScriptAPI/Math/Mathf.h"
#include "ScriptAPI/Math/Matrix4x4.h"
#include "ScriptAPI/Math/Plane.h"
#include "ScriptAPI/Math/Quaternion.h"
#include "ScriptAPI/Math/Ray.h"
#include "ScriptAPI/Math/Random.h"
#include "ScriptAPI/Math/Rect.h"
#include "ScriptAPI/Math/SystemClock.h"
#include "ScriptAPI/Math/Vector2.h"
#include "ScriptAPI/Math/Vector3.h"
#include "ScriptAPI/Math/Vector4.h"

namespace OrvexEngine
{
void DefineMathClasses()
{
    ScriptStructClassOf<Vector2>();
    ScriptStructClassOf<Vector3>();
    ScriptStructClassOf<Vector4>();
    ScriptStructClassOf<Quaternion>();
    ScriptStructClassOf<Matrix4x4>();
    ScriptStructClassOf<Bounds>();
    ScriptStructClassOf<Rect>();
    ScriptStructClassOf<Plane>();
    ScriptStructClassOf<Ray>();
    ScriptStructClassOf<Color>();
    ScriptStructClassOf<Color32>();
    ScriptStructClassOf<BoneWeight>();
    ScriptStructClassOf<Keyframe>();
    OrvexEngineInternal::MathfInternal::StaticClass();
    Mathf::StaticClass();
    Random::StaticClass();
    SystemClock::StaticClass();
}
} // namespace OrvexEngine
