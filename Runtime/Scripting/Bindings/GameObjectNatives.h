#pragma once
// The natives of OrvexEngine.GameObject and OrvexEngine.Component.
void RegisterGameObjectNatives();
