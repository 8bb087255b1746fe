// DialogBoxIndirectParamW and EndDialog: a dialog made from its template, run modally, ended on request.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "display/device_geometry.h"
#include "gdi/layer_gdi.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "resources/module.h"
#include "resources/modules.h"
#include "user/dialog_state.h"
#include "user/dialog_template.h"
#include "user/dialogs.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

// On the device a template in memory carries no length. One that lies in a module's resources is
// read no further than its resource; any other is the program's own memory, read as far as it
// goes, which for a whole template is never further than this.
constexpr std::size_t kLongestTemplateInMemory = std::size_t{16} << 20;

bool holds(std::span<const unsigned char> data, const void* start) {
    const auto at = reinterpret_cast<std::uintptr_t>(start);
    const auto first = reinterpret_cast<std::uintptr_t>(data.data());
    return !data.empty() && at >= first && at < first + data.size();
}

std::span<const unsigned char> templateBytes(HINSTANCE instance, const void* start) {
    const DWORD error = GetLastError();
    for (HINSTANCE module : {instance, resources::mainModule()}) {
        const resources::ModuleObject* found = resources::findModule(module);
        if (!found) continue;
        for (const resources::ResourceEntry& entry : found->entries) {
            if (!holds(entry.data, start)) continue;
            SetLastError(error);
            const auto offset = reinterpret_cast<std::uintptr_t>(start) -
                                reinterpret_cast<std::uintptr_t>(entry.data.data());
            return entry.data.subspan(static_cast<std::size_t>(offset));
        }
    }
    SetLastError(error);
    return {static_cast<const unsigned char*>(start), kLongestTemplateInMemory};
}

// A class or title field as CreateWindowExW takes it. Ordinals that name no predefined class are
// atoms; a title ordinal is handed on as the platform does: 0xFFFF, the ordinal, then 0.
class NameArgument {
public:
    NameArgument(const TemplateName& name, bool isClass) {
        switch (name.kind) {
            case TemplateName::Kind::None: text_ = isClass ? kDialogClassName : u""; break;
            case TemplateName::Kind::Text: text_ = name.text; break;
            case TemplateName::Kind::Ordinal:
                if (!isClass) {
                    text_ = std::u16string{u'\xFFFF', static_cast<char16_t>(name.ordinal)};
                } else if (const std::u16string_view predefined = predefinedClassName(name.ordinal);
                           !predefined.empty()) {
                    text_ = predefined;
                } else {
                    atom_ = name.ordinal;
                }
                break;
        }
    }
    LPCWSTR get() const { return atom_ ? MAKEINTRESOURCEW(atom_) : text_.c_str(); }

private:
    std::u16string text_;
    WORD atom_ = 0;
};

struct Pixels {
    int x, y, width, height;
};

Pixels toPixels(const DialogUnits& units, const DialogState& state) {
    return Pixels{MulDiv(units.x, state.baseWidth, 4), MulDiv(units.y, state.baseHeight, 8),
                  MulDiv(units.cx, state.baseWidth, 4), MulDiv(units.cy, state.baseHeight, 8)};
}

// The template's font, or the system font without DS_SETFONT, with its base units.
bool chooseFont(const DialogTemplate& dialogTemplate, DialogState* state) {
    if (dialogTemplate.hasFont) {
        state->font = gdi::createDialogFont(dialogTemplate.faceName.c_str(), dialogTemplate.pointSize);
        state->ownsFont = state->font != nullptr;
    }
    if (!state->font) state->font = static_cast<HFONT>(GetStockObject(SYSTEM_FONT));
    return gdi::dialogBaseUnits(state->font, &state->baseWidth, &state->baseHeight) != FALSE;
}

// Where the dialog goes: relative to its owner's client area, or to the work area without an
// owner; centred in the work area with DS_CENTER; on the screen with DS_ABSALIGN.
POINT screenPlace(const DialogTemplate& dialogTemplate, const Pixels& client, int frame, HWND owner) {
    const int width = client.width + 2 * frame;
    const int height = client.height + 2 * frame;
    if (dialogTemplate.style & DS_CENTER) {
        return POINT{(display::kScreenWidth - width) / 2,
                     display::kWorkAreaTop + std::max(0, (display::kWorkAreaHeight - height) / 2)};
    }
    if (dialogTemplate.style & DS_ABSALIGN) return POINT{client.x, client.y};
    POINT origin{0, display::kWorkAreaTop};
    if (owner) {
        origin = POINT{0, 0};
        ClientToScreen(owner, &origin);
    }
    return POINT{origin.x + client.x, origin.y + client.y};
}

HWND createFrame(const DialogTemplate& dialogTemplate, std::unique_ptr<DialogState> state, HWND owner) {
    const Pixels client = toPixels(dialogTemplate.place, *state);
    const DWORD style = dialogTemplate.style & ~static_cast<DWORD>(WS_VISIBLE | WS_CHILD);
    const int frame = (style & WS_BORDER) ? 1 : 0;
    const POINT at = screenPlace(dialogTemplate, client, frame, owner);
    const Band band = (dialogTemplate.exStyle & WS_EX_TOPMOST) ? Band::Topmost : Band::Normal;
    const NameArgument className(dialogTemplate.windowClass, true);
    // A dialog's title is text; an ordinal there names nothing to show.
    const bool titled = dialogTemplate.title.kind == TemplateName::Kind::Text;
    const NameArgument title(titled ? dialogTemplate.title : TemplateName{}, false);
    HWND dialog = createLayerWindow(band, dialogTemplate.exStyle, className.get(), title.get(), style, at.x, at.y,
                                    client.width + 2 * frame, client.height + 2 * frame,
                                    owner ? topLevelOf(owner) : nullptr, nullptr);
    if (!dialog) return nullptr;
    setWindowState(dialog, std::move(state));
    return dialog;
}

// Controls in template order, which is the tab order, each given the dialog's font.
bool createControls(HWND dialog, HINSTANCE instance, const DialogTemplate& dialogTemplate) {
    const DialogState* state = dialogState(dialog);
    for (const DialogItemTemplate& item : dialogTemplate.items) {
        const Pixels place = toPixels(item.place, *state);
        const NameArgument className(item.windowClass, true);
        const NameArgument title(item.title, false);
        void* creationData = item.creationData.empty() ? nullptr : const_cast<unsigned char*>(item.creationData.data());
        HWND control = CreateWindowExW(item.exStyle, className.get(), title.get(), item.style | WS_CHILD, place.x,
                                       place.y, place.width, place.height, dialog,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(item.id)), instance, creationData);
        if (!findWindow(dialog)) return false;
        state = dialogState(dialog);
        if (!control) {
            if (dialogTemplate.style & DS_NOFAILCREATE) continue;
            return false;
        }
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(state->font), FALSE);
    }
    return true;
}

// The dialog's default push button, until DM_SETDEFID names another: the first control made with
// BS_DEFPUSHBUTTON, whose style then moves with the focus.
void noteTemplateDefault(HWND dialog) {
    const Window* w = findWindow(dialog);
    DialogState* state = dialogState(dialog);
    if (!w || !state) return;
    for (HWND child : std::vector<HWND>(w->children)) {
        if (SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON) {
            state->defaultId = static_cast<WORD>(GetDlgCtrlID(child));
            state->hasDefaultId = true;
            return;
        }
    }
}

// Destroys a dialog that could not be made, keeping the error that stopped it.
void abandon(HWND dialog) {
    const DWORD error = GetLastError();
    if (findWindow(dialog)) DestroyWindow(dialog);
    SetLastError(error);
}

HWND createDialog(HINSTANCE instance, const DialogTemplate& dialogTemplate, HWND owner, DLGPROC procedure,
                  LPARAM initParam) {
    if (!registerDialogClass()) {
        kernel::refuse(ERROR_CANNOT_FIND_WND_CLASS, "the dialog class cannot be registered");
        return nullptr;
    }
    auto state = std::make_unique<DialogState>();
    state->procedure = procedure;
    if (!chooseFont(dialogTemplate, state.get())) return nullptr;
    HWND dialog = createFrame(dialogTemplate, std::move(state), owner);
    if (!dialog) return nullptr;
    SendMessageW(dialog, WM_SETFONT, reinterpret_cast<WPARAM>(dialogState(dialog)->font), FALSE);
    if (!createControls(dialog, instance, dialogTemplate)) {
        abandon(dialog);
        return nullptr;
    }
    noteTemplateDefault(dialog);
    const HWND first = GetNextDlgTabItem(dialog, nullptr, FALSE);
    const LRESULT wantsFocus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), initParam);
    if (!findWindow(dialog)) {
        kernel::refuse(ERROR_INVALID_WINDOW_HANDLE, "the dialog was destroyed by its WM_INITDIALOG");
        return nullptr;
    }
    if (wantsFocus && findWindow(first)) setDialogFocus(first);
    return dialog;
}

INT_PTR runDialog(HWND dialog, HWND owner) {
    ModalLoop loop;
    loop.window = dialog;
    loop.owner = owner;
    loop.closeAnswer = IDCANCEL;
    loop.onCloseRequest = [dialog](ModalLoop&) {
        // As Escape would send it; the loop then ends with IDCANCEL unless the dialog ended itself.
        if (findWindow(dialog)) SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    };
    loop.preTranslate = [dialog](ModalLoop&, const MSG& message) {
        MSG copy = message;
        return IsDialogMessageW(dialog, &copy) != FALSE;
    };
    dialogState(dialog)->loop = &loop;
    ShowWindow(dialog, SW_SHOW);
    INT_PTR result = runModalLoop(loop);
    if (DialogState* still = dialogState(dialog)) {
        still->loop = nullptr;
        if (still->ended) result = still->result;
    }
    if (findWindow(dialog)) DestroyWindow(dialog);
    return result;
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

INT_PTR WINAPI DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner,
                                       DLGPROC dialogProcedure, LPARAM initParam) {
    if (ppc::kernel::failNow("DialogBoxIndirectParamW")) return -1;
    if (!dialogTemplate) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "no template");
        return -1;
    }
    if (owner && !checkedWindow(owner)) return -1;
    DialogTemplate parsed;
    if (!readDialogTemplate(templateBytes(instance, dialogTemplate), &parsed)) return -1;
    HWND dialog = createDialog(instance, parsed, owner, dialogProcedure, initParam);
    if (!dialog) return -1;
    // Ended during its initialisation: never shown.
    if (const DialogState* state = dialogState(dialog); state->ended) {
        const INT_PTR result = state->result;
        DestroyWindow(dialog);
        return result;
    }
    return runDialog(dialog, owner);
}

BOOL WINAPI EndDialog(HWND dialog, INT_PTR result) {
    DialogState* state = checkedDialog(dialog);
    if (!state) return FALSE;
    state->ended = true;
    state->result = result;
    if (state->loop) endModalLoop(*state->loop, result);
    return TRUE;
}
