#pragma once
// The natives of OrvexEngine.Behaviour.
void RegisterBehaviourNatives();
