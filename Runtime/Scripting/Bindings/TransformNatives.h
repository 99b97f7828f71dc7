#pragma once
// The natives of OrvexEngine.Transform.
void RegisterTransformNatives();
