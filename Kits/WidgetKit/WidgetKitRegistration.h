#pragma once
// The widget kit's registration: its script classes become findable by name in "Game.dll".
void RegisterWidgetKitLibrary();
