#pragma once
// What a command's usage line allows, read from the line itself so that the
// line the user sees and the checks never disagree:
//   "render ROM --level N [--zoom Z] [--smooth] -o FILE.png"
// ROM is a positional, --level, --zoom and -o take a value, --smooth is a
// flag; "[...]..." may be given more than once; a value named N or Z is a
// number. Which options a command needs is its own business (some need
// --level only for some kinds of output).
#include <QMap>
#include <QString>
#include <QStringList>

struct UsageOption {
    QString name;
    QString placeholder; // empty: a flag
    bool repeatable = false;
};

class CommandUsage {
public:
    // valueOptions: options the command reads with a value even where the
    // line does not show one.
    CommandUsage(const QString& usageLine, const QStringList& valueOptions);

    int positionalCount() const { return positionals_; }
    bool knows(const QString& option) const { return options_.contains(option); }
    bool takesValue(const QString& option) const;
    bool repeatable(const QString& option) const;
    bool numeric(const QString& option) const;

private:
    QMap<QString, UsageOption> options_;
    int positionals_ = 0;
};

class CliArgs;

// Splits argv along the usage: "--opt value" and "--opt=value" for options
// that take one, flags alone, the rest positionals. An empty return means
// the arguments fit; otherwise it says what is wrong.
QString parseCommandArgs(const CommandUsage& usage, const QStringList& argv, CliArgs& out);
