#pragma once
// Registers the audio classes (after the player module's) and the audio module.
void RegisterAudioLibrary();
