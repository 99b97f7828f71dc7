#pragma once
// Animator controllers made from their sources: each layer's states compiled into the
// controller's blob, with the IDs the animator reports (a state's name, its
// "Machine.State" path and its full path under the layer; a transition's
// "Source -> Destination" name) and their names in the controller's table.
#include <map>
#include <string>
#include <vector>
#include "Tools/PlayerDataBuilder/AnimationSources.h"

class Object;

// The asset of the named source: a controller with the clips its states play, or a clip.
// Assets already in made (by name) are reused; what is made is entered there and appended to
// objects in the order a file stores it (clips before their controller). Null with the
// source file, the place and the reason.
Object* MakeAnimationAsset(const std::string& name, const std::map<std::string, AnimationSource>& sources,
                           std::map<std::string, Object*>& made, std::vector<Object*>& objects, std::string& error);
