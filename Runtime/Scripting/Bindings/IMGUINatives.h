#pragma once
// The natives of OrvexEngine.GUI, GUIUtility, GUIClip, GUIStyle, GUIStyleState, RectOffset
// and the window queries of GUILayoutUtility, over the engine's immediate-mode GUI.
struct GUIContent;

namespace OrvexEngine
{
class GUIContent;
}

void RegisterIMGUINatives();

// Fills the engine's one temporary content from a script content and returns it; valid until
// the next call. A null content is logged and read as empty.
::GUIContent& ManagedGUIContentToTemp(const OrvexEngine::GUIContent* content);
