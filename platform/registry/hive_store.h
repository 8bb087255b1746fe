// The hive of the current device root, read from <root>/user.reg and written back on every change.
#pragma once

#include <windows.h>

#include "core/trace.h"
#include "hive.h"

namespace ppc::registry {

// The hive as user.reg holds it; null, with the code in `error`, when the device store is
// unusable or user.reg cannot be read. A user.reg that cannot be parsed, or that is no regular file
// (a link, a pipe, a device: never followed nor waited on), is set aside as user.reg.bad with one
// line on standard error, and the hive starts empty.
const Key* currentHive(LONG* error, trace::Site site = {});

// Writes `next` as user.reg (a temporary file in the same folder, flushed, renamed over it) and
// only then makes it the current hive; on failure the file and the hive both stay as they were.
// A hive whose text would be larger than a hive may be (kMaxHiveBytes) is not written:
// ERROR_NOT_ENOUGH_MEMORY, as a device whose store is full answers.
// Faults "HiveWrite" and "HiveRename" make the two steps fail.
LONG commitHive(Key next, trace::Site site = {});

}  // namespace ppc::registry
