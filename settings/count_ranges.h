// The hole and colour counts a game may have: what the Options dialog lets through and the settings
// store takes from the registry.
#pragma once

#include <windows.h>

#include "model/peg_row.h"
#include "render/drawing_objects.h"

struct CountRange {
    WORD lowest;
    WORD highest;
    constexpr bool holds(DWORD count) const { return count >= lowest && count <= highest; }
};

// No more holes than a row has, no more colours than the palette has, and no fewer colours than a
// code without repeated colours needs.
constexpr CountRange HOLE_COUNT_RANGE{3, MAX_HOLES};
constexpr CountRange COLOR_COUNT_RANGE{6, MAX_COLORS};
