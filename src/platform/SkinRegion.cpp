#include "platform/SkinRegion.h"

namespace zorvel {
namespace {

// The runs of pixels for which `selected` holds, row by row, left to right. Runs of one row do
// not touch and rows do not overlap, so the list is the union as it stands.
template <typename Selected> Region Runs(const Picture& picture, Selected selected) {
    Region region;
    for (int y = 0; y < picture.height; ++y) {
        bool inside = false;
        int start = 0;
        for (int x = 0; x < picture.width; ++x) {
            bool opaque = selected(picture.At(x, y));
            if (opaque == inside) continue;
            if (inside)
                region.push_back({start, y, x, y + 1});
            else
                start = x;
            inside = opaque;
        }
        if (inside) region.push_back({start, y, picture.width, y + 1});
    }
    return region;
}

} // namespace

Region PictureToRegion(const Picture& picture) {
    if (picture.width <= 0 || picture.height <= 0) return {};
    const Rgb transparent = picture.monochrome ? Rgb{255, 255, 255} : picture.At(0, picture.height - 1);
    return Runs(picture, [&](Rgb pixel) { return pixel != transparent; });
}

Region ColourRegion(const Picture& picture, Rgb colour) {
    return Runs(picture, [&](Rgb pixel) { return pixel == colour; });
}

long RegionArea(const Region& region) {
    long area = 0;
    for (const auto& rect : region)
        area += long{rect.right - rect.left} * (rect.bottom - rect.top);
    return area;
}

} // namespace zorvel
