#pragma once
// The natives of OrvexEngine.AudioClip and AudioSource, and the engine's calls back into
// AudioSettings and the clip callbacks of the scripting API.
void RegisterAudioNatives();
