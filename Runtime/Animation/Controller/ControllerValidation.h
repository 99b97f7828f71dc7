#pragma once
// Checks a freshly loaded controller blob before any Animator evaluates it: every index the
// evaluation follows must name an existing record or value.
namespace strovan
{
namespace animation
{
struct ControllerConstant;

// True when the blob is sound; otherwise logs one error naming the first fault.
bool ValidateControllerConstant(const ControllerConstant& controller);
} // namespace animation
} // namespace strovan
