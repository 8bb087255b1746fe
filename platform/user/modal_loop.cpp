// Nested message loops, their owners' disabling, and how a close request ends them.
#include "user/modal_loop.h"

#include <algorithm>
#include <vector>

#include "user/message_queue.h"
#include "user/run_state.h"
#include "user/window_object.h"

namespace ppc::user {

namespace {

std::vector<ModalLoop*>& running() {
    return areaState<RunState>().modalLoops;
}

void askToClose(ModalLoop& loop) {
    if (loop.ended) return;
    if (loop.onCloseRequest) loop.onCloseRequest(loop);
    if (!loop.ended) endModalLoop(loop, loop.closeAnswer);
}

}  // namespace

INT_PTR runModalLoop(ModalLoop& loop) {
    const HWND owner = topLevelOf(loop.owner);
    const bool disabledOwner = owner && IsWindowEnabled(owner);
    if (disabledOwner) EnableWindow(owner, FALSE);
    running().push_back(&loop);
    while (!loop.ended) {
        if (loop.window && !findWindow(loop.window)) {
            endModalLoop(loop, loop.closeAnswer);
            break;
        }
        MSG message{};
        const Fetched got = fetchMessage(&message, nullptr, 0, 0, true, true, &loop.ended);
        if (got == Fetched::Stopped) break;
        if (got == Fetched::Quit) {
            // The loops outside, and the program's own, must see it too.
            PostQuitMessage(static_cast<int>(message.wParam));
            endModalLoop(loop, loop.closeAnswer);
            break;
        }
        if (loop.preTranslate && loop.preTranslate(loop, message)) continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    auto& loops = running();
    loops.erase(std::remove(loops.begin(), loops.end(), &loop), loops.end());
    if (disabledOwner && findWindow(owner)) EnableWindow(owner, TRUE);
    return loop.result;
}

void endModalLoop(ModalLoop& loop, INT_PTR result) {
    if (loop.ended) return;
    loop.ended = true;
    loop.result = result;
}

ModalLoop* innermostModalLoop() {
    for (auto it = running().rbegin(); it != running().rend(); ++it) {
        if (!(*it)->ended) return *it;
    }
    return nullptr;
}

bool anyModalLoop() {
    return innermostModalLoop() != nullptr;
}

bool closeModalLoops() {
    bool any = false;
    // A hook may open or end loops: walk a copy, and skip what is gone.
    const std::vector<ModalLoop*> loops = running();
    for (auto it = loops.rbegin(); it != loops.rend(); ++it) {
        auto& now = running();
        if (std::find(now.begin(), now.end(), *it) == now.end()) continue;
        any = any || !(*it)->ended;
        askToClose(**it);
    }
    return any;
}

}  // namespace ppc::user
