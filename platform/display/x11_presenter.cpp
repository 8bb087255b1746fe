// Uploads to the screen's pixmap and XRender's nearest-neighbour scaling, or scaling on the client.
#include "x11_presenter.h"

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>

namespace ppc::display::x11 {

namespace {

// Without RENDER, the scaled image is made and sent in bands of this many screen rows.
constexpr int kBandRows = 16;

bool hasRender(Display* display) {
    int eventBase = 0, errorBase = 0;
    return XRenderQueryExtension(display, &eventBase, &errorBase);
}

int widthOf(const ScreenArea& area) {
    return area.right - area.left;
}
int heightOf(const ScreenArea& area) {
    return area.bottom - area.top;
}

// Rows lie presented.width words apart with no padding. Nothing is checked here, so x and y must
// be inside the surface.
const std::uint32_t* pixelsFrom(const Surface& presented, int x, int y) {
    return presented.pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(presented.width) +
           static_cast<std::size_t>(x);
}

}  // namespace

// Keeps pointers to the connection and the visual, so both must outlive their use here. Whether a
// picture format is found decides the way of drawing for good: without one screenPicture_ stays
// None, and scalesOnTheServer() sends every later call to the client's scaling.
bool Presenter::start(Connection& connection, Window window, const WindowVisual& visual, std::string* error) {
    connection_ = &connection;
    window_ = window;
    visual_ = &visual;
    Display* display = connection.display();
    const XRenderPictFormat* format = hasRender(display) ? XRenderFindVisualFormat(display, visual.visual) : nullptr;
    if (format) {
        // The pixmap holds the screen unscaled, so a new window size changes only the transform
        // and needs no upload.
        pixmap_ = XCreatePixmap(display, window, kScreenWidth, kScreenHeight, static_cast<unsigned>(visual.depth));
        screenPicture_ = XRenderCreatePicture(display, pixmap_, format, 0, nullptr);
        windowPicture_ = XRenderCreatePicture(display, window, format, 0, nullptr);
        XRenderSetPictureFilter(display, screenPicture_, FilterNearest, nullptr, 0);
        // place() sets the transform only when the factor changes and the picture exists, so the
        // factor held at this point has to be set here.
        setTransform();
    }
    // Uploads go to the pixmap with RENDER, the client's scaled images straight to the window without.
    XGCValues values{};
    values.graphics_exposures = False;
    gc_ = XCreateGC(display, format ? pixmap_ : window, GCGraphicsExposures, &values);
    if (!gc_) *error = "cannot make a graphics context";
    return gc_ != nullptr;
}

bool Presenter::shareMemory() {
    if (sharingTried_ || !scalesOnTheServer()) return false;
    // Set before the attempt, so a failed attach is not repeated, nor is one made after recover()
    // has given the memory up. The result is true even when attaching failed; sharesMemory() tells
    // which way uploads go.
    sharingTried_ = true;
    shared_.attach(*connection_, visual_->visual, visual_->format, kScreenWidth, kScreenHeight);
    return true;
}

void Presenter::release() {
    if (!connection_) return;
    // Goes first because detaching needs the connection. Clearing connection_ at the end makes a
    // second call do nothing.
    shared_.release(connection_);
    // The server's objects go with the connection; the graphics context is also Xlib's memory.
    if (gc_) XFreeGC(connection_->display(), gc_);
    gc_ = nullptr;
    connection_ = nullptr;
}

bool Presenter::place(int windowWidth, int windowHeight) {
    const Placement placement = Placement::fitting(windowWidth, windowHeight);
    // Centring halves the spare width, so spare widths of 10 and 11 pixels both give a left of 5,
    // and such a resize reports no change.
    if (placement == placement_) return false;
    const bool newFactor = placement.factor != placement_.factor;
    placement_ = placement;
    // A moved corner alone needs no new transform, as repaint() adds the corner to the
    // destination.
    if (newFactor && scalesOnTheServer()) setTransform();
    return true;
}

// Window pixels to screen pixels: each window pixel's centre lands in its screen pixel.
void Presenter::setTransform() {
    // RENDER maps destination points back to the source, hence the inverse, in 16.16 fixed point.
    // Factor 3 gives 21845: window column 2 samples 2.5 * 21845 / 65536 = 0.83, screen column 0,
    // and column 3 samples 1.17, screen column 1.
    const XFixed inverse = static_cast<XFixed>(std::lround(65536.0 / placement_.factor));
    XTransform transform{{{inverse, 0, 0}, {0, inverse, 0}, {0, 0, XDoubleToFixed(1)}}};
    XRenderSetPictureTransform(connection_->display(), screenPicture_, &transform);
}

void Presenter::present(const Surface& presented, const ScreenArea& changed) {
    // The upload must be queued before the repaint, since the server composites from the pixmap.
    // Without RENDER there is no pixmap, and repaint() reads the presented words directly.
    if (scalesOnTheServer()) upload(presented, changed);
    repaint(presented, changed);
}

void Presenter::repaint(const Surface& presented, const ScreenArea& area) {
    if (widthOf(area) <= 0 || heightOf(area) <= 0) return;
    if (!scalesOnTheServer()) {
        scaleOnTheClient(presented, area);
        return;
    }
    const int factor = placement_.factor;
    // Source coordinates are given before the transform, so they too are multiplied by the factor.
    // With factor 3, a left of 40 and area.left 10, the source starts at 30, which the transform
    // takes to screen column 10, and the destination starts at 70.
    XRenderComposite(connection_->display(), PictOpSrc, screenPicture_, None, windowPicture_, area.left * factor,
                     area.top * factor, 0, 0, placement_.left + area.left * factor, placement_.top + area.top * factor,
                     static_cast<unsigned>(widthOf(area) * factor), static_cast<unsigned>(heightOf(area) * factor));
}

void Presenter::upload(const Surface& presented, const ScreenArea& area) {
    if (!shared_.attached()) {
        uploadPlainly(presented, area);
        return;
    }
    // May wait for the server to finish reading the previous upload, so it has to come before any
    // row is written. The area must fit the screen size that shareMemory() reserved, and its rows
    // start at the top of the memory.
    XImage& image = shared_.imageFor(*connection_, widthOf(area), heightOf(area));
    for (int y = area.top; y < area.bottom; ++y) {
        auto* row = reinterpret_cast<unsigned char*>(image.data) +
                    static_cast<std::ptrdiff_t>(y - area.top) * image.bytes_per_line;
        visual_->format.writeRow(pixelsFrom(presented, area.left, y), widthOf(area), 1, image, row);
    }
    shared_.put(connection_->display(), pixmap_, gc_, area.left, area.top);
}

void Presenter::uploadPlainly(const Surface& presented, const ScreenArea& area) {
    const PixelFormat& format = visual_->format;
    XImage image;
    if (format.isOurs()) {
        // Our words as they stand: Xlib sends the area straight from the presented screen.
        char* pixels = reinterpret_cast<char*>(const_cast<std::uint32_t*>(presented.pixels.data()));
        // The line length comes from kScreenWidth, so the surface must be that wide. XPutImage
        // only reads the pixels, which is why the const can be cast away.
        if (!format.describe(&image, kScreenWidth, kScreenHeight, pixels)) return;
        XPutImage(connection_->display(), pixmap_, gc_, &image, area.left, area.top, area.left, area.top,
                  static_cast<unsigned>(widthOf(area)), static_cast<unsigned>(heightOf(area)));
        return;
    }
    // Sized before describe(), which stores the buffer's address; a later resize could move it.
    // XPutImage has taken its copy by the time it returns, so the buffer can be used again for the
    // next image.
    converted_.resize(static_cast<std::size_t>(format.bytesPerLine(widthOf(area))) *
                      static_cast<std::size_t>(heightOf(area)));
    if (!format.describe(&image, widthOf(area), heightOf(area), reinterpret_cast<char*>(converted_.data()))) return;
    for (int y = area.top; y < area.bottom; ++y) {
        format.writeRow(pixelsFrom(presented, area.left, y), widthOf(area), 1, image,
                        converted_.data() + static_cast<std::ptrdiff_t>(y - area.top) * image.bytes_per_line);
    }
    XPutImage(connection_->display(), pixmap_, gc_, &image, 0, 0, area.left, area.top,
              static_cast<unsigned>(widthOf(area)), static_cast<unsigned>(heightOf(area)));
}

// Each screen row widened once into the band, then copied down for the window rows below it.
void Presenter::scaleOnTheClient(const Surface& presented, const ScreenArea& area) {
    const PixelFormat& format = visual_->format;
    const int factor = placement_.factor;
    const int width = widthOf(area) * factor;
    // Bands keep converted_ to at most kBandRows * factor window rows: an area of 40 rows goes as
    // 16, 16 and 8.
    for (int bandTop = area.top; bandTop < area.bottom; bandTop += kBandRows) {
        const int bandBottom = std::min(area.bottom, bandTop + kBandRows);
        const int height = (bandBottom - bandTop) * factor;
        XImage image;
        converted_.resize(static_cast<std::size_t>(format.bytesPerLine(width)) * static_cast<std::size_t>(height));
        if (!format.describe(&image, width, height, reinterpret_cast<char*>(converted_.data()))) return;
        const auto rowBytes = static_cast<std::size_t>(image.bytes_per_line);
        for (int y = bandTop; y < bandBottom; ++y) {
            // With factor 3, the band's third screen row starts at image row 6 and is then copied
            // to rows 7 and 8.
            unsigned char* first = converted_.data() + static_cast<std::size_t>((y - bandTop) * factor) * rowBytes;
            format.writeRow(pixelsFrom(presented, area.left, y), widthOf(area), factor, image, first);
            for (int copy = 1; copy < factor; ++copy) std::copy_n(first, rowBytes, first + copy * rowBytes);
        }
        XPutImage(connection_->display(), window_, gc_, &image, 0, 0, placement_.left + area.left * factor,
                  placement_.top + bandTop * factor, static_cast<unsigned>(width), static_cast<unsigned>(height));
    }
}

// Taking the completion here spares the next shared upload its round trip.
bool Presenter::takeEvent(const XEvent& event) {
    return shared_.takeEvent(event);
}

bool Presenter::recover(const Refusal& refusal, const Surface& presented) {
    // The major opcode is common to all MIT-SHM requests, so it shows whose refusal this is but
    // not which upload failed; hence the whole screen is sent again.
    if (!shared_.attached() || refusal.request != shared_.majorOpcode()) return false;
    // Released before the upload, so that attached() is false and upload() takes the plain way.
    shared_.release(connection_);
    upload(presented, ScreenArea{0, 0, kScreenWidth, kScreenHeight});
    repaint(presented, ScreenArea{0, 0, kScreenWidth, kScreenHeight});
    return true;
}

}  // namespace ppc::display::x11
