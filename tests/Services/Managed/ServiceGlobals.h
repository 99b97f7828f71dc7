#pragma once
// Every global of the services framework, both halves, and of the vendor stand-ins, as at
// the start of a run: registry, message queue and receivers, languages, connector counts,
// native managers, the rewards poller.
namespace servicestest
{
void ResetServiceGlobals();
// Disposes every manager that has an instance.
void DestroyServiceManagers();
}
