#pragma once
// The natives of OrvexEngine.Object.
void RegisterObjectNatives();
