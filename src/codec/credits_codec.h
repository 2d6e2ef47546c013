#pragma once
// The credits rows in their stored, expanded and text forms (bytes only; where
// the block lies in the ROM is credits/credits_codec.h).
//
// Stored form: a run of bytes where 0xFF is a whole blank row and any other
// byte is the next cell; every 20 cells make a row. Expanded form: the cells
// row after row. Text form: one line of 20 characters per row, "<FADE>" after
// every fourth row (the end of a credits screen), lines ended by CR LF.
#include "core/bytes.h"

#include <QChar>
#include <QString>
#include <cstdint>

namespace Credits {
constexpr int Row_Length = 20; // Credits_Row_Length
constexpr int Rows_Per_Screen = 4;
constexpr uint8_t Blank_Row = 0xFF;
constexpr uint8_t Blank = 0x20;
inline const QString Fade = QStringLiteral("<FADE>");
} // namespace Credits

// Stored form -> expanded rows.
Bytes expandCredits(const Bytes& stored);

// Expanded rows -> text form. Codes 0x00-0x1F become the Unicode control
// pictures U+2400-U+241F, so a code 0x0A or 0x0D cannot split a line.
QString creditsTextForm(const Bytes& rows);

// Text form -> expanded rows (Encode_Credits_Text). Lines end with CR LF
// (a lone LF, as a text widget gives, counts too); text after the last line
// end is ignored, "<FADE>" lines are dropped, lines are cut or blank-padded
// to 20 codes.
Bytes Encode_Credits_Text(const QString& text);

// Expanded rows -> stored form: a row of 20 blanks becomes 0xFF; a last short
// piece is kept as it is.
Bytes packCredits(const Bytes& rows);

// The rows up to the last one that holds anything but blanks: blank rows at
// the end (the 0xFF padding of the stored block, or blank lines typed after
// the last text) are room in the block, not content.
Bytes creditsContentRows(const Bytes& rows);

// A stored block of exactly `size` bytes for these rows: the packed content,
// then 0xFF padding. False, with the reason in *error and block untouched,
// when a cell holds 0xFF or the content does not fit.
// With the block as stored, rows it holds in a form of its own (a 0xFF that
// blanks the end of one row and the start of the next) keep that form while
// they are unchanged, so an edit elsewhere does not make the block longer.
bool packCreditsToSize(const Bytes& rows, size_t size, Bytes& block, QString* error = nullptr,
                       const Bytes& stored = {});

// The character a tile code shows as in the text form, and back (-1: none).
QChar creditsChar(uint8_t code);
int creditsCode(QChar ch);

// The key filter of the credits text box. key is the character typed (Enter
// 13, Backspace 8, Ctrl+C 3, Ctrl+V 22). Returns the character to insert;
// beep is set when the key was refused and replaced by a blank.
struct CreditsKey {
    char16_t key;
    bool beep;
};
CreditsKey filterCreditsKey(char16_t key);
