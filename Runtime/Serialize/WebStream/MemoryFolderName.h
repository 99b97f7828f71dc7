#pragma once
// The in-memory folder of a stream: "mem:/" and the first file's last path component when
// that names a bundle or player build ("CAB-", "BuildPlayer-", "CustomAssetBundle-"), else
// the first free "mem:/OrvexWebStream-<n>".
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

class WebStreamEntrySink;

// Creates the folder through the sink and answers its path; empty when no name can be used.
std::string ChooseMemoryFolderName(const dynamic_array<WebStreamFileEntry>& entries, WebStreamEntrySink& sink);
