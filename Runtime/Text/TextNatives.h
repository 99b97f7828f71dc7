#pragma once
// The natives of OrvexEngine.GUIText, TextMesh, Font and TextGenerator, and the hook that
// tells scripts a dynamic font's texture was rebuilt.
void RegisterTextNatives();
