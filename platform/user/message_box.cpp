// MessageBoxW: a modal box centred in the work area: caption, icon, wrapped text, buttons in the device's language.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/runtime.h"
#include "core/utf.h"
#include "display/device_geometry.h"
#include "kernel/failure.h"
#include "kernel/fault_point.h"
#include "user/default_push_button.h"
#include "user/layer_windows.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

constexpr const WCHAR* kMessageBoxClass = u"ppcMessageBox";

// The box's geometry: its width leaves 8 pixels of the screen on either side, the rest is in
// pixels of its client area.
constexpr int kBoxWidth = display::kScreenWidth - 2 * 8;
constexpr int kMargin = 8;
constexpr int kIconSize = 32;
constexpr int kTextGap = 8;
constexpr int kButtonHeight = 21;
constexpr int kButtonMinWidth = 56;
constexpr int kButtonPadding = 16;
constexpr int kButtonGap = 8;
constexpr int kCaptionPadding = 4;

struct BoxButton {
    int id;
    const WCHAR* label;
};

struct BoxKind {
    std::vector<BoxButton> buttons;
    INT_PTR escapeAnswer = 0;  // 0: Escape does nothing
    INT_PTR closeAnswer = IDOK;
};

// The box's own words, in the device's two languages.
struct BoxWords {
    const WCHAR* ok;
    const WCHAR* cancel;
    const WCHAR* yes;
    const WCHAR* no;
    const WCHAR* abort;
    const WCHAR* retry;
    const WCHAR* ignore;
    const WCHAR* caption;  // when the caller gives none
};

constexpr BoxWords kFrenchWords{u"OK", u"Annuler", u"Oui", u"Non", u"Abandonner", u"Réessayer", u"Ignorer", u"Erreur"};
constexpr BoxWords kEnglishWords{u"OK", u"Cancel", u"Yes", u"No", u"Abort", u"Retry", u"Ignore", u"Error"};

const BoxWords& boxWords() {
    return runtime().uiLanguage == UiLanguage::English ? kEnglishWords : kFrenchWords;
}

bool boxKind(UINT type, BoxKind* kind) {
    const BoxWords& words = boxWords();
    switch (type & MB_TYPEMASK) {
        case MB_OK: *kind = BoxKind{{{IDOK, words.ok}}, IDOK, IDOK}; return true;
        case MB_OKCANCEL:
            *kind = BoxKind{{{IDOK, words.ok}, {IDCANCEL, words.cancel}}, IDCANCEL, IDCANCEL};
            return true;
        case MB_ABORTRETRYIGNORE:
            *kind = BoxKind{{{IDABORT, words.abort}, {IDRETRY, words.retry}, {IDIGNORE, words.ignore}}, 0, IDABORT};
            return true;
        case MB_YESNOCANCEL:
            *kind = BoxKind{{{IDYES, words.yes}, {IDNO, words.no}, {IDCANCEL, words.cancel}}, IDCANCEL, IDCANCEL};
            return true;
        case MB_YESNO: *kind = BoxKind{{{IDYES, words.yes}, {IDNO, words.no}}, 0, IDNO}; return true;
        case MB_RETRYCANCEL:
            *kind = BoxKind{{{IDRETRY, words.retry}, {IDCANCEL, words.cancel}}, IDCANCEL, IDCANCEL};
            return true;
        default: return false;
    }
}

HICON boxIcon(UINT type) {
    switch (type & MB_ICONMASK) {
        case MB_ICONHAND: return LoadIconW(nullptr, IDI_HAND);
        case MB_ICONQUESTION: return LoadIconW(nullptr, IDI_QUESTION);
        case MB_ICONEXCLAMATION: return LoadIconW(nullptr, IDI_EXCLAMATION);
        case MB_ICONASTERISK: return LoadIconW(nullptr, IDI_ASTERISK);
        default: return nullptr;
    }
}

struct MessageBoxState : WindowState {
    ~MessageBoxState() override {
        if (captionFont) DeleteObject(captionFont);
    }
    std::u16string text;
    std::u16string caption;
    HICON icon = nullptr;
    HFONT captionFont = nullptr;
    int captionHeight = 0;
    RECT textRect{};
    POINT iconAt{};
    std::vector<HWND> buttons;
    std::vector<int> ids;
    std::size_t defaultButton = 0;
    INT_PTR escapeAnswer = 0;
    ModalLoop* loop = nullptr;
};

int textHeight(HDC dc, HGDIOBJ font) {
    HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    return metrics.tmHeight;
}

int buttonWidth(HDC dc, const WCHAR* label) {
    SIZE size{};
    GetTextExtentPoint32W(dc, label, static_cast<int>(length16(label)), &size);
    return std::max<int>(kButtonMinWidth, size.cx + kButtonPadding);
}

// Lays the box out; answers its client height. Button rectangles go to `buttonRects`.
int layOut(MessageBoxState& box, const BoxKind& kind, std::vector<RECT>* buttonRects) {
    constexpr int clientWidth = kBoxWidth - 2;
    HDC dc = GetDC(nullptr);  // measures only
    box.captionHeight = textHeight(dc, box.captionFont ? box.captionFont : GetStockObject(SYSTEM_FONT)) +
                        2 * kCaptionPadding;
    const int contentTop = box.captionHeight + 1 + kMargin;
    const int textLeft = box.icon ? kMargin + kIconSize + kTextGap : kMargin + 2;
    HGDIOBJ previous = SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT text{textLeft, contentTop, clientWidth - kMargin - 2, contentTop};
    DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
    text.right = clientWidth - kMargin - 2;
    // Text too long for the work area is cut, as on the device.
    const int maxTextBottom = display::kWorkAreaHeight - 2 - kButtonHeight - 2 * kMargin;
    text.bottom = std::min<LONG>(text.bottom, maxTextBottom);
    box.textRect = text;
    box.iconAt = POINT{kMargin, contentTop};
    int contentBottom = text.bottom;
    if (box.icon) contentBottom = std::max(contentBottom, contentTop + kIconSize);
    int total = 0;
    std::vector<int> widths;
    for (const BoxButton& button : kind.buttons) {
        widths.push_back(buttonWidth(dc, button.label));
        total += widths.back();
    }
    total += kButtonGap * static_cast<int>(widths.size() - 1);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    const int buttonTop = contentBottom + kMargin + 2;
    int x = (clientWidth - total) / 2;
    for (int width : widths) {
        buttonRects->push_back(RECT{x, buttonTop, x + width, buttonTop + kButtonHeight});
        x += width + kButtonGap;
    }
    return buttonTop + kButtonHeight + kMargin;
}

void paint(HWND window, const MessageBoxState& box) {
    PAINTSTRUCT ps{};
    HDC dc = BeginPaint(window, &ps);
    RECT client{};
    GetClientRect(window, &client);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    RECT caption{kMargin, 0, client.right - kMargin, box.captionHeight};
    HGDIOBJ previous = SelectObject(dc, box.captionFont ? box.captionFont : GetStockObject(SYSTEM_FONT));
    DrawTextW(dc, box.caption.c_str(), static_cast<int>(box.caption.size()), &caption,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RECT line{0, box.captionHeight, client.right, box.captionHeight + 1};
    FillRect(dc, &line, GetSysColorBrush(COLOR_WINDOWFRAME));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    RECT text = box.textRect;
    DrawTextW(dc, box.text.c_str(), static_cast<int>(box.text.size()), &text, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
    SelectObject(dc, previous);
    if (box.icon) DrawIconEx(dc, box.iconAt.x, box.iconAt.y, box.icon, kIconSize, kIconSize, 0, nullptr, DI_NORMAL);
    EndPaint(window, &ps);
}

void answer(MessageBoxState& box, INT_PTR result) {
    if (box.loop) endModalLoop(*box.loop, result);
}

void moveFocus(const MessageBoxState& box, int step) {
    const auto count = static_cast<int>(box.buttons.size());
    auto current = std::find(box.buttons.begin(), box.buttons.end(), GetFocus());
    const int index = current == box.buttons.end() ? static_cast<int>(box.defaultButton)
                                                   : static_cast<int>(current - box.buttons.begin());
    SetFocus(box.buttons[static_cast<std::size_t>((index + step + count) % count)]);
}

// Enter, Escape, Tab and the arrows work in the box as the platform's dialog handling has them.
bool boxKey(MessageBoxState& box, const MSG& message) {
    const bool dialogKey = message.wParam == VK_RETURN || message.wParam == VK_ESCAPE || message.wParam == VK_TAB ||
                           message.wParam == VK_LEFT || message.wParam == VK_RIGHT || message.wParam == VK_UP ||
                           message.wParam == VK_DOWN;
    if (message.message == WM_CHAR) {
        return message.wParam == u'\r' || message.wParam == 0x1B || message.wParam == u'\t';
    }
    if (message.message == WM_KEYUP) return dialogKey;
    if (message.message != WM_KEYDOWN || !dialogKey) return false;
    switch (message.wParam) {
        case VK_RETURN: {
            auto focused = std::find(box.buttons.begin(), box.buttons.end(), GetFocus());
            const std::size_t index = focused == box.buttons.end()
                                          ? box.defaultButton
                                          : static_cast<std::size_t>(focused - box.buttons.begin());
            answer(box, box.ids[index]);
            break;
        }
        case VK_ESCAPE:
            if (box.escapeAnswer) answer(box, box.escapeAnswer);
            break;
        case VK_TAB: moveFocus(box, GetKeyState(VK_SHIFT) < 0 ? -1 : 1); break;
        case VK_LEFT:
        case VK_UP: moveFocus(box, -1); break;
        default: moveFocus(box, 1); break;
    }
    return true;
}

LRESULT CALLBACK messageBoxProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    MessageBoxState* box = windowStateAs<MessageBoxState>(window);
    if (!box) return DefWindowProcW(window, message, wParam, lParam);
    switch (message) {
        case WM_PAINT: paint(window, *box); return 0;
        case WM_COMMAND: {
            const int id = LOWORD(wParam);
            if (std::find(box->ids.begin(), box->ids.end(), id) != box->ids.end()) answer(*box, id);
            return 0;
        }
        case WM_CLOSE:
            if (box->loop) answer(*box, box->loop->closeAnswer);
            return 0;
        case LM_FOCUSMOVED:
            if (box->defaultButton < box->ids.size()) {
                showDefaultPushButton(window, reinterpret_cast<HWND>(wParam), box->ids[box->defaultButton]);
            }
            return 0;
        case WM_ACTIVATE:
            if (LOWORD(wParam) != WA_INACTIVE && !box->buttons.empty()) {
                const HWND focus = GetFocus();
                if (std::find(box->buttons.begin(), box->buttons.end(), focus) == box->buttons.end()) {
                    SetFocus(box->buttons[box->defaultButton]);
                }
            }
            return 0;
        default: return DefWindowProcW(window, message, wParam, lParam);
    }
}

std::size_t defaultButtonOf(UINT type, std::size_t count) {
    const std::size_t wanted = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    return wanted < count ? wanted : 0;
}

}  // namespace

}  // namespace ppc::user

using namespace ppc::user;

int WINAPI MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
    if (ppc::kernel::failNow("MessageBoxW")) return 0;
    if (owner && !checkedWindow(owner)) return 0;
    BoxKind kind;
    if (!boxKind(type, &kind)) {
        ppc::kernel::refuse(ERROR_INVALID_PARAMETER, "a kind of box the device has not");
        return 0;
    }
    auto state = std::make_unique<MessageBoxState>();
    state->text = text ? std::u16string(text, ppc::length16(text)) : std::u16string();
    state->caption = caption ? std::u16string(caption, ppc::length16(caption)) : std::u16string(boxWords().caption);
    state->icon = boxIcon(type);
    state->captionFont = createBoldFont(8);
    state->escapeAnswer = kind.escapeAnswer;
    state->defaultButton = defaultButtonOf(type, kind.buttons.size());
    std::vector<RECT> buttonRects;
    const int clientHeight = layOut(*state, kind, &buttonRects);
    const int height = std::min(clientHeight + 2, ppc::display::kWorkAreaHeight);
    const int x = (ppc::display::kScreenWidth - kBoxWidth) / 2;
    const int y = ppc::display::kWorkAreaTop + (ppc::display::kWorkAreaHeight - height) / 2;

    registerLayerClass(kMessageBoxClass, messageBoxProc,
                       reinterpret_cast<HBRUSH>(static_cast<ULONG_PTR>(COLOR_WINDOW + 1)));
    const HWND ownerTop = owner ? topLevelOf(owner) : nullptr;
    // A box stays above its owner: over a topmost owner (a WS_EX_TOPMOST dialog) it is topmost too.
    const Window* ownerWindow = ownerTop ? findWindow(ownerTop) : nullptr;
    const bool overTopmost = ownerWindow && ownerWindow->band == Band::Topmost;
    const Band band = (type & MB_TOPMOST) || overTopmost ? Band::Topmost : Band::Normal;
    HWND box = createLayerWindow(band, 0, kMessageBoxClass, state->caption.c_str(), WS_POPUP | WS_BORDER, x, y,
                                 kBoxWidth, height, ownerTop, nullptr);
    if (!box) return 0;
    MessageBoxState* shown = state.get();
    setWindowState(box, std::move(state));
    for (std::size_t i = 0; i < kind.buttons.size(); ++i) {
        const RECT& r = buttonRects[i];
        const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP |
                            (i == shown->defaultButton ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
        HWND button = CreateWindowExW(
            0, u"BUTTON", kind.buttons[i].label, style, r.left, r.top, r.right - r.left, r.bottom - r.top, box,
            reinterpret_cast<HMENU>(static_cast<INT_PTR>(kind.buttons[i].id)), nullptr, nullptr);
        if (!button) {
            DestroyWindow(box);
            return 0;
        }
        shown->buttons.push_back(button);
        shown->ids.push_back(kind.buttons[i].id);
    }

    ModalLoop loop;
    loop.window = box;
    loop.owner = ownerTop;
    loop.closeAnswer = kind.closeAnswer;
    loop.preTranslate = [box](ModalLoop&, const MSG& message) {
        MessageBoxState* open = windowStateAs<MessageBoxState>(box);
        return open && boxKey(*open, message);
    };
    shown->loop = &loop;
    ShowWindow(box, SW_SHOW);
    const auto result = static_cast<int>(runModalLoop(loop));
    if (IsWindow(box)) {
        shown->loop = nullptr;
        DestroyWindow(box);
    }
    return result;
}
