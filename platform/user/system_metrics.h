// What the layer's teardown needs of the system colours.
#pragma once

#include <windows.h>

namespace ppc::user {

// Deletes the brushes GetSysColorBrush made; new ones are made on the next call.
void releaseSystemBrushes();

}  // namespace ppc::user
