#pragma once
// How a library records its classes from its registration call: the IMPLEMENT_CLASS line
// beside each class defines OrvexRecordClass_<name>, and RecordLibraryClasses calls it for
// every row of RegisteredClasses.h that names the library. No static object or link
// option keeps a class in the program: the call refers to it.
#include "Runtime/Core/BaseClasses/RegisteredClasses.h"

// C linkage: a class defined inside a namespace still defines this one global function.
#define ORVEX_DECLARE_RECORD_CLASS(id, name, base, abstract, library)                                        \
    extern "C" void OrvexRecordClass_##name();
ORVEX_REGISTERED_CLASSES(ORVEX_DECLARE_RECORD_CLASS)
#undef ORVEX_DECLARE_RECORD_CLASS

// Records the callbacks (and, above the core, the transfer functions) of every class of
// the library, in class-ID order. Calling it again changes nothing. Rows of other
// libraries sit in discarded branches and need no definition in this program.
template <ClassLibrary kLibrary> void RecordLibraryClasses()
{
#define ORVEX_RECORD_LIBRARY_CLASS(id, name, base, abstract, library)                                        \
    if constexpr (ClassLibrary::library == kLibrary)                                                         \
        OrvexRecordClass_##name();
    ORVEX_REGISTERED_CLASSES(ORVEX_RECORD_LIBRARY_CLASS)
#undef ORVEX_RECORD_LIBRARY_CLASS
}
