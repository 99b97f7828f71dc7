#pragma once
// The text module's services to the immediate-mode GUI and engine clean-up.
// Reached through the module interface registry (ModuleInterfaces.h); its operations are
// the ones the providing module offers.
namespace TextRendering
{
class ITextRendering
{
public:
    virtual ~ITextRendering() = 0;
};

inline ITextRendering::~ITextRendering() {}
} // namespace TextRendering
