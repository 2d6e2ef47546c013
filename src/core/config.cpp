#include "core/config.h"

#include "core/number_text.h"
#include "core/run_error.h"
#include "core/status_log.h"
#include "core/writable_dir.h"

#include <QDir>

int IniValue::toInt() const {
    return roundToInt(toDouble());
}

double IniValue::toDouble() const {
    return isNumber ? number : readNumber(text);
}

QString IniValue::toText() const {
    return isNumber ? QString::number(number, 'g', 17) : text;
}

QString Config::pathInConfig(const QString& name) const {
    return QDir(configDir_).filePath(name);
}

// config.ini is written (autoload, recent ROMs), so it lives where writable state goes.
QString Config::mainFile() const {
    return QDir(writableDir(*this)).filePath("config.ini");
}

QString Config::gameFile() const {
    return pathInConfig((gameName_.isEmpty() ? QString("Config") : gameName_) + ".ini");
}

IniValue Config::Get_INI(const QString& section, const QString& key, const IniValue& def,
                         bool numeric, const QString& file) {
    const QString path = file.isEmpty() ? gameFile() : file;
    try {
        QString fileError;
        const std::optional<QString> v = store_.file(path, &fileError).value(section, key);
        if (!fileError.isEmpty())
            log_.Error_Handler("INI: " + section + "/" + key,
                               "Path/File access error: " + fileError, ErrNum::FileAccess, path);
        if (v && !v->isEmpty()) {
            const QString s = v->trimmed();
            if (numeric) return IniValue::num(readNumber(s));
            return IniValue::str(s);
        }
        const bool defEmpty = !def.isNumber && def.text.isEmpty();
        if (defEmpty) return numeric ? IniValue::num(0) : IniValue::str(QString());
        return def;
    } catch (const RunError& e) {
        log_.Error_Handler("INI: " + section + "/" + key, e.desc(), e.number(), path);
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
    QString error;
    if (store_.write(file, section, key, value, &error)) return true;
    log_.Status("Could not write " + file + ": " + error, 3);
    return false;
}

bool Config::setAutoload(const QString& romPath) {
    return writeValue(mainFile(), "config", "rom", romPath);
}
