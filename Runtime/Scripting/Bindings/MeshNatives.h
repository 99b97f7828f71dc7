#pragma once
// The natives of OrvexEngine.Mesh.
void RegisterMeshNatives();
