#pragma once
// The natives of the maths value types (Vector3, Quaternion, Matrix4x4, Bounds) and of
// OrvexEngine.Random, over the engine's maths library.
void RegisterMathNatives();
