// The four predefined roots, indexed by the commands' Root field.
#pragma once

#include "platform/registry_store.h"

namespace tarn {

using platform::kRegistryRootNames;
using platform::RegistryRootName;

}  // namespace tarn
