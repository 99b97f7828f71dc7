#pragma once
// The animation binding of a script component's enabled flag (custom binding type 24): curves
// on "m_Enabled" switch the component on and off. Registered with the animation module when
// it is present.

class IAnimationBinding;

constexpr int kBindingMonoBehaviourEnabled = 24;

const IAnimationBinding& GetMonoBehaviourPropertyBinding();
void RegisterMonoBehaviourPropertyBinding();
void UnregisterMonoBehaviourPropertyBinding();
