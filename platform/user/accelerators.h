// Keyboard accelerator tables: the ACCELERATORS resource as the resource compiler writes it.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <windows.h>

namespace ppc::user {

// Reads an RT_ACCELERATOR resource: 8-byte entries (a flags word, the key, the command, a padding
// word), the last one marked with 0x80 in its flags. A resource whose data ends before such an
// entry holds the whole entries it has, as its length says. Answers false for one without a
// single entry, reading nothing beyond `bytes`.
bool parseAcceleratorResource(std::span<const std::uint8_t> bytes, std::vector<ACCEL>* entries);

}  // namespace ppc::user
