#include "gfx/large_image.h"

#include <cstdlib>
#if defined(__linux__)
#include <sys/mman.h>
#endif

// The pixels are not initialised on either path, so the caller has to fill the image.
QImage makeLargeImage(int width, int height, QImage::Format format) {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    constexpr size_t HugePage = size_t(2) << 20;
    const qsizetype bytesPerLine = qsizetype(width) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(height);
    // Rounds up to whole 2 MB pages: 4,000,000 bytes take two of them, 4,194,304.
    const size_t rounded = (bytes + HugePage - 1) / HugePage * HugePage;
    void* memory = nullptr;
    if (width > 0 && height > 0 && QImage::toPixelFormat(format).bitsPerPixel() == 32 &&
        posix_memalign(&memory, HugePage, rounded) == 0) {
        madvise(memory, rounded, MADV_HUGEPAGE); // advice only: failing it costs speed, not data
        // The image does not copy the memory; std::free releases it when the last QImage sharing
        // it goes.
        return QImage(static_cast<uchar*>(memory), width, height, bytesPerLine, format, std::free,
                      memory);
    }
#endif
    return QImage(width, height, format);
}
