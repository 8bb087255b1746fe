// The non-throwing operator new, so that a test can make an allocation of the program fail.
#include <new>

#include "core/faults.h"

namespace {

// The throwing form does the work, so that the sanitizers' allocator still sees every block and
// its delete matches.
template <class Allocate>
void* allocateOrNull(std::size_t size, Allocate allocate) noexcept {
    DWORD ignored = 0;
    if (ppc::faults::shouldFail("new", &ignored)) return nullptr;
    try {
        return allocate(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, [](std::size_t bytes) { return ::operator new(bytes); });
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return allocateOrNull(size, [](std::size_t bytes) { return ::operator new[](bytes); });
}
