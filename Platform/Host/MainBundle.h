#pragma once
// The application package's folder and its resources by name and type: "LaunchImage" of
// type "png" is the file LaunchImage.png of the folder. Main thread only.
#include <string>

void SetMainBundleFolder(const std::string& folder);
const std::string& GetMainBundleFolder();
// The resource's path when the file exists, else "".
std::string PathForResource(const std::string& name, const std::string& type);
