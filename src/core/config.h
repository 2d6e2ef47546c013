#pragma once
#include "core/ini_file.h"

#include <QString>
#include <QVariant>

class StatusLog;

// A configuration value: a number or a text, as Get_INI returns it.
struct IniValue {
    bool isNumber = false;
    double number = 0;
    QString text;

    static IniValue num(double v) { return {true, v, {}}; }
    static IniValue str(const QString& s) { return {false, 0, s}; }
    int toInt() const;        // nearest whole number (text read as a number)
    double toDouble() const;
    QString toText() const;   // numbers as their shortest decimal text
};

// The configuration folder and the one lookup routine every part reads through.
class Config {
public:
    explicit Config(StatusLog& log) : log_(log) {}

    void setConfigDir(const QString& dir) { configDir_ = dir; }
    const QString& configDir() const { return configDir_; }
    void setGameName(const QString& name) { gameName_ = name; }

    // The main file config.ini, and the file of the loaded game (config.ini without one).
    QString mainFile() const;
    QString gameFile() const;
    QString pathInConfig(const QString& name) const;

    IniValue Get_INI(const QString& section, const QString& key, const IniValue& def,
                     bool numeric, const QString& file = QString());

    // Shorthands for the common cases.
    int getInt(const QString& section, const QString& key, double def, const QString& file = {});
    double getNumber(const QString& section, const QString& key, double def,
                     const QString& file = {});
    QString getText(const QString& section, const QString& key, const QString& def = {},
                    const QString& file = {});

    // Writes the autoload path (section "config", key "rom" of config.ini).
    bool setAutoload(const QString& romPath);
    bool writeValue(const QString& file, const QString& section, const QString& key,
                    const QString& value);

    IniStore& store() { return store_; }

private:
    StatusLog& log_;
    QString configDir_;
    QString gameName_;
    IniStore store_;
};
