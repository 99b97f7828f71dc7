#pragma once
// Draws a texture page of the sources (TexturePageSource) into one texture and its sprites.
#include <string>
#include <vector>

class Sprite;
class Texture2D;
struct ContentTexturePage;

// The page's texture, named after the page, and its sprites in the recipe's order: each a
// square of its picture (when it has one of the cell's size) or of its colour, one unit
// across, pivot at its centre, over a cell of the texture's grid (row by row from the bottom
// left) framed by a pixel repeating its edge, so that filtering at its edges never takes up a
// neighbour's. Null texture and no sprites when either cannot be made.
void MakeTexturePageAssets(const std::string& pageName, const ContentTexturePage& page, Texture2D*& texture,
                           std::vector<Sprite*>& sprites);
