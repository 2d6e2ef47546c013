#pragma once
#include <QImage>

// A 32-bit image for the big map layers (4096 x 768, 12 MB each). On Linux its
// memory is asked for in huge pages: the first drawing of a level touches the
// whole layer, and with 4 KB pages that is thousands of page faults, most of
// the time a first level load takes in a fresh process. Elsewhere, or when the
// memory cannot be had, it is an ordinary QImage.
QImage makeLargeImage(int width, int height, QImage::Format format);
