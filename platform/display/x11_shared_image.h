// The screen's image in memory shared with the X server (MIT-SHM), so that an upload copies nothing.
#pragma once

#include <X11/Xlib.h>
#include <X11/extensions/XShm.h>

#include "x11_connection.h"
#include "x11_pixels.h"

namespace ppc::display::x11 {

class SharedImage {
public:
    ~SharedImage() { release(nullptr); }

    // Memory for images of up to width x height shared with the server; false, with nothing kept,
    // when the server is not on this machine, lacks MIT-SHM or cannot attach the memory (another
    // IPC namespace, as in a container): the uploads are then plain ones.
    bool attach(Connection& connection, Visual* visual, const PixelFormat& format, int width, int height);
    // Detaches from the server (unless it is gone) and frees the memory.
    void release(Connection* connection);

    bool attached() const { return image_ != nullptr; }
    int majorOpcode() const { return majorOpcode_; }

    // The image of the next upload, width x height from the memory's start, its rows packed: only
    // the pages that uploads have needed are ever touched. Waits until the server has read the
    // last upload from the memory.
    XImage& imageFor(Connection& connection, int width, int height);
    // Sends that image to `drawable` at (x, y).
    void put(Display* display, Drawable drawable, GC gc, int x, int y);
    // True for the server's word that it has read an upload.
    bool takeEvent(const XEvent& event);

private:
    XImage* image_ = nullptr;
    const PixelFormat* format_ = nullptr;
    XShmSegmentInfo segment_{};
    int completionEvent_ = -1;
    int majorOpcode_ = -1;
    bool beingRead_ = false;
};

}  // namespace ppc::display::x11
