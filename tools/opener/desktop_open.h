#pragma once
// Finding and starting the desktop's default application for a host file, as the freedesktop
// association rules give it (mimeapps.list, defaults.list, mimeinfo.cache, desktop entries).

#include <QString>
#include <QStringList>

namespace vkopen {

// Desktop entry id of the default application for a MIME type or one of its ancestors;
// empty when the desktop names none.
QString DefaultApplication(const QString& mimeType);

// Host path of the desktop entry file for an id, empty when it is not installed.
QString DesktopEntryPath(const QString& desktopId);

// Splits an Exec= value into arguments (quoting rules of the desktop entry format) and puts
// the file in place of its field codes; the file is appended when no code asks for it.
// Empty when the value cannot be parsed.
QStringList ExecArguments(const QString& exec, const QString& file, const QString& name,
                          const QString& entryPath);

// Runs the default application for the file and waits for it to end; falls back to the
// desktop's own opener (xdg-open, then gio open) when no entry can be started directly.
// Returns the process exit code, or 127 when nothing could be started.
int OpenAndWait(const QString& hostFile);

} // namespace vkopen
