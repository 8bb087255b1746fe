// Bringing another process's window to the front, from the identity that its backend gave.
#include "display.h"

namespace ppc::display {

// No backend of ours can be reached from another process yet.
bool bringToFront(std::string_view) { return false; }

}  // namespace ppc::display
