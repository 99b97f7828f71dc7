#pragma once
// The in-memory folder of a stream: "mem:/" and the first file's last path component when
// that names a bundle or player build ("CAB-", "BuildPlayer-", "CustomAssetBundle-"), else
// the first free "mem:/OrvexWebStream-<n>".
#include <string>
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Serialize/WebStream/WebStreamHeader.h"

class ContainedFileWriter;
class WebStreamEntrySink;

// Creates the folder through the sink and answers its path; empty when no name can be used.
std::string ChooseMemoryFolderName(const dynamic_array<WebStreamFileEntry>& entries, WebStreamEntrySink& sink);

// Chooses the folder for the writer's sink and hands it to the writer; false (with the
// create-directory error in errorText) when there is no sink or no free name.
bool AssignMemoryFolder(ContainedFileWriter& writer, const dynamic_array<WebStreamFileEntry>& entries,
                        std::string& errorText);
