// The layer's run-time settings: where the device's store lives and how the process was started.
#pragma once

#include <filesystem>
#include <string>

#include "core/ui_language.h"

namespace ppc {

struct Runtime {
    // Host folder that holds the device's file store and user.reg.
    std::filesystem::path deviceRoot;
    // False when the root or the program's folder could not be created or used: every file and
    // registry call then fails as on a device whose store is unusable.
    bool deviceUsable = true;
    // A font file that replaces fontconfig's choice for every face (VORNIK_FONT), so that tests
    // get the same pixels on every machine.
    std::string fontFile;
    // The language of the device's user interface, fixed at start-up from the player's locale:
    // the resources, the system texts and the layer's own words follow it.
    UiLanguage uiLanguage = UiLanguage::French;
};

// The run's settings, set by the start-up; part of the core's state of a run (core/run_state.h).
Runtime& runtime();

}  // namespace ppc
