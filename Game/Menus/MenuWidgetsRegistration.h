#pragma once
// The main menu's widgets, popups and debug buttons, registered with the menus library.
void RegisterMenuWidgetClasses();
