#pragma once
// The natives of OrvexEngine.AnimationCurve: the engine curve a script's AnimationCurve
// owns. They sit with the script host, whose field serializer stores curves in script fields.
void RegisterAnimationCurveNatives();
