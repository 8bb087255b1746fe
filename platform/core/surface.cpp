// Surface storage and its changed-area bookkeeping.
#include "surface.h"

#include <algorithm>

namespace ppc {

// Allocates the pixels and keeps a single bounding rectangle of what changed, so two distant marks
// also cover all that lies between them.
Surface::Surface(int w, int h, std::uint32_t fill)
    : width(std::max(w, 0)),
      height(std::max(h, 0)),
      pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

void Surface::markChanged(int left, int top, int right, int bottom) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width);
    bottom = std::min(bottom, height);
    if (right <= left || bottom <= top) return;
    // An empty rectangle stands at 0,0: a union with it would stretch a first mark of 10..20 to
    // 0..20.
    if (!hasChanges()) {
        changedLeft = left;
        changedTop = top;
        changedRight = right;
        changedBottom = bottom;
        return;
    }
    changedLeft = std::min(changedLeft, left);
    changedTop = std::min(changedTop, top);
    changedRight = std::max(changedRight, right);
    changedBottom = std::max(changedBottom, bottom);
}

}  // namespace ppc
