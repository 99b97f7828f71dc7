#pragma once
// Defines the API classes of resources, asset bundles, layer masks, events and attributes.
namespace OrvexEngine
{
void DefineResourceAreaClasses();
} // namespace OrvexEngine
