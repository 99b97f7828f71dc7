#pragma once
// The main camera: the enabled Camera of the first active game object tagged "MainCamera".

namespace Orvex
{
class Behaviour;
} // namespace Orvex

// The enabled behaviour of exactly the class on the first game object of the active tagged
// list that has the tag and one; null when none, or when the class is no behaviour.
Orvex::Behaviour* FindEnabledBehaviourWithTag(int tag, int classID);

// The Camera (class 20) of the first active "MainCamera" (tag 5) game object whose camera is
// enabled, in list order; null when none.
Orvex::Behaviour* FindMainCamera();
