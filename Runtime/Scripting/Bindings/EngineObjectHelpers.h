#pragma once
// Engine-side helpers kept beside the bindings; no script reaches them.
class Light;
class Object;
template <class T> class PPtr;

// The live object a light reference names: the instance-ID table first, else the object
// loaded from the file that stores it; null for a reference holding 0 and for an ID nothing
// answers. Its class is not checked.
Object* PPtrToLight(const PPtr<Light>* reference);
