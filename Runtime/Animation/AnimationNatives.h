#pragma once
// The natives of OrvexEngine.Animation and OrvexEngine.AnimationState.
void RegisterAnimationNatives();
