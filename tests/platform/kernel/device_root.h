// A fresh device root for one test, in a folder of its own, leaving no fault or handle behind.
#pragma once

#include <filesystem>
#include <string>

#include "core/faults.h"
#include "core/handle_table.h"
#include "support/device_store_root.h"
#include "support/temp_dir.h"

namespace testing_support {

class DeviceRoot {
public:
    DeviceRoot() : root_(host_.path() / "device") { prepared_ = useDeviceRoot(root_, &problem_); }
    ~DeviceRoot() {
        ppc::faults::clear();
        ppc::handles().clear();
    }
    DeviceRoot(const DeviceRoot&) = delete;
    DeviceRoot& operator=(const DeviceRoot&) = delete;

    // The device's root folder, and the host folder around it (for what must stay outside).
    const std::filesystem::path& root() const { return root_; }
    const std::filesystem::path& outside() const { return host_.path(); }
    std::filesystem::path operator/(const std::string& name) const { return root_ / name; }
    bool prepared() const { return prepared_; }
    const std::string& problem() const { return problem_; }

private:
    TempDir host_;
    std::filesystem::path root_;
    bool prepared_ = false;
    std::string problem_;
};

}  // namespace testing_support
