// user.reg's text, in the registry editor's export format, to and from the in-memory hive.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "hive.h"

namespace ppc::registry {

constexpr std::size_t kMaxHiveBytes = 64u * 1024 * 1024;

// Reads the bytes of a user.reg (UTF-8, or UTF-16LE after its byte-order mark) into `hive`, the
// key HKEY_CURRENT_USER. Any length is checked before use, so that no input can make it read
// outside `bytes`; false, with "line N: why", for anything it cannot take as written.
bool parseHive(std::string_view bytes, Key* hive, std::string* problem);

// The text of a hive, in UTF-8; parseHive reads it back as it was.
std::string writeHive(const Key& hive);

// Whether a key or value name survives the file as it is: no line break, no lone surrogate.
bool isWritableName(std::u16string_view name);

}  // namespace ppc::registry
