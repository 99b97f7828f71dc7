#pragma once
// What the bridge needs of the script manager: its loaded script images in load order and
// the wrapper class registered for a class ID. The script manager installs itself; with
// none installed there are no script images and no wrapper classes.
#include "Runtime/Scripting/ScriptingBridgeTypes.h"

class ScriptingManagerServices
{
public:
    virtual ~ScriptingManagerServices() {}
    virtual int GetScriptImageCount() const = 0;
    virtual ManagedImage GetScriptImage(int index) const = 0;
    // Null when no wrapper class is registered for exactly this class ID.
    virtual ManagedClass WrapperClassForClassID(int classID) const = 0;
};

ScriptingManagerServices* GetScriptingManagerServices();
void SetScriptingManagerServices(ScriptingManagerServices* services);
