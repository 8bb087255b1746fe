// Showing the screen in the window: the screen kept on the server, scaled there by RENDER.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/Xrender.h>

#include <string>
#include <vector>

#include "backend.h"
#include "x11_connection.h"
#include "x11_placement.h"
#include "x11_shared_image.h"
#include "x11_window.h"

namespace ppc::display::x11 {

// With RENDER, the screen lives in a pixmap on the server: a presented frame uploads its changed
// area there (through shared memory where the server takes it) and has the server scale that
// area into the window; a repaint needs no upload at all. Without RENDER, the client scales each
// area it shows into an image and sends that.
class Presenter {
public:
    // False, with why in *error, when the server refuses what the screen needs.
    bool start(Connection& connection, Window window, const WindowVisual& visual, std::string* error);
    // From now on, uploads through shared memory when the server can attach it, the plain way
    // otherwise. Tried once, with a round trip: true when it was tried now.
    bool shareMemory();
    void release();

    // For the window's new size; true when the screen's place or factor changed.
    bool place(int windowWidth, int windowHeight);
    const Placement& placement() const { return placement_; }

    // A presented frame: `changed` sent and shown.
    void present(const Surface& presented, const ScreenArea& changed);
    // Shows `area` of the screen again, as an expose asks.
    void repaint(const Surface& presented, const ScreenArea& area);

    // An event of the presenter's own (an upload's completion); true when it was one.
    bool takeEvent(const XEvent& event);
    // A refusal of the presenter's requests: shared memory is given up and the whole screen sent
    // again the plain way. False for another's refusal.
    bool recover(const Refusal& refusal, const Surface& presented);

    bool scalesOnTheServer() const { return screenPicture_ != None; }
    bool sharesMemory() const { return shared_.attached(); }

private:
    void upload(const Surface& presented, const ScreenArea& area);
    void uploadPlainly(const Surface& presented, const ScreenArea& area);
    void scaleOnTheClient(const Surface& presented, const ScreenArea& area);
    void setTransform();

    Connection* connection_ = nullptr;
    Window window_ = None;
    const WindowVisual* visual_ = nullptr;
    Placement placement_;
    GC gc_ = nullptr;  // for the window without RENDER, for the pixmap with it
    Pixmap pixmap_ = None;
    Picture screenPicture_ = None;
    Picture windowPicture_ = None;
    SharedImage shared_;
    bool sharingTried_ = false;
    std::vector<unsigned char> converted_;  // what is sent when our words cannot go as they are
};

}  // namespace ppc::display::x11
