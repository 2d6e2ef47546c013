/*
 * Turns loosely typed number text into a double, and rounds a double to an int. readNumber drops
 * the blanks first, then tries the "&" prefixes, the "0x" prefix and decimal, in that order; the
 * prefixed forms share readRadix. Failure is not reported: text without a number gives 0.
 */
#include "core/number_text.h"

#include <cmath>
#include <limits>

namespace {

bool isBlank(QChar c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Characters left after dropping the blanks, which may stand anywhere.
QString compact(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!isBlank(c)) out.append(c);
    return out;
}

// Stops at the first character that is no digit of the radix: "19" in octal gives 1, and no digits
// at all give 0.
double readRadix(const QString& s, int start, int radix) {
    double v = 0;
    for (int i = start; i < s.size(); ++i) {
        int d = -1;
        QChar c = s[i].toLower();
        if (c >= '0' && c <= '9') d = c.unicode() - '0';
        else if (c >= 'a' && c <= 'f') d = c.unicode() - 'a' + 10;
        if (d < 0 || d >= radix) break;
        v = v * radix + d;
    }
    return v;
}

} // namespace

double readNumber(const QString& text) {
    const QString s = compact(text);
    if (s.size() >= 2 && s[0] == '&') {
        QChar k = s[1].toUpper();
        if (k == 'H') return readRadix(s, 2, 16);
        if (k == 'O') return readRadix(s, 2, 8);
    }
    int i = 0;
    double sign = 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        if (s[i] == '-') sign = -1;
        ++i;
    }
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X'))
        return sign * readRadix(s, i + 2, 16);
    // Decimal: digits, fraction, exponent.
    int begin = i;
    while (i < s.size() && s[i].isDigit()) ++i;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i].isDigit()) ++i;
    }
    if (i == begin || (i == begin + 1 && s[begin] == '.')) return 0;
    int mantissaEnd = i;
    // The exponent counts only if digits follow it, so "12e+" reads as 12.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        int j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        int expDigits = j;
        while (j < s.size() && s[j].isDigit()) ++j;
        if (j > expDigits) mantissaEnd = j;
    }
    QString num = s.mid(begin, mantissaEnd - begin);
    num.replace('d', 'e').replace('D', 'e');
    bool ok = false;
    double v = num.toDouble(&ok);
    // An overflowing "1e999" clears ok and gives 0, not infinity.
    return ok ? sign * v : 0;
}

int roundToInt(double v) {
    if (!std::isfinite(v)) return 0;
    double r = std::nearbyint(v); // default rounding mode: halves to even
    // Clamped before the cast, because converting an out-of-range double to int is undefined.
    if (r > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (r < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return int(r);
}
