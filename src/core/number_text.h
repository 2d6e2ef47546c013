#pragma once
#include <QString>

// Reads a number the way configuration values are read: blanks, tabs and line
// feeds are skipped anywhere, an optional sign, digits, fraction and exponent;
// "&H"/"&O" select hexadecimal and octal, and so does a "0x" prefix.
// Reading stops at the first character that does not fit; no number reads as 0.
double readNumber(const QString& text);

// Nearest whole number, halves to even (the rounding of the original tool).
int roundToInt(double v);
