#pragma once
// The generated module configurations by operation name ("read" + manager class name +
// "Configuration"); a manager finds its own when it is created.
#include <string>

namespace kvinternal
{
typedef void (*ConfigurationOperation)();

// Null when there is no such operation.
ConfigurationOperation FindConfigurationOperation(const std::string& name);
} // namespace kvinternal
