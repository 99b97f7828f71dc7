#pragma once
// The text-mesh kit's registration: its script classes become findable by name in "Game.dll".
void RegisterTextMeshKitLibrary();
