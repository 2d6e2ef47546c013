/*
 * Turns a command's usage line into rules and checks the typed arguments against them. The
 * CommandUsage constructor cuts the line into words, strips their brackets with splitWord and
 * records options and the number of positionals. parseCommandArgs then walks the arguments once,
 * asks those rules about each option and fills a CliArgs, stopping at the first misfit with a
 * message; what was stored before it stays in out.
 */
#include "cli/cli_usage.h"

#include "cli/cli_command.h"

namespace {

// A lone "-" is an ordinary word, while "--" and "-1" count as option words.
bool isOptionWord(const QString& word) {
    return word.size() > 1 && word.startsWith('-');
}

// "[--import", "FILE.tpf|FILE.tmx]..." -> brackets opened, closed, repeat mark.
struct Word {
    QString core;
    int opens = 0;
    int closes = 0;
    bool repeat = false;
};

Word splitWord(QString t) {
    Word w;
    while (t.startsWith('[') || t.startsWith('(')) {
        ++w.opens;
        t.remove(0, 1);
    }
    // The dots stand after the closing bracket, so they have to come off first: "FILE.tmx]..."
    // gives repeat, one close and the core "FILE.tmx".
    if (t.endsWith("...")) {
        w.repeat = true;
        t.chop(3);
    }
    while (t.endsWith(']') || t.endsWith(')')) {
        ++w.closes;
        t.chop(1);
    }
    w.core = t;
    return w;
}

// Decimal, or hexadecimal after 0x: "0x1F" passes, "12a", a bare "0x" and numbers too big for an
// int do not.
bool wholeNumber(const QString& v) {
    bool ok = false;
    if (v.startsWith("0x", Qt::CaseInsensitive))
        v.mid(2).toInt(&ok, 16);
    else
        v.toInt(&ok);
    return ok;
}

} // namespace

CommandUsage::CommandUsage(const QString& usageLine, const QStringList& valueOptions) {
    // mid(1) drops the command's own name.
    const QStringList words = usageLine.split(' ', Qt::SkipEmptyParts).mid(1);
    bool optionSeen = false;
    QString last; // the option the current words belong to
    for (int i = 0; i < words.size(); ++i) {
        Word w = splitWord(words[i]);
        if (isOptionWord(w.core)) {
            optionSeen = true;
            UsageOption o{w.core, QString(), w.repeat};
            // Its value follows unless the bracket closed on the option itself.
            if (w.closes == 0 && i + 1 < words.size()) {
                const Word v = splitWord(words[i + 1]);
                // In "[--zoom Z] [--smooth]" Z becomes the placeholder of --zoom. A word that
                // opens a bracket, a "|" or another option is no value, so the option before it
                // stays a flag.
                if (v.opens == 0 && v.core != "|" && !isOptionWord(v.core)) {
                    o.placeholder = v.core;
                    o.repeatable = v.repeat;
                    ++i;
                }
            }
            options_.insert(o.name, o);
            last = o.name;
        } else if (w.repeat && !last.isEmpty()) {
            options_[last].repeatable = true;
        } else if (!optionSeen && w.opens == 0 && w.core != "|") {
            // Only unbracketed words before the first option count: one for "render ROM --level
            // N".
            ++positionals_;
        }
    }
    QStringList valued = valueOptions;
    valued << "--config-dir";
    // Adds the options the line leaves out or shows without a value. "VALUE" is neither N nor Z,
    // so these are not checked as numbers.
    for (const QString& v : valued)
        if (!options_.contains(v) || options_[v].placeholder.isEmpty())
            options_.insert(v, UsageOption{v, "VALUE", options_.value(v).repeatable});
}

bool CommandUsage::takesValue(const QString& option) const {
    return !options_.value(option).placeholder.isEmpty();
}

bool CommandUsage::repeatable(const QString& option) const {
    return options_.value(option).repeatable;
}

bool CommandUsage::numeric(const QString& option) const {
    const QString p = options_.value(option).placeholder;
    return p == "N" || p == "Z";
}

QString parseCommandArgs(const CommandUsage& usage, const QStringList& argv, CliArgs& out) {
    bool optionsEnded = false;
    for (int i = 0; i < argv.size(); ++i) {
        const QString& a = argv[i];
        if (optionsEnded || !isOptionWord(a)) {
            out.positional.append(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options split, at the first '=': "--opt=a=b" gives the value "a=b", but "-o=x"
        // is looked up whole.
        const qsizetype eq = a.startsWith("--") ? a.indexOf('=') : -1;
        const QString name = eq < 0 ? a : a.left(eq);
        if (!usage.knows(name)) return "unknown option '" + name + "'";
        if (!usage.takesValue(name)) {
            if (eq >= 0) return name + " takes no value";
            out.flags.append(name);
            continue;
        }
        QString value;
        if (eq >= 0) {
            value = a.mid(eq + 1);
        } else {
            // "--level -1" is a value; "-o --smooth" is a forgotten one.
            if (i + 1 >= argv.size() || argv[i + 1].startsWith("--"))
                return name + " wants a value";
            value = argv[++i];
        }
        if (value.isEmpty()) return name + " wants a value";
        if (usage.numeric(name) && !wholeNumber(value))
            return name + " wants a whole number, not '" + value + "'";
        if (out.values.contains(name) && !usage.repeatable(name))
            return name + " is given more than once";
        out.values[name].append(value);
    }
    // Only a surplus is refused here; a missing positional is left to the command, as
    // runDecompress does with its size check.
    if (out.positional.size() > usage.positionalCount())
        return "unexpected argument '" + out.positional[usage.positionalCount()] + "'";
    return QString();
}
