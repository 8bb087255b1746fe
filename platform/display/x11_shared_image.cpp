// Attaching a System V segment to the server, checked by a round trip, and its uploads' completion.
#include "x11_shared_image.h"

#include <X11/Xutil.h>
#include <sys/ipc.h>
#include <sys/shm.h>

#include <string>

namespace ppc::display::x11 {

namespace {

// A segment id means something only to a server on this machine, reached through a local socket.
bool isLocal(const Connection& connection) {
    const std::string name = connection.name();
    return !name.empty() && (name[0] == ':' || name.rfind("unix:", 0) == 0 || name[0] == '/');
}

}  // namespace

bool SharedImage::attach(Connection& connection, Visual* visual, const PixelFormat& format, int width, int height) {
    Display* display = connection.display();
    int firstEvent = 0, firstError = 0;
    if (!isLocal(connection) || !XShmQueryExtension(display) ||
        !XQueryExtension(display, "MIT-SHM", &majorOpcode_, &firstEvent, &firstError)) {
        return false;
    }
    image_ = XShmCreateImage(display, visual, static_cast<unsigned>(format.depth()), ZPixmap, nullptr, &segment_,
                             static_cast<unsigned>(width), static_cast<unsigned>(height));
    if (!image_) return false;
    segment_.shmid = shmget(IPC_PRIVATE,
                            static_cast<std::size_t>(image_->bytes_per_line) * static_cast<std::size_t>(height),
                            IPC_CREAT | 0600);
    if (segment_.shmid < 0) {
        release(nullptr);
        return false;
    }
    void* memory = shmat(segment_.shmid, nullptr, 0);
    // Removed now, the segment goes when the last of us and the server detaches, even after a crash.
    shmctl(segment_.shmid, IPC_RMID, nullptr);
    if (memory == reinterpret_cast<void*>(-1)) {
        segment_.shmid = -1;
        release(nullptr);
        return false;
    }
    segment_.shmaddr = image_->data = static_cast<char*>(memory);
    segment_.readOnly = True;
    connection.takeRefusal();
    const bool attachedThere = XShmAttach(display, &segment_) && !connection.sync() && !connection.lost();
    if (!attachedThere) {
        segment_.shmseg = 0;  // nothing to detach on the server
        release(nullptr);
        return false;
    }
    completionEvent_ = XShmGetEventBase(display) + ShmCompletion;
    format_ = &format;
    return true;
}

void SharedImage::release(Connection* connection) {
    if (!image_) return;
    if (connection && !connection->lost() && segment_.shmseg) XShmDetach(connection->display(), &segment_);
    if (segment_.shmaddr) shmdt(segment_.shmaddr);
    image_->data = nullptr;  // not Xlib's to free
    XDestroyImage(image_);
    image_ = nullptr;
    segment_ = {};
    beingRead_ = false;
}

XImage& SharedImage::imageFor(Connection& connection, int width, int height) {
    // Its completion may still be on the way: the server has read it once it answers.
    if (beingRead_ && !connection.lost()) XSync(connection.display(), False);
    beingRead_ = false;
    image_->width = width;
    image_->height = height;
    image_->bytes_per_line = format_->bytesPerLine(width);
    return *image_;
}

void SharedImage::put(Display* display, Drawable drawable, GC gc, int x, int y) {
    XShmPutImage(display, drawable, gc, image_, 0, 0, x, y, static_cast<unsigned>(image_->width),
                 static_cast<unsigned>(image_->height), True);
    beingRead_ = true;
}

bool SharedImage::takeEvent(const XEvent& event) {
    if (!image_ || event.type != completionEvent_) return false;
    beingRead_ = false;
    return true;
}

}  // namespace ppc::display::x11
