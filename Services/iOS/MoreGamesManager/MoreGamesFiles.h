#pragma once
// Where the more-games page lives: the folder "mg/" of the documents folder, its entry
// file "index.html" and the page copy the web view loads, named by the format
// "index?source=%@&.html" with the main bundle's identifier.
#include <string>

namespace MoreGamesFiles
{
// The documents folder (the application's, unless a test gave another).
std::string DocumentsFolder();
// The documents folder joined with "mg" (no trailing slash).
std::string PageFolder();
std::string LocalIndexPath();
std::string LocalRenamedPath();
// Makes the page copy from "index.html" when it is missing; true when the copy exists then.
bool HasContent();
// Removes the page copy when "index.html" is there too, so the next HasContent copies the
// current page.
void DropStalePageCopy();
// Tests point the documents folder elsewhere; empty goes back to the application's.
void SetDocumentsFolderOverride(const std::string& folder);
} // namespace MoreGamesFiles
