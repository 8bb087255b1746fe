// The objects behind module and resource handles, and the lookup that every Load* call shares.
#pragma once

#include <cstddef>
#include <map>
#include <span>
#include <vector>

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"
#include "resources/res_format.h"

namespace ppc::resources {

struct ModuleObject : Object {
    std::span<const unsigned char> image;
    std::vector<ResourceEntry> entries;
    // One HRSRC per entry, made on first lookup, so that finding a resource twice gives the
    // same handle and costs no new one.
    std::vector<HRSRC> resourceHandles;
    // Icons are shared, as the device loads them: one handle per icon group, however often it
    // is loaded; they go with the module.
    std::map<std::size_t, HICON> sharedIcons;
    // Accelerator tables likewise: one per RT_ACCELERATOR entry, destroyed with the module.
    std::map<std::size_t, HACCEL> sharedAccelerators;
};

struct ResourceInfoObject : Object {
    HMODULE module = nullptr;
    std::size_t index = 0;
};

// The module behind an instance handle, null meaning the running executable; null with
// ERROR_INVALID_HANDLE set for anything else that is not a live module.
ModuleObject* findModule(HMODULE module, trace::Site site = {});

// The entry of `module` with that type and name (ordinals, strings compared case-insensitively, or
// "#123") in the language that suits the user's UI language best, as every Load* call finds it.
// Null with ERROR_RESOURCE_DATA_NOT_FOUND (no resources at all), ERROR_RESOURCE_TYPE_NOT_FOUND
// or ERROR_RESOURCE_NAME_NOT_FOUND set.
const ResourceEntry* findEntry(const ModuleObject& module, LPCWSTR name, LPCWSTR type, std::size_t* index = nullptr,
                               trace::Site site = {});

// Destroys the icons loaded from a module that is closing.
void releaseSharedIcons(ModuleObject& module);

// The HRSRC of one entry of a module.
HRSRC resourceHandle(HMODULE moduleHandle, ModuleObject* module, std::size_t index);

}  // namespace ppc::resources
