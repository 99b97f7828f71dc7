#pragma once
// What the font calls above the text library: the scripting event of a rebuilt font
// texture (installed by the scripting natives) and the re-application of text meshes
// (installed by the text components). Each is one slot; null means nobody listens.
namespace TextRenderingPrivate
{
class Font;
}

typedef void (*FontTextureRebuiltHandler)(TextRenderingPrivate::Font& font);
typedef void (*TextMeshRefreshHandler)();

void SetFontTextureRebuiltHandler(FontTextureRebuiltHandler handler);
FontTextureRebuiltHandler GetFontTextureRebuiltHandler();
void RaiseFontTextureRebuilt(TextRenderingPrivate::Font& font);

// Run by RefreshAllTextMeshes after the text mesh cache is flushed.
void SetTextMeshRefreshHandler(TextMeshRefreshHandler handler);
TextMeshRefreshHandler GetTextMeshRefreshHandler();
// Flushes the text mesh cache, then runs the text mesh handler.
void RunTextMeshRefreshHooks();
