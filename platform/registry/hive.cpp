// Lookups and changes in the in-memory hive.
#include "hive.h"

#include "kernel/case_fold.h"

namespace ppc::registry {

namespace {

std::u16string folded(std::u16string_view name) {
    std::u16string result(name);
    for (char16_t& unit : result) unit = kernel::foldCase(unit);
    return result;
}

template <class Index>
const std::size_t* positionIn(const Index& index, std::u16string_view name) {
    const auto found = index.find(folded(name));
    return found == index.end() ? nullptr : &found->second;
}

// After an erase, the items behind it have moved one place down.
template <class Items, class Index>
void eraseAt(Items& items, Index& index, std::u16string_view name) {
    const auto found = index.find(folded(name));
    const std::size_t position = found->second;
    index.erase(found);
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(position));
    for (auto& [ignored, other] : index) {
        if (other > position) --other;
    }
}

}  // namespace

const Value* Key::findValue(std::u16string_view valueName) const {
    const std::size_t* position = positionIn(valueIndex_, valueName);
    return position ? &values_[*position] : nullptr;
}

bool Key::setValue(std::u16string_view valueName, DWORD type, std::vector<BYTE> data) {
    if (const std::size_t* position = positionIn(valueIndex_, valueName)) {
        Value& value = values_[*position];
        if (value.type == type && value.data == data) return false;
        value.type = type;
        value.data = std::move(data);
        return true;
    }
    valueIndex_.emplace(folded(valueName), values_.size());
    values_.push_back(Value{std::u16string(valueName), type, std::move(data)});
    return true;
}

bool Key::removeValue(std::u16string_view valueName) {
    if (!positionIn(valueIndex_, valueName)) return false;
    eraseAt(values_, valueIndex_, valueName);
    return true;
}

const Key* Key::findSubkey(std::u16string_view keyName) const {
    const std::size_t* position = positionIn(subkeyIndex_, keyName);
    return position ? &subkeys_[*position] : nullptr;
}

Key* Key::findSubkey(std::u16string_view keyName) {
    return const_cast<Key*>(static_cast<const Key*>(this)->findSubkey(keyName));
}

Key& Key::subkey(std::u16string_view keyName, bool* created) {
    if (created) *created = false;
    if (Key* found = findSubkey(keyName)) return *found;
    if (created) *created = true;
    subkeyIndex_.emplace(folded(keyName), subkeys_.size());
    subkeys_.emplace_back(keyName);
    return subkeys_.back();
}

bool Key::removeSubkey(std::u16string_view keyName) {
    if (!positionIn(subkeyIndex_, keyName)) return false;
    eraseAt(subkeys_, subkeyIndex_, keyName);
    return true;
}

const Key* findKey(const Key& root, const KeyPath& path) {
    const Key* key = &root;
    for (const std::u16string& name : path) {
        key = key->findSubkey(name);
        if (!key) return nullptr;
    }
    return key;
}

Key* findKey(Key& root, const KeyPath& path) {
    return const_cast<Key*>(findKey(static_cast<const Key&>(root), path));
}

Key& makeKey(Key& root, const KeyPath& path, bool* created) {
    if (created) *created = false;
    Key* key = &root;
    for (const std::u16string& name : path) key = &key->subkey(name, created);
    return *key;
}

}  // namespace ppc::registry
