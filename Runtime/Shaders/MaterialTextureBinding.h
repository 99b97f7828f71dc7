#pragma once
// A texture asset as the property sheets see it. One binding per texture stands in the
// texture's user list while any sheet environment holds it, forwards mip-bias and UV-scale
// changes to those environments, and goes away with the last of them or with the texture.
class Texture;
class TexEnvTexture;

// The texture's binding, made on first use; null for null.
TexEnvTexture* GetTexEnvTextureForTexture(Texture* texture);
// Bindings alive now (for tests of their lifetime).
int GetMaterialTextureBindingCount();
