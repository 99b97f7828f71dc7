#pragma once
// The serialization library's registration call, after the core's: its classes with their
// transfer functions, the object-model classes' transfer functions, the converters and
// field renames of the layout-tolerant read, and that read as the serialized file's reader
// of objects whose stored layout differs. Calling it again changes nothing.

void RegisterSerializeLibrary();
