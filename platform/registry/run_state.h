// What the registry holds for one run: the hive as read from user.reg. Its tear-down makes it fresh
// again, so that the next run reads the user.reg of its own device root.
#pragma once

#include <filesystem>
#include <optional>

#include "core/area_state.h"
#include "registry/hive.h"

namespace ppc::registry {

// The hive of a device root, from the first call that needed it (registry/hive_store.h).
struct LoadedHive {
    std::filesystem::path root;
    Key hive;
};

struct RunState {
    std::optional<LoadedHive> hive;
};

inline void tearDown() {
    renewAreaState<RunState>();
}

}  // namespace ppc::registry
