#pragma once
// The natives of OrvexEngine.GL: immediate-mode drawing on the active device, with the pass
// the last Material.SetPass left, and the saved matrices of PushMatrix / PopMatrix.
void RegisterGLNatives();
