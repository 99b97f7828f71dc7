#pragma once
// The natives of OrvexEngine.Graphics: the blits between textures.
void RegisterGraphicsNatives();
