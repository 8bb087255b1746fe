// The current user's registry in memory: keys and their values.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <windows.h>

namespace ppc::registry {

// The device's limits on names, and ours on what one value or one key path may hold.
constexpr std::size_t kMaxKeyNameLength = 255;
constexpr std::size_t kMaxValueNameLength = 16383;
constexpr std::size_t kMaxKeyDepth = 512;
constexpr std::size_t kMaxValueBytes = 16u * 1024 * 1024;

struct Value {
    std::u16string name;  // empty: the key's default value
    DWORD type = REG_NONE;
    std::vector<BYTE> data;

    bool operator==(const Value&) const = default;
};

// Names match whatever their case and keep the case they were made with. Values and subkeys keep
// the order they were made in; an index by folded name keeps a hand-made hive with many of them
// quick to read.
class Key {
public:
    Key() = default;
    explicit Key(std::u16string_view name) : name_(name) {}

    const std::u16string& name() const { return name_; }
    const std::vector<Value>& values() const { return values_; }
    const std::vector<Key>& subkeys() const { return subkeys_; }

    const Value* findValue(std::u16string_view valueName) const;
    // Adds the value or replaces its type and data; false when it held exactly those already.
    bool setValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data);
    bool removeValue(std::u16string_view valueName);

    const Key* findSubkey(std::u16string_view keyName) const;
    Key* findSubkey(std::u16string_view keyName);
    // The subkey of that name, made when missing.
    Key& subkey(std::u16string_view keyName, bool* created = nullptr);
    // Removes the subkey with everything below it, as the device's RegDeleteKeyW does.
    bool removeSubkey(std::u16string_view keyName);

    bool operator==(const Key&) const = default;

private:
    using Index = std::unordered_map<std::u16string, std::size_t>;

    std::u16string name_;
    std::vector<Value> values_;
    std::vector<Key> subkeys_;
    Index valueIndex_;
    Index subkeyIndex_;
};

// A key's place below the hive's root, one name per level.
using KeyPath = std::vector<std::u16string>;

const Key* findKey(const Key& root, const KeyPath& path);
Key* findKey(Key& root, const KeyPath& path);
// The key at `path`, made with its missing parents; `created` says whether the last one was new.
Key& makeKey(Key& root, const KeyPath& path, bool* created = nullptr);

}  // namespace ppc::registry
