#pragma once
// The device's own file system, as a kind of file system handler.
#include "Runtime/Serialize/FileSystem/FileSystemHandler.h"

class LocalFileSystemHandler : public FileSystemHandler
{
};
