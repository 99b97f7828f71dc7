#pragma once
// The application package on this host: the data builder writes the information dictionary
// and the launch images into the data folder, so the shell reads them from there.
#include <string>

// Fills the main bundle's dictionary from the data folder's file (a folder without one
// leaves it empty; a file that cannot be read is logged and leaves it empty) and keeps the
// folder for the package's resources. Called at launch, before the shell reads any key.
void InstallApplicationPackage(const std::string& dataFolder);
// Forgets the folder and empties the dictionary again.
void RemoveApplicationPackage();

// The resource's file in the package's folder, else in the main bundle; "" when neither has it.
std::string PathForPackageResource(const std::string& name, const std::string& type);
