// The system's own 32 x 32 icons (IDI_HAND, IDI_QUESTION, IDI_EXCLAMATION, IDI_ASTERISK).
#pragma once

#include <cstdint>

#include "resources/dib.h"

namespace ppc::resources {

constexpr int kSystemIconSize = 32;

// Draws the icon with that IDI_ ordinal; false for an ordinal the system has no icon for.
bool drawSystemIcon(std::uint16_t ordinal, DibImage* icon);

}  // namespace ppc::resources
