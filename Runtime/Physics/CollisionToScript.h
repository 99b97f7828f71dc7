#pragma once
// The script-side Collision of a 3D contact report, for the side that receives it.
class ScriptingObject;
template <class T> class Ref;
struct ContactReport;

void ConvertCollisionToScript(const ContactReport& report, Ref<ScriptingObject>& result);
