/*
 * Turns a host file into a running application: the file's MIME type leads to a desktop entry id,
 * the id to an entry file, and its Exec= value to an argument list that is run and waited for. The
 * association files and the entries go through the same small group reader. Nothing is cached, so
 * each lookup reads the files afresh and sees the current settings. An empty string or list means
 * "not found" at each stage and moves the search on to the next candidate, ending at the desktop's
 * own openers.
 */
#include "desktop_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

#include <map>

namespace vkopen {
namespace {

using Group = std::map<QString, QString>;

// The key=value lines of one [group] of a desktop-style file.
Group ReadGroup(const QString& path, const QString& group) {
    // A file that cannot be opened gives an empty map, so callers can probe paths that may not
    // exist.
    Group entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return entries;
    QTextStream in(&file);
    bool inGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith('[')) {
            inGroup = line == "[" + group + "]";
            continue;
        }
        const auto eq = line.indexOf('=');
        if (!inGroup || line.startsWith('#') || eq <= 0) continue;
        const QString key = line.left(eq).trimmed();
        // The first of several equal keys wins, also when the group appears twice in the file.
        if (!entries.count(key)) entries[key] = line.mid(eq + 1).trimmed();
    }
    return entries;
}

QStringList ConfigDirs() {
    return QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
}

QStringList ApplicationDirs() {
    return QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
}

// The association files in the order the freedesktop rules consult them.
QStringList AssociationFiles() {
    // Order is precedence: DefaultFor stops at the first file that gives an installed application,
    // so the user's and system's mimeapps.list must come before the older defaults.list and the
    // generated mimeinfo.cache.
    QStringList files;
    for (const auto& dir : ConfigDirs())
        files << dir + "/mimeapps.list";
    for (const auto& dir : ApplicationDirs())
        files << dir + "/mimeapps.list";
    for (const auto& dir : ApplicationDirs())
        files << dir + "/defaults.list" << dir + "/mimeinfo.cache";
    return files;
}

QString FirstInstalled(const QString& list) {
    // The value is a list such as "a.desktop;b.desktop;". Ids without an entry file are passed
    // over, so a leftover association to a removed application does not hide the next one.
    for (const auto& id : list.split(';', Qt::SkipEmptyParts))
        if (!DesktopEntryPath(id.trimmed()).isEmpty()) return id.trimmed();
    return {};
}

QString DefaultFor(const QString& mime) {
    for (const auto& file : AssociationFiles()) {
        for (const char* group : {"Default Applications", "Added Associations", "MIME Cache"}) {
            const Group entries = ReadGroup(file, group);
            const auto it = entries.find(mime);
            if (it == entries.end()) continue;
            const QString id = FirstInstalled(it->second);
            if (!id.isEmpty()) return id;
        }
    }
    return {};
}

// Undoes the quoting of one Exec= argument list; false on an unterminated quote.
bool SplitExec(const QString& exec, QStringList& args) {
    QString current;
    // inArg is kept apart from current so that a quoted empty argument ("") still counts as one,
    // while a run of blanks yields none.
    bool quoted = false;
    bool inArg = false;
    for (int i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size()) {
                // Inside quotes a backslash makes the next character literal, so \" does not end
                // the quoted part.
                current += exec[++i];
            } else {
                current += c;
            }
        } else if (c == '"') {
            quoted = true;
            inArg = true;
        } else if (c == ' ' || c == '\t') {
            if (inArg) args << current;
            current.clear();
            inArg = false;
        } else {
            current += c;
            inArg = true;
        }
    }
    if (quoted) return false;
    if (inArg) args << current;
    return true;
}

// The string escapes of the desktop entry format, applied before the Exec quoting rules.
QString UnescapeValue(const QString& value) {
    QString out;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 >= value.size()) {
            out += value[i];
            continue;
        }
        // An unknown escape keeps its backslash because SplitExec still needs it: \" passes
        // through unchanged, and four backslashes become two here and one inside quotes there.
        const QChar next = value[++i];
        if (next == 's')
            out += ' ';
        else if (next == 't')
            out += '\t';
        else if (next == 'n')
            out += '\n';
        else if (next == 'r')
            out += '\r';
        else if (next == '\\')
            out += '\\';
        else
            out += QString('\\') + next;
    }
    return out;
}

int Run(const QString& program, const QStringList& args) {
    const int code = QProcess::execute(program, args);
    // QProcess::execute gives -2 when the program cannot start and -1 when it crashes; both become
    // 127, the shell's "not found" code.
    return code < 0 ? 127 : code;
}

} // namespace

QString DesktopEntryPath(const QString& desktopId) {
    // An id is a bare name; refusing '/' keeps the lookup from being steered by a path.
    if (desktopId.isEmpty() || desktopId.contains('/')) return {};
    for (const auto& dir : ApplicationDirs()) {
        QString path = dir + "/" + desktopId;
        if (QFileInfo(path).isFile()) return path;
        // "vendor-app.desktop" may lie in applications/vendor/app.desktop.
        QString nested = desktopId;
        // One dash at a time becomes a slash and is then restored: "a-b-c.desktop" is tried as
        // a/b-c.desktop, then as a-b/c.desktop.
        for (int dash = nested.indexOf('-'); dash > 0; dash = nested.indexOf('-', dash + 1)) {
            nested[dash] = '/';
            path = dir + "/" + nested;
            if (QFileInfo(path).isFile()) return path;
            nested[dash] = '-';
        }
    }
    return {};
}

QString DefaultApplication(const QString& mimeType) {
    QMimeDatabase db;
    const QMimeType mime = db.mimeTypeForName(mimeType);
    // The exact type goes first and is searched through all association files before an ancestor
    // gets a turn, so text/plain serves text/x-csrc only when nothing installed claims the latter.
    QStringList candidates{mimeType};
    if (mime.isValid()) candidates << mime.allAncestors();
    for (const auto& candidate : candidates) {
        const QString id = DefaultFor(candidate);
        if (!id.isEmpty()) return id;
    }
    return {};
}

QStringList ExecArguments(const QString& exec, const QString& file, const QString& name,
                          const QString& entryPath) {
    QStringList raw;
    // Splitting comes before the field codes are filled in, so a file name with blanks or quotes
    // stays one argument: --in=%f with "/a b.txt" gives the single argument "--in=/a b.txt".
    if (!SplitExec(UnescapeValue(exec), raw) || raw.isEmpty()) return {};
    QStringList args;
    bool fileUsed = false;
    for (const auto& arg : raw) {
        if (arg == "%f" || arg == "%F" || arg == "%u" || arg == "%U") {
            args << file;
            fileUsed = true;
            continue;
        }
        if (arg == "%i") continue;
        QString out;
        for (int i = 0; i < arg.size(); ++i) {
            if (arg[i] != '%' || i + 1 >= arg.size()) {
                out += arg[i];
                continue;
            }
            // Codes not handled below are dropped with their percent sign; a lone '%' at the end
            // of an argument was already copied above.
            const QChar code = arg[++i];
            if (code == '%')
                out += '%';
            else if (code == 'c')
                out += name;
            else if (code == 'k')
                out += entryPath;
            else if (code == 'f' || code == 'F' || code == 'u' || code == 'U') {
                out += file;
                fileUsed = true;
            }
        }
        args << out;
    }
    if (!fileUsed) args << file;
    return args;
}

int OpenAndWait(const QString& hostFile) {
    QMimeDatabase db;
    const QString mime = db.mimeTypeForFile(hostFile).name();
    const QString id = DefaultApplication(mime);
    const QString entryPath = DesktopEntryPath(id);
    if (!entryPath.isEmpty()) {
        const Group entry = ReadGroup(entryPath, "Desktop Entry");
        const auto exec = entry.find("Exec");
        const auto terminal = entry.find("Terminal");
        // Entries that want a terminal are left to the fallback, since Run provides none.
        const bool inTerminal = terminal != entry.end() && terminal->second == "true";
        if (exec != entry.end() && !inTerminal) {
            const auto name = entry.find("Name");
            QStringList args = ExecArguments(
                exec->second, hostFile, name == entry.end() ? QString() : name->second, entryPath);
            if (!args.isEmpty()) {
                const QString program = args.takeFirst();
                // Checked before starting, because the result of Run is final: once a program is
                // chosen, its failure does not lead on to the openers below. findExecutable
                // searches PATH for bare names.
                if (!QStandardPaths::findExecutable(program).isEmpty() ||
                    QFileInfo(program).isExecutable())
                    return Run(program, args);
            }
        }
    }
    // The desktop's own openers return as soon as the application is on its way.
    if (!QStandardPaths::findExecutable("xdg-open").isEmpty()) return Run("xdg-open", {hostFile});
    if (!QStandardPaths::findExecutable("gio").isEmpty()) return Run("gio", {"open", hostFile});
    return 127;
}

} // namespace vkopen
