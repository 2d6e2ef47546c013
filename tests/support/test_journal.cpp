/*
 * Puts a "Journal" section holding the header text in front of the given sections and returns both
 * as one byte array.
 */
#include "support/test_journal.h"

#include "patchfile/tpf_format.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

QByteArray journalFor(const QString& romPath, const QByteArray& sections) {
    QFile f(romPath);
    // A ROM that cannot be opened counts as empty: the hash of no bytes and size=0.
    const QByteArray rom = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    const QByteArray head = "rom=" + QFileInfo(romPath).absoluteFilePath().toUtf8() + "\nsha256=" +
                            QCryptographicHash::hash(rom, QCryptographicHash::Sha256).toHex() +
                            "\nsize=" + QByteArray::number(rom.size()) + "\n";
    return tpfSection("Journal", head, 0) + sections;
}
