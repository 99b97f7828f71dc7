#pragma once
// The natives of OrvexEngine.Camera. Registering them also hands the engine's camera script
// events (pre-cull, pre-render, post-render) to the API's static camera callbacks.
void RegisterCameraNatives();
