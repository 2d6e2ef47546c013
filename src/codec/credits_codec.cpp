#include "codec/credits_codec.h"

#include <algorithm>

Bytes expandCredits(const Bytes& stored) {
    Bytes rows;
    rows.reserve(stored.size() * 2);
    for (uint8_t b : stored) {
        if (b == Credits::Blank_Row)
            rows.insert(rows.end(), Credits::Row_Length, Credits::Blank);
        else
            rows.push_back(b);
    }
    return rows;
}

QChar creditsChar(uint8_t code) {
    return code < 0x20 ? QChar(char16_t(0x2400 + code)) : QChar(char16_t(code));
}

int creditsCode(QChar ch) {
    const char16_t u = ch.unicode();
    if (u >= 0x2400 && u < 0x2420) return u - 0x2400;
    // 0xFF marks a blank row in the stored form, so no cell may hold it.
    if (u < 0x20 || u >= 0xFF) return -1;
    return u;
}

QString creditsTextForm(const Bytes& rows) {
    QString text;
    size_t p = 0;
    int r = 0;
    while (p < rows.size()) {
        for (int i = 0; i < Credits::Row_Length && p < rows.size(); ++i)
            text += creditsChar(rows[p++]);
        ++r;
        text += QStringLiteral("\r\n");
        if (r % Credits::Rows_Per_Screen == 0) text += Credits::Fade + QStringLiteral("\r\n");
    }
    return text;
}

Bytes Encode_Credits_Text(const QString& text) {
    Bytes rows;
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(QChar('\n'), start);
        if (lf < 0) break; // characters after the last line end are not a line
        qsizetype end = lf;
        if (end > start && text[end - 1] == QChar('\r')) --end;
        const QString line = text.mid(start, end - start);
        start = lf + 1;
        if (line.startsWith(Credits::Fade)) continue;
        for (int i = 0; i < Credits::Row_Length; ++i) {
            if (i >= line.size()) {
                rows.push_back(Credits::Blank);
                continue;
            }
            const int code = creditsCode(line[i]);
            // A character no tile code stands for (pasted text) becomes a blank.
            rows.push_back(code < 0 ? Credits::Blank : uint8_t(code));
        }
    }
    return rows;
}

Bytes packCredits(const Bytes& rows) {
    Bytes out;
    out.reserve(rows.size());
    const size_t n = size_t(Credits::Row_Length);
    for (size_t p = 0; p < rows.size(); p += n) {
        if (rows.size() - p < n) {
            out.insert(out.end(), rows.begin() + p, rows.end());
            break;
        }
        bool blank = true;
        for (size_t i = 0; i < n && blank; ++i)
            blank = rows[p + i] == Credits::Blank;
        if (blank)
            out.push_back(Credits::Blank_Row);
        else
            out.insert(out.end(), rows.begin() + p, rows.begin() + p + n);
    }
    return out;
}

Bytes creditsContentRows(const Bytes& rows) {
    const size_t n = size_t(Credits::Row_Length);
    size_t end = 0; // one past the last row holding anything but blanks
    for (size_t p = 0; p < rows.size(); p += n) {
        const auto rowEnd = rows.begin() + std::min(rows.size(), p + n);
        if (std::any_of(rows.begin() + p, rowEnd, [](uint8_t c) { return c != Credits::Blank; }))
            end = size_t(rowEnd - rows.begin());
    }
    return Bytes(rows.begin(), rows.begin() + end);
}

namespace {

// A piece of the stored block that starts and ends on row boundaries but
// holds a 0xFF inside a row: the cells it expands to and its bytes.
struct StoredSpan {
    size_t cell, cells;
    Bytes bytes;
};

// The stored block cut at every row boundary that falls between two of its
// bytes; the pieces of more than one row are the ones packing would not give.
std::vector<StoredSpan> crossRowSpans(const Bytes& stored) {
    std::vector<StoredSpan> spans;
    const size_t n = size_t(Credits::Row_Length);
    size_t cell = 0, startCell = 0, startByte = 0;
    for (size_t i = 0; i < stored.size(); ++i) {
        cell += stored[i] == Credits::Blank_Row ? n : 1;
        if (cell % n != 0) continue;
        if (cell - startCell > n)
            spans.push_back({startCell, cell - startCell,
                             Bytes(stored.begin() + startByte, stored.begin() + i + 1)});
        startCell = cell;
        startByte = i + 1;
    }
    return spans;
}

// Packs as packCredits does, except that a stored cross-row piece whose cells
// are unchanged is kept as stored.
Bytes packLikeStored(const Bytes& content, const Bytes& stored) {
    const std::vector<StoredSpan> spans = crossRowSpans(stored);
    const size_t n = size_t(Credits::Row_Length);
    Bytes out;
    size_t p = 0;
    auto span = spans.begin();
    while (p < content.size()) {
        while (span != spans.end() && span->cell < p)
            ++span;
        if (span != spans.end() && span->cell == p && p + span->cells <= content.size() &&
            expandCredits(span->bytes) ==
                Bytes(content.begin() + p, content.begin() + p + span->cells)) {
            out.insert(out.end(), span->bytes.begin(), span->bytes.end());
            p += span->cells;
            continue;
        }
        const size_t end = std::min(content.size(), p + n);
        const Bytes row = packCredits(Bytes(content.begin() + p, content.begin() + end));
        out.insert(out.end(), row.begin(), row.end());
        p = end;
    }
    return out;
}

} // namespace

bool packCreditsToSize(const Bytes& rows, size_t size, Bytes& block, QString* error,
                       const Bytes& stored) {
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    const Bytes content = creditsContentRows(rows);
    if (std::find(content.begin(), content.end(), Credits::Blank_Row) != content.end())
        return fail("The credits hold tile 255, which the ROM reads as a blank row");
    Bytes packed = packLikeStored(content, stored);
    if (packed.size() > size)
        return fail(QString("The credits take %1 bytes, %2 more than the %3 the credits block "
                            "holds")
                        .arg(packed.size())
                        .arg(packed.size() - size)
                        .arg(size));
    packed.resize(size, Credits::Blank_Row);
    block = std::move(packed);
    return true;
}

CreditsKey filterCreditsKey(char16_t key) {
    constexpr char16_t CtrlC = 3, CtrlV = 22, Backspace = 8, Enter = 13;
    if ((key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z') || key == ' ') return {key, false};
    if (key == CtrlC || key == CtrlV || key == Backspace || key == Enter) return {key, false};
    if (key >= 'a' && key <= 'z') return {char16_t(key - 'a' + 'A'), false};
    return {u' ', true};
}
