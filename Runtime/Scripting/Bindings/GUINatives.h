#pragma once
// The natives of OrvexEngine.GUITexture and GUILayer. The components belong to the text and
// GUI module: they are reached through its interface, and without that module no object is
// one of them.
void RegisterGUINatives();
