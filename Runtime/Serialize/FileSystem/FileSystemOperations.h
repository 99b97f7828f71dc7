#pragma once
// Copying, moving and directory creation across file systems, on resolved entries.
class FileEntry;

// Copies the bytes of one file through two accessors. Every read, write and the destination's
// close must succeed, and every byte read must be written.
bool CopyFileContents(FileEntry& from, FileEntry& to);
// Copies a file or a directory tree onto the destination, replacing what was there. The copy is
// built beside the destination first, so a failed copy leaves the destination as it was.
bool CopyFileOrDirectory(FileEntry& from, FileEntry& to);
// Renames inside one file system when it can, else copies and then deletes the source.
bool MoveFileOrDirectory(FileEntry& from, FileEntry& to);
// Creates every missing directory of the path; true when the path is a directory afterwards.
bool CreateDirectoryWithParents(const char* path);
