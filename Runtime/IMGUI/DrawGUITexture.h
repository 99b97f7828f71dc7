#pragma once
// Drawing a texture into a screen rectangle as a quad or nine-slice, with the built-in GUI
// texture shader ("Internal-GUITexture.shader") or a given material.
#include <cstdint>

class Material;
class Shader;
class Texture;
struct Rectf;

// The built-in shader, loaded on first use; null when the built-in resources lack it.
Shader* GetGUITextureShader();
// A hidden material of that shader, made on first use.
Material* GetGUITextureMaterial();
// Drops the shared shader and material (the class clean-up at shutdown).
void CleanupGUITextureShader();

// The texture's scale in a sheet: (1, 1), except for a padded non-power-of-two 2D texture,
// whose data fills only part of what the device stores.
void GetGUITextureScale(Texture& texture, int mipLimit, float& scaleX, float& scaleY);

// Every pass of the material; "DrawGUITexture: texture is null" and nothing drawn without a
// texture.
void DrawGUITexture(const Rectf& screenRect, Texture* texture, int leftBorder, int rightBorder, int topBorder,
                    int bottomBorder, uint32_t color, Material* material);
