// The names a fault may be set on: each call of the layer that asks the fault table, and the special points.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>

namespace ppc::faults {

// Kept sorted, so that a name is found by a binary search. A fault point's name must be here (it
// does not compile otherwise), and a test checks that every name here is asked by some source.
inline constexpr std::array<std::string_view, 46> kFailableNames = {
    "AppendMenuW",
    "CloseHandle",
    "CommandBar_AddBitmap",
    "CreateAcceleratorTableW",
    "CreateCompatibleDC",
    "CreateDirectoryW",
    "CreateFileW",
    "CreateMenu",
    "CreatePen",
    "CreatePopupMenu",
    "CreateSolidBrush",
    "CreateWindowExW",
    "DeleteFileW",
    "DeviceStore",  // preparing the device folder at start-up
    "DialogBoxIndirectParamW",
    "FindResourceW",
    "FolderLock",  // locking the device folder itself at start-up, as a host that cannot (NFS)
    "FormatMessageW",
    "GetFileAttributesW",
    "GetFileSize",
    "GetModuleFileNameW",
    "HiveRename",  // putting user.reg's temporary file in its place
    "HiveWrite",   // writing user.reg's temporary file
    "InsertMenuW",
    "LoadAcceleratorsW",
    "LoadBitmapW",
    "MessageBoxW",
    "ReadFile",
    "RegCloseKey",
    "RegCreateKeyExW",
    "RegDeleteKeyW",
    "RegDeleteValueW",
    "RegOpenKeyExW",
    "RegQueryValueExW",
    "RegSetValueExW",
    "RegisterClassW",
    "SHCreateMenuBar",
    "SHInitDialog",
    "SHSipInfo",
    "SetFilePointer",
    "TB_ADDBUTTONS",
    "TrackPopupMenuEx",
    "WriteFile",
    "new",  // the program's new (std::nothrow)
    "wsprintfW",
    "wvsprintfW",
};
static_assert(std::is_sorted(kFailableNames.begin(), kFailableNames.end()));

constexpr bool isFailable(std::string_view name) {
    return std::binary_search(kFailableNames.begin(), kFailableNames.end(), name);
}

// Never defined: a constant evaluation that reaches it fails, which is how a fault point named
// outside the table is refused at compile time.
void faultPointNameIsNotInTheTable();

// The name a fault point asks the table under.
class FaultName {
public:
    consteval FaultName(const char* name) : name_(name) {
        if (!isFailable(name_)) faultPointNameIsNotInTheTable();
    }
    constexpr std::string_view view() const { return name_; }

private:
    std::string_view name_;
};

}  // namespace ppc::faults
