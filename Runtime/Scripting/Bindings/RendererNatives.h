#pragma once
// The natives of OrvexEngine.Renderer, MeshFilter, SpriteRenderer and Sprite.
void RegisterRendererNatives();
