// Modules: the executable's own, those opened over a .res image, and GetModuleHandleW.
#include "resources/module.h"

#include <memory>

#include "kernel/failure.h"
#include "resources/embedded.h"
#include "resources/modules.h"
#include "resources/run_state.h"

extern "C" __attribute__((weak)) const unsigned char* vornik_embedded_resources(std::size_t* size) {
    *size = 0;
    return nullptr;
}

namespace ppc::resources {

namespace {

HINSTANCE insertModule(std::span<const unsigned char> image, std::vector<ResourceEntry> entries) {
    auto module = std::make_unique<ModuleObject>();
    module->image = image;
    module->resourceHandles.assign(entries.size(), nullptr);
    module->entries = std::move(entries);
    return static_cast<HINSTANCE>(handles().insert(ObjectKind::Module, std::move(module)));
}

HINSTANCE& mainModuleHandle() {
    return areaState<RunState>().mainModule;
}

}  // namespace

HINSTANCE mainModule() {
    // Made again if a test emptied the handle table since.
    HINSTANCE& module = mainModuleHandle();
    if (module && handles().find(module, ObjectKind::Module)) return module;
    std::size_t size = 0;
    const unsigned char* bytes = vornik_embedded_resources(&size);
    std::span<const unsigned char> image;
    std::vector<ResourceEntry> entries;
    if (bytes && size > 0 && parseResImage({bytes, size}, &entries)) image = {bytes, size};
    module = insertModule(image, std::move(entries));
    return module;
}

HINSTANCE openModule(std::span<const unsigned char> resImage) {
    std::vector<ResourceEntry> entries;
    if (!parseResImage(resImage, &entries)) {
        kernel::refuse(ERROR_BAD_FORMAT, "resources that cannot be read");
        return nullptr;
    }
    return insertModule(resImage, std::move(entries));
}

void closeModule(HINSTANCE moduleHandle) {
    auto* module = handles().get<ModuleObject>(moduleHandle, ObjectKind::Module);
    if (!module || moduleHandle == mainModule()) return;
    for (HRSRC resource : module->resourceHandles)
        if (resource) handles().remove(resource, ObjectKind::ResourceInfo);
    releaseSharedIcons(*module);
    for (const auto& [index, table] : module->sharedAccelerators) handles().remove(table, ObjectKind::AcceleratorTable);
    handles().remove(moduleHandle, ObjectKind::Module);
}

ModuleObject* findModule(HMODULE moduleHandle, trace::Site site) {
    if (!moduleHandle) moduleHandle = mainModule();
    auto* module = handles().get<ModuleObject>(moduleHandle, ObjectKind::Module);
    if (!module) kernel::refuseHandle(ERROR_INVALID_HANDLE, moduleHandle, ObjectKind::Module, site);
    return module;
}

}  // namespace ppc::resources

HMODULE WINAPI GetModuleHandleW(LPCWSTR moduleName) {
    // The process loads no libraries of its own, so only the executable itself is known.
    if (moduleName) {
        ppc::kernel::refuse(ERROR_MOD_NOT_FOUND, "no module but the executable");
        return nullptr;
    }
    return ppc::resources::mainModule();
}
