#pragma once
// The text and GUI library's registration call: the graphics library first, then its classes.
void RegisterTextLibrary();
