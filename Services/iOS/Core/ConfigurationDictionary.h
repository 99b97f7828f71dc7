#pragma once
// The one shared configuration dictionary that carries a module's settings from the managed
// connector to the back end being created. Main thread only.
#include <memory>
#include "Services/iOS/Core/BackendData.h"

// A fresh, empty current dictionary; the former one is dropped.
void InitConfigurationDictionary();
// Ignored without a current dictionary; a repeated key keeps the later value.
void InsertInConfigurationDictionary(const std::string& key, const std::string& value);
// Hands the current dictionary over (null when none is current); none is current afterwards.
std::unique_ptr<BackendData> TakeConfigurationDictionary();
bool HasConfigurationDictionary();
