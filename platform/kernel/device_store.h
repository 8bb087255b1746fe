// The device's file store on the host: mapping device paths into the root, and preparing it.
#pragma once

#include <filesystem>
#include <string>

#include <windows.h>

namespace ppc::kernel {

// The host path of a device path ("\A\B" or "A\B", both from the root). Fails with an error code
// (and no host access) for a path that would leave the root, is empty or is too long, and when
// the store is unusable.
bool hostPath(LPCWSTR devicePath, std::filesystem::path* result, DWORD* error);

// Creates the root (mode 0700) and the program's folder "Program Files/Vornik" when missing, and
// makes the root the runtime's device root; *installed (when given) says whether this call made the
// program's folder, as installing the program on the device did. On failure, marks the store
// unusable and answers false with one line for standard error.
bool prepareDeviceStore(const std::filesystem::path& root, std::string* problem, bool* installed = nullptr);

// The root of the device store: $VORNIK_DEVICE_DIR, else $XDG_DATA_HOME/vornik, else
// ~/.local/share/vornik.
std::filesystem::path defaultDeviceRoot();

// The layer's own cache folder on the host, outside the device root: $XDG_CACHE_HOME/vornik, else
// ~/.cache/vornik; empty when there is no home.
std::string defaultCacheFolder();

}  // namespace ppc::kernel
