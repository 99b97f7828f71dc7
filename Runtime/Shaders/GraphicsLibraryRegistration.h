#pragma once
// Registration of the graphics library group (shaders and their language); registers the
// device library first.
void RegisterGraphicsLibrary();
