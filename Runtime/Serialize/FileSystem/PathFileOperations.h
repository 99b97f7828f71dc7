#pragma once
// File operations named by a path as given (no absolute form is made).

// An existing entry answers whether it is a directory; otherwise one directory is made.
bool CreateDirectoryAtPath(const char* path);
// An existing entry answers whether it is not a directory; otherwise an empty file is made.
bool CreateFileAtPath(const char* path);
// False when nothing exists at the path.
bool DeleteAtPath(const char* path, bool recursive);
// Fails when the destination's folder is missing, or when the destination is an existing directory
// and the move is more than a change of letter case.
bool MoveAtPath(const char* from, const char* to);
