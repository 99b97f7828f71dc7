#pragma once
// Classes of the core class library that the script manager's required lookups name but
// that neither the runtime nor this game uses: registered empty, so the lookups succeed.
void DefineCoreLibraryPlaceholders();
