#pragma once
// The engine-wide texture quality state: anisotropic filtering mode and limits, the mip
// level limit of every 2D upload, and the reload of all textures on the device.

enum AnisotropicFilteringMode
{
    kAnisoDisabled = 0,
    kAnisoEnabled = 1,
    kAnisoForceEnabled = 2,
};

// Chooses the limits of the mode and re-applies every texture's settings; nothing happens
// when the mode is the current one unless forced.
void SetAnisotropicFilteringMode(int mode, bool force = false);
int GetAnisotropicFilteringMode();
// Limits outside 1..16 are reported and clamped.
void SetGlobalAnisoLimits(int minimum, int maximum);
void GetGlobalAnisoLimits(int& minimum, int& maximum);

// The number of largest mip levels every 2D upload skips; with reload every texture is
// uploaded again.
void SetGlobalMipLevelLimit(int limit, bool reload);
int GetGlobalMipLevelLimit();

// For each live texture in instance-ID order: unload and/or upload again; then every
// sprite's coordinates are marked for recomputation.
void ReloadAllTextures(bool unload, bool upload, bool forceUnloadAll, bool keepTexEnvBindings);
