#pragma once
// Answers about the device and the system. Text answers are computed on first use and kept
// for the run (never freed); a query that found nothing is asked again on the next call.
#include <string>

// The vendor identifier: a random UUID in upper-case text, made once per installation and
// kept in the file "VendorIdentifier" of the application's library folder. Null when the
// folder is unknown or the file can be neither read nor written.
const char* GetVendorIdentifier();
// The same identifier kept in a cache of its own (the engine's device unique identifier).
const char* GetDeviceUniqueIdentifier();
// What GetVendorIdentifier reads or makes in the given folder; empty on failure.
std::string LoadOrCreateVendorIdentifier(const std::string& folder);

// The phone system this player reports, and the host's system version (SystemVersion.h).
const char* GetSystemName();
const char* GetSystemVersion();
// "<system name> <system version>".
std::string GetOperatingSystemDescription();
// The machine's hardware name (uname's machine field, "x86_64" on this host).
const char* GetDeviceModel();
// The processor architecture's name, "UNKNOWN" when the system gives none.
std::string GetProcessorArchitectureName();
// Processors of the machine; asked again while below 1.
int QueryProcessorCount();
// Physical memory in megabytes, counted in 64 bits (capped at the largest 32-bit value);
// 0 when unknown, which is asked again next time.
int GetPhysicalMemoryMB();
