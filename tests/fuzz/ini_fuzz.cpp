// Fuzzes the INI reader and the number reading behind Get_INI.
#include "core/ini_file.h"
#include "core/number_text.h"

#include <cstddef>
#include <cstdint>

// Each value found goes through readNumber; results are discarded, so only a crash, hang or
// sanitizer report counts as a finding.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    IniFile ini = IniFile::parse(text);
    for (const QString& section : ini.sections()) {
        for (const QString& key : ini.keys(section)) {
            const auto v = ini.value(section, key);
            if (v) (void)readNumber(*v);
        }
    }
    // Setting a key first makes text() serialise the arbitrary sections together with an edit.
    ini.setValue("config", "rom", "x");
    (void)IniFile::parse(ini.text()).value("config", "rom");
    (void)readNumber(QString::fromLatin1(text));
    return 0;
}
