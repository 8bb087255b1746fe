// Key handles: what each one designates and what it may do, for the registry calls.
#pragma once

#include <windows.h>

#include "core/handle_table.h"
#include "core/trace.h"
#include "hive.h"

namespace ppc::registry {

// A key handle names its key by path, so that a key removed behind it is reported as such.
struct KeyObject final : Object {
    KeyObject(KeyPath keyPath, REGSAM keyAccess) : path(std::move(keyPath)), access(keyAccess) {}
    KeyPath path;
    REGSAM access;
};

// The key that `key` designates: HKEY_CURRENT_USER (which may do anything) or a live key handle.
// Other roots and stale handles answer ERROR_INVALID_HANDLE.
LONG resolveKeyHandle(HKEY key, KeyPath* path, REGSAM* access, trace::Site site = {});

// `subKey` ("A\B"; null or empty for the key itself) appended to `path`, with its names checked.
LONG appendSubKey(LPCWSTR subKey, KeyPath* path, trace::Site site = {});

// Whether a handle opened with `granted` may do what `needed` asks.
bool allows(REGSAM granted, REGSAM needed);

// A new handle on `path`; null when the handle table is full.
HKEY newKeyHandle(KeyPath path, REGSAM access);

bool isPredefinedKey(HKEY key);

}  // namespace ppc::registry
