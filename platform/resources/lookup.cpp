// Finding a module's resources in the player's language: FindResourceW, LoadResource, LockResource, SizeofResource.
#include <cstdio>
#include <memory>
#include <string>

#include "core/utf.h"
#include "kernel/case_fold.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "resources/module.h"
#include "resources/modules.h"

namespace ppc::resources {

namespace {

// "no resource 130 of type 2", or with the names a program gave them.
[[gnu::cold]] std::string missingResource(LPCWSTR name, LPCWSTR type) {
    std::string text = "no resource";
    for (const LPCWSTR id : {name, type}) {
        text.append(id == name ? " " : " of type ");
        if (IS_INTRESOURCE(id)) {
            char ordinal[8];
            std::snprintf(ordinal, sizeof ordinal, "%u", static_cast<unsigned>(reinterpret_cast<ULONG_PTR>(id)));
            text.append(ordinal);
        } else {
            text.append("\"").append(toUtf8(id)).append("\"");
        }
    }
    return text;
}

// What the caller asked for: MAKEINTRESOURCE, "#123" or a name.
ResourceId wantedId(LPCWSTR wanted) {
    ResourceId id;
    if (IS_INTRESOURCE(wanted)) {
        id.ordinal = static_cast<std::uint16_t>(reinterpret_cast<ULONG_PTR>(wanted));
        return id;
    }
    std::u16string_view text(wanted);
    if (text.size() > 1 && text.size() <= 6 && text[0] == u'#') {
        unsigned long value = 0;
        bool digits = true;
        for (char16_t unit : text.substr(1)) {
            if (unit < u'0' || unit > u'9') digits = false;
            value = value * 10 + static_cast<unsigned long>(unit - u'0');
        }
        if (digits && value <= 0xFFFF) {
            id.ordinal = static_cast<std::uint16_t>(value);
            return id;
        }
    }
    id.isOrdinal = false;
    id.text = text;
    return id;
}

bool matches(const ResourceId& stored, const ResourceId& wanted) {
    if (stored.isOrdinal != wanted.isOrdinal) return false;
    return stored.isOrdinal ? stored.ordinal == wanted.ordinal : kernel::equalsIgnoringCase(stored.text, wanted.text);
}

// How well an entry's language suits the player, 0 best, in the order the platform searches: the
// user's UI language itself, any of its sublanguages, language-neutral, the system's own language
// (the platform's English; this device's French), then any other.
int languageRank(WORD language, LANGID user, LANGID system) {
    if (language == user) return 0;
    if (PRIMARYLANGID(language) == PRIMARYLANGID(user)) return 1;
    if (PRIMARYLANGID(language) == LANG_NEUTRAL) return 2;
    if (PRIMARYLANGID(language) == PRIMARYLANGID(system)) return 3;
    return 4;
}

const ResourceEntry* entryOf(HMODULE moduleHandle, HRSRC resource) {
    ModuleObject* module = findModule(moduleHandle);
    if (!module) return nullptr;
    const auto* info = handles().get<ResourceInfoObject>(resource, ObjectKind::ResourceInfo);
    const HMODULE owner = moduleHandle ? moduleHandle : mainModule();
    if (!info || info->module != owner || info->index >= module->entries.size()) {
        kernel::refuse(ERROR_INVALID_HANDLE, "not a resource of that module");
        return nullptr;
    }
    return &module->entries[info->index];
}

}  // namespace

const ResourceEntry* findEntry(const ModuleObject& module, LPCWSTR name, LPCWSTR type, std::size_t* index,
                               trace::Site site) {
    if (module.entries.empty()) {
        kernel::refuse(ERROR_RESOURCE_DATA_NOT_FOUND, "a module without resources", site);
        return nullptr;
    }
    const ResourceId wantedType = wantedId(type);
    const ResourceId wantedName = wantedId(name);
    const LANGID user = GetUserDefaultUILanguage();
    const LANGID system = GetSystemDefaultUILanguage();
    bool typeSeen = false;
    const ResourceEntry* best = nullptr;
    int bestRank = 0;
    for (std::size_t i = 0; i < module.entries.size(); ++i) {
        const ResourceEntry& entry = module.entries[i];
        if (!matches(entry.type, wantedType)) continue;
        typeSeen = true;
        if (!matches(entry.name, wantedName)) continue;
        // Among equals, the first in the file.
        const int rank = languageRank(entry.language, user, system);
        if (best && rank >= bestRank) continue;
        best = &entry;
        bestRank = rank;
        if (index) *index = i;
    }
    if (!best) {
        const DWORD code = typeSeen ? ERROR_RESOURCE_NAME_NOT_FOUND : ERROR_RESOURCE_TYPE_NOT_FOUND;
        kernel::refuse(code, trace::anyOn() ? missingResource(name, type).c_str() : nullptr, site);
    }
    return best;
}

HRSRC resourceHandle(HMODULE moduleHandle, ModuleObject* module, std::size_t index) {
    HRSRC& handle = module->resourceHandles[index];
    if (!handles().find(handle, ObjectKind::ResourceInfo)) {
        auto info = std::make_unique<ResourceInfoObject>();
        info->module = moduleHandle;
        info->index = index;
        handle = static_cast<HRSRC>(handles().insert(ObjectKind::ResourceInfo, std::move(info)));
        if (!handle) kernel::refuse(ERROR_NOT_ENOUGH_MEMORY, "the handle table is full");
    }
    return handle;
}

}  // namespace ppc::resources

using namespace ppc::resources;

HRSRC WINAPI FindResourceW(HMODULE moduleHandle, LPCWSTR name, LPCWSTR type) {
    if (ppc::kernel::failNow("FindResourceW")) return nullptr;
    if (!moduleHandle) moduleHandle = mainModule();
    ModuleObject* module = findModule(moduleHandle);
    if (!module) return nullptr;
    std::size_t index = 0;
    if (!findEntry(*module, name, type, &index)) return nullptr;
    return resourceHandle(moduleHandle, module, index);
}

HGLOBAL WINAPI LoadResource(HMODULE moduleHandle, HRSRC resource) {
    const ResourceEntry* entry = entryOf(moduleHandle, resource);
    if (!entry) return nullptr;
    // Nobody writes through it: resources are read-only on the device as well.
    return const_cast<unsigned char*>(entry->data.data());
}

LPVOID WINAPI LockResource(HGLOBAL data) {
    return data;
}

DWORD WINAPI SizeofResource(HMODULE moduleHandle, HRSRC resource) {
    const ResourceEntry* entry = entryOf(moduleHandle, resource);
    return entry ? static_cast<DWORD>(entry->data.size()) : 0;
}
