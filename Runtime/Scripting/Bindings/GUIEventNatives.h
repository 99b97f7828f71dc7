#pragma once
// The natives of OrvexEngine.Event: the script handle's native GUI event record and how the
// GUI pass and a control see its type.
void RegisterGUIEventNatives();
