#pragma once
// The natives of OrvexEngine.Resources and OrvexEngine.TextAsset.
void RegisterResourceNatives();
