#pragma once
// The banner ad manager's plug-in registration. The manager itself (its modules, requests
// and events) comes with the banner service.
namespace kvutil
{
class AdManager
{
public:
    static void RegisterPlugin();
};
} // namespace kvutil
