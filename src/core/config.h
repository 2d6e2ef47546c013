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
    int toInt() const; // nearest whole number (text read as a number)
    double toDouble() const;
    QString toText() const; // numbers as their shortest decimal text
};

// The configuration folder and the one lookup routine every part reads through.
//
// The shipped folder (configDir) holds the game files. What the program
// writes goes to writableDir(): the shipped folder itself when the program
// may write there (run from its build folder), otherwise the user's folder
// (userDir()). Lookups in a shipped file read the user's copy of the same
// name first and fall back to the shipped file.
class Config {
public:
    explicit Config(StatusLog& log) : log_(log) {}

    void setConfigDir(const QString& dir);
    const QString& configDir() const { return configDir_; }
    void setGameName(const QString& name) { gameName_ = name; }

    // The main file config.ini, and the file of the loaded game (config.ini without one).
    QString mainFile() const;
    QString gameFile() const;
    // A file of the configuration folder to read: the user's copy when there is one.
    QString pathInConfig(const QString& name) const;

    // The folder where writable state goes (config.ini, the recovery journal),
    // made if missing.
    // The install rules put the file InstalledMarker into the shipped folder:
    // an installed program always writes to the user's folder, even when run
    // by root, who could write anywhere.
    QString writableDir() const;
    // $XDG_CONFIG_HOME/Quorvel, by default ~/.config/Quorvel.
    static QString userDir();
    static constexpr const char* InstalledMarker = "installed";
    // Where a write meant for `file` goes: the same name in writableDir() for a
    // file of the shipped folder, `file` itself for any other.
    QString writablePath(const QString& file) const;

    IniValue Get_INI(const QString& section, const QString& key, const IniValue& def, bool numeric,
                     const QString& file = QString());

    // Shorthands for the common cases.
    int getInt(const QString& section, const QString& key, double def, const QString& file = {});
    double getNumber(const QString& section, const QString& key, double def,
                     const QString& file = {});
    QString getText(const QString& section, const QString& key, const QString& def = {},
                    const QString& file = {});

    // Writes the autoload path (section "config", key "rom" of config.ini).
    bool setAutoload(const QString& romPath);
    // Logs why and returns false when the value cannot be stored (see
    // IniFile::refusal) or the file cannot be written.
    bool writeValue(const QString& file, const QString& section, const QString& key,
                    const QString& value);

    IniStore& store() { return store_; }

private:
    QString shippedPath(const QString& name) const;
    bool shippedDirWritable() const;

    StatusLog& log_;
    QString configDir_;
    QString gameName_;
    IniStore store_;
    mutable QString writableDir_; // decided at the first use, per configDir
};
