// Fuzzes the credits conversions: any stored block and any text must convert
// without a crash, and rows survive a trip through the stored and text forms.
#include "credits/credits_codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const Bytes stored(data, data + size);
    const Bytes rows = expandCredits(stored);
    // Rows from text are whole rows without 0xFF; those must round-trip.
    const Bytes encoded = Encode_Credits_Text(creditsTextForm(rows));
    if (Encode_Credits_Text(creditsTextForm(encoded)) != encoded) abort();
    if (expandCredits(packCredits(encoded)) != encoded) abort();
    // A block packed for a build holds the same content rows, whatever it pads.
    Bytes block;
    if (packCreditsBlock(encoded, block)) {
        if (block.size() != size_t(Credits::Block_Size)) abort();
        if (creditsContentRows(expandCredits(block)) != creditsContentRows(encoded)) abort();
    }
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const Bytes fromText = Encode_Credits_Text(text);
    if (fromText.size() % 20 != 0) abort();
    for (size_t i = 0; i < size; ++i)
        (void)filterCreditsKey(char16_t(data[i]));
    return 0;
}
