// SHSipInfo: the soft input panel's state asked for and set, as the device's shell answers.
#include <aygshell.h>

#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "shell/input_panel.h"

namespace {

bool acceptedSize(DWORD size) {
    return size == SIPINFO_DEVICE_SIZE || size == sizeof(SIPINFO);
}

BOOL refuse(DWORD error, const char* reason = nullptr, ppc::trace::Site site = {}) {
    ppc::kernel::refuse(error, reason, site);
    return FALSE;
}

}  // namespace

BOOL WINAPI SHSipInfo(UINT action, UINT, PVOID data, UINT) {
    if (ppc::kernel::failNow("SHSipInfo")) return FALSE;
    if (action != SPI_GETSIPINFO && action != SPI_SETSIPINFO) return refuse(ERROR_INVALID_PARAMETER);
    auto* info = static_cast<SIPINFO*>(data);
    if (!info || !acceptedSize(info->cbSize)) return refuse(ERROR_INVALID_PARAMETER);
    if (action == SPI_SETSIPINFO) {
        return ppc::shell::setInputPanel((info->fdwFlags & SIPF_ON) != 0) ? TRUE : refuse(ERROR_NOT_ENOUGH_MEMORY);
    }
    const bool on = ppc::shell::inputPanelIsOn();
    info->fdwFlags = on ? SIPF_ON : SIPF_OFF;
    info->rcVisibleDesktop = ppc::shell::visibleDesktop();
    info->rcSipRect = ppc::shell::kInputPanelRect;
    // No input method keeps data of its own here.
    info->dwImDataSize = 0;
    return TRUE;
}
