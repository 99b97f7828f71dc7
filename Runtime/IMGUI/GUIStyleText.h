#pragma once
// The GUI styles' text through the text module's mesh cache and fonts.
class GUITextMeshes;

// The provider over the text mesh cache; lives for the run.
GUITextMeshes& GetCachedGUITextMeshes();
