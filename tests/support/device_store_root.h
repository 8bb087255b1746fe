// Pointing the layer's file store and registry at a folder of the test's own.
#pragma once

#include <filesystem>
#include <string>

#include "core/runtime.h"
#include "kernel/device_store.h"

namespace testing_support {

// Makes `root` the device root, prepared as the layer's start-up prepares it; false, with the
// reason in `problem`, when it cannot be used.
inline bool useDeviceRoot(const std::filesystem::path& root, std::string* problem) {
    ppc::runtime().deviceRoot = root;
    ppc::runtime().deviceUsable = true;
    return ppc::kernel::prepareDeviceStore(root, problem);
}

}  // namespace testing_support
