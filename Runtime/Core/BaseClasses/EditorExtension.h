#pragma once
// The base of game objects, components and named objects; adds nothing to Object.
#include "Runtime/Core/BaseClasses/ClassDeclaration.h"

class EditorExtension : public Object
{
    REGISTER_DERIVED_CLASS(EditorExtension, Object)
public:
    explicit EditorExtension(MemoryLabel label) : Object(label) {}

    template <class TransferFunction> void Transfer(TransferFunction& transfer) { Super::Transfer(transfer); }
};
