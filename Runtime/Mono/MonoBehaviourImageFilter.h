#pragma once
// A script component's OnRenderImage as an image filter of the camera on its game object:
// joined when the component is enabled, left when it is disabled.
class MonoBehaviour;
class RenderTexture;
namespace Orvex
{
class Component;
}

void AddScriptImageFilter(MonoBehaviour& behaviour);
void RemoveScriptImageFilter(MonoBehaviour& behaviour);
// The filter the camera runs: Start first when it has not run, then OnRenderImage with the
// wrappers of source and destination (null stays null); an exception is logged.
void RenderScriptImageFilter(Orvex::Component* component, RenderTexture* source, RenderTexture* destination);
