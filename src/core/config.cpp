/*
 * Looks up INI values and writes them back. The typed getters wrap their default in an IniValue,
 * pass it through Get_INI and convert the result. Reads and writes both map the file through
 * writablePath, so a stored value is found before the shipped one.
 */
#include "core/config.h"

#include "core/number_text.h"
#include "core/run_error.h"
#include "core/status_log.h"

int IniValue::toInt() const {
    return roundToInt(toDouble());
}

double IniValue::toDouble() const {
    return isNumber ? number : readNumber(text);
}

QString IniValue::toText() const {
    // 17 significant digits are enough for a finite double to read back unchanged.
    return isNumber ? QString::number(number, 'g', 17) : text;
}

IniValue Config::Get_INI(const QString& section, const QString& key, const IniValue& def,
                         bool numeric, const QString& file) {
    const QString path = file.isEmpty() ? gameFile() : file;
    try {
        // The user's copy first: a key it holds wins even when empty (a cleared autoload).
        const QString user = writablePath(path);
        std::optional<QString> v;
        // When path is already the writable file, the list has one entry, so it is not read twice.
        for (const QString& p : user == path ? QStringList{path} : QStringList{user, path}) {
            QString fileError;
            v = store_.file(p, &fileError).value(section, key);
            // A file error is logged but does not end the search: the next file can still supply
            // the key.
            if (!fileError.isEmpty())
                log_.Error_Handler("INI: " + section + "/" + key,
                                   "Path/File access error: " + fileError, ErrNum::FileAccess, p);
            if (v) break;
        }
        // An empty value ended the search above, yet it counts as unset here: the caller gets def,
        // not the shipped file's value.
        if (v && !v->isEmpty()) {
            const QString s = v->trimmed();
            if (numeric) return IniValue::num(readNumber(s));
            return IniValue::str(s);
        }
        const bool defEmpty = !def.isNumber && def.text.isEmpty();
        // An empty text default becomes 0 for a numeric lookup, so the result still has the kind
        // asked for.
        if (defEmpty) return numeric ? IniValue::num(0) : IniValue::str(QString());
        return def;
    } catch (const RunError& e) {
        log_.Error_Handler("INI: " + section + "/" + key, e.desc(), e.number(), path);
        // A RunError, such as one from reading the number, gives 0 or empty text here and not def.
        return numeric ? IniValue::num(0) : IniValue::str(QString());
    }
}

int Config::getInt(const QString& section, const QString& key, double def, const QString& file) {
    return Get_INI(section, key, IniValue::num(def), true, file).toInt();
}

double Config::getNumber(const QString& section, const QString& key, double def,
                         const QString& file) {
    return Get_INI(section, key, IniValue::num(def), true, file).toDouble();
}

QString Config::getText(const QString& section, const QString& key, const QString& def,
                        const QString& file) {
    return Get_INI(section, key, IniValue::str(def), false, file).toText();
}

bool Config::writeValue(const QString& file, const QString& section, const QString& key,
                        const QString& value) {
    const QString target = writablePath(file);
    QString error;
    if (store_.write(target, section, key, value, &error)) return true;
    log_.Status("Could not write [" + section + "] " + key + " to " + target + ": " + error, 3);
    return false;
}

bool Config::setAutoload(const QString& romPath) {
    return writeValue(mainFile(), "config", "rom", romPath);
}
