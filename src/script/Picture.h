// The picture held by a picture object: an immutable handle made by the render layer.
#pragma once

namespace qv {

// A loaded raster image or parsed metafile. The render layer makes and draws the concrete
// pictures; the script side only holds and shares them, never changes them.
class TPicture {
public:
    virtual ~TPicture() = default;
    // Natural width and height in pixels.
    virtual int Width() const = 0;
    virtual int Height() const = 0;
};

}  // namespace qv
