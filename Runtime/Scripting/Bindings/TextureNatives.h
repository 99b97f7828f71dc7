#pragma once
// The natives of OrvexEngine.Texture, Texture2D, RenderTexture and QualitySettings.
void RegisterTextureNatives();
