#pragma once
// The UI canvas library's registration call: the scripting library first, then its classes.
void RegisterUILibrary();
