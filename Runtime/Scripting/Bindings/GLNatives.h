#pragma once
// The natives of OrvexEngine.GL: immediate-mode drawing on the active device and the saved
// matrices of PushMatrix / PopMatrix.
class ChannelAssigns;

void RegisterGLNatives();

// What the last successful Material.SetPass left for immediate drawing: GL.Begin draws with
// these channels until the next successful SetPass. Null before the first.
void SetImmediateDrawingChannels(const ChannelAssigns* channels);
const ChannelAssigns* GetImmediateDrawingChannels();
