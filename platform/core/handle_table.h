// The table behind every handle the layer gives out, so that a stale or foreign handle fails cleanly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ppc {

enum class ObjectKind : std::uint8_t {
    File = 1,
    RegistryKey,
    Window,
    DeviceContext,
    Brush,
    Pen,
    Bitmap,
    Font,
    Menu,
    Icon,
    Cursor,
    ResourceInfo,
    Module,
    AcceleratorTable,
};

// Everything a handle can designate.
struct Object {
    virtual ~Object() = default;
};

// Handles encode a slot, a generation and the kind, so that a handle whose object is gone, or one
// of another kind, is refused instead of reaching a wrong object.
class HandleTable {
public:
    void* insert(ObjectKind kind, std::unique_ptr<Object> object);
    Object* find(const void* handle, ObjectKind kind) const;
    // The kind a live handle designates, or 0 when it designates nothing.
    ObjectKind kindOf(const void* handle) const;
    std::unique_ptr<Object> remove(const void* handle, ObjectKind kind);
    // Why `handle` designates no object of `kind`, in a few words for the trace channel.
    [[gnu::cold]] std::string whyRefused(const void* handle, ObjectKind kind) const;
    std::size_t liveCount() const;
    // Destroys every object. The handles given out before stay refused: none made after equals one.
    void clear();

    template <class T>
    T* get(const void* handle, ObjectKind kind) const {
        return static_cast<T*>(find(handle, kind));
    }

private:
    struct Slot {
        std::unique_ptr<Object> object;
        ObjectKind kind{};
        std::uint16_t generation = 1;
    };
    const Slot* slotOf(const void* handle) const;

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
};

HandleTable& handles();

}  // namespace ppc
