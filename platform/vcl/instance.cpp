/*
 * Finds out whether another copy of the program runs and passes window commands between the two.
 * The first call to Decide tries a lock file: the copy that gets it serves its windows on a local
 * socket, and a copy that finds it held derives the holder's handle from the process id in the
 * lock. EnumWindows fills the table of remote windows that later calls with remote handles look
 * up, so it has to come before them. Lock, server, handles and table live in one shared State.
 */
#include "vcl/instance.h"
#include "vcl/private/widgets.h"

#include "vcl/forms.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QPointer>
#include <QWidget>

#include "win16/machine.h"

#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

namespace winuser {

namespace {

// The top bit marks a window of the other copy. Its handle 5 is 0x80000005 here, and the bit is
// taken off again before a command is sent.
constexpr HWND RemoteBit = 0x80000000u;
constexpr HWND ApplicationId = 1;
// Limits each single wait, for the connection or for more data, and not the whole exchange.
constexpr int ReplyTimeoutMs = 2000;

// One machine root, however it is spelt: a symbolic link, "..", or a trailing slash reach the
// same directory and so the same key.
std::string MachineRootForKey() {
    const std::string root = win16::MachineRoot();
    const QString canonical = QFileInfo(QString::fromStdString(root)).canonicalFilePath();
    // The canonical path is empty when the directory does not exist; the spelling as given then
    // has to serve.
    return canonical.isEmpty() ? root : canonical.toStdString();
}

QString InstanceKey() {
    // Drops only the last suffix of the file name. Upper case, applied below, makes two spellings
    // of the same name give one key.
    QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The line breaks keep the three parts apart, so that the end of one cannot pass for the start
    // of the next.
    QByteArray key = QByteArray::number(static_cast<qulonglong>(getuid())) + '\n' +
                     QByteArray::fromStdString(MachineRootForKey()) + '\n' +
                     program.toUpper().toUtf8();
    // Twenty hexadecimal digits, 80 bits, keep the name short, since a local socket's path has a
    // small length limit.
    QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha1).toHex().left(20);
    return QStringLiteral("velkaro-instance-") + QString::fromLatin1(hash);
}

// The user's own runtime directory where there is one, so that no other user can hold the
// lock or the socket; else the temporary directory.
QString InstanceDirectory() {
    QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtime.isEmpty() && QFileInfo(runtime).isDir() ? runtime : QDir::tempPath();
}

// Instance handles are derived from the process id, so a later copy knows the first copy's
// handle from the lock alone, even before that copy serves its windows.
HINSTANCE InstanceOfProcess(qint64 pid) {
    // The remainder is 0 to 65520, so the result is 1 to 65521: it fits 16 bits and is never 0,
    // which stands for no instance. Process 70000 gives 4479 + 1 = 4480.
    return static_cast<HINSTANCE>(pid % 65521 + 1);
}

// The application window stands for the main form, as the class library's does.
QWidget* ApplicationWidget() {
    TForm* main = Application ? Application->MainForm() : nullptr;
    return main ? WidgetOf(main) : nullptr;
}

std::string ClassOf(QWidget* w) {
    QVariant name = w->property("vclClassName");
    return name.isValid() ? name.toString().toStdString() : w->metaObject()->className();
}

// The top-level windows of this copy under stable small handles; ApplicationId stands for
// the application window.
class LocalWindows {
public:
    // The main form can be listed twice, first as the application window and again under its own
    // handle. ApplicationId is listed even while there is no main form.
    std::vector<HWND> List() {
        std::vector<HWND> result{ApplicationId};
        for (QWidget* w : QApplication::topLevelWidgets())
            result.push_back(HandleOf(w));
        return result;
    }
    QWidget* Widget(HWND h) {
        if (h == ApplicationId) return ApplicationWidget();
        auto it = widgets_.find(h);
        // Null for a handle never given out and also for a window since destroyed, as QPointer
        // clears itself.
        return it == widgets_.end() ? nullptr : it->second.data();
    }
    std::string ClassName(HWND h) {
        if (h == ApplicationId) return ApplicationWindowClass;
        QWidget* w = Widget(h);
        return w ? ClassOf(w) : std::string();
    }

private:
    HWND HandleOf(QWidget* w) {
        // An entry whose window is gone holds null and cannot match a live widget. Its number is
        // not used again, so an old handle does not come to mean a new window.
        for (auto& [h, p] : widgets_)
            if (p.data() == w) return h;
        HWND h = next_++;
        widgets_[h] = w;
        return h;
    }
    std::map<HWND, QPointer<QWidget>> widgets_;
    HWND next_ = ApplicationId + 1;
};

bool Restore(QWidget* w) {
    if (!w) return false;
    // Clears the minimised bit alone, so a window that was maximised before comes back maximised.
    if (w->isMinimized()) w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
    w->show();
    w->raise();
    w->activateWindow();
    return true;
}

bool Raise(QWidget* w) {
    if (!w) return false;
    w->raise();
    w->activateWindow();
    return true;
}

// What the other copy reported at the last enumeration; it does not follow later changes.
struct RemoteWindow {
    std::string className;
    bool iconic = false;
};

// When decided is set, previous is 0 in the first copy and non-zero in a later one. Destroying the
// lock object gives the lock up, so it has to stay here for as long as this copy counts as the
// first.
struct State {
    bool decided = false;
    HINSTANCE self = 0;
    HINSTANCE previous = 0;
    QString key;
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<QLocalServer> server;
    LocalWindows local;
    std::map<HWND, RemoteWindow> remote;
};

State& S() {
    static State state;
    return state;
}

// --- the first copy's side: one request line, answered with lines and an empty line ---

QByteArray Answer(const QByteArray& request) {
    // LIST might give "4480", then "1<tab>TApplication<tab>0" and an empty line: the instance
    // handle, then handle, class and minimised flag for each window. An unknown request gets just
    // the empty line, so the asker does not wait for its timeout.
    State& s = S();
    QList<QByteArray> words = request.trimmed().split(' ');
    QByteArray reply;
    if (words.value(0) == "LIST") {
        reply += QByteArray::number(s.self) + '\n';
        for (HWND h : s.local.List()) {
            QWidget* w = s.local.Widget(h);
            reply += QByteArray::number(h) + '\t' +
                     QByteArray::fromStdString(s.local.ClassName(h)) + '\t' +
                     (w && w->isMinimized() ? "1" : "0") + '\n';
        }
    } else if (words.size() == 2 && (words[0] == "RESTORE" || words[0] == "RAISE")) {
        // Text that is not a number converts to 0, a handle never given out, so the answer is "0".
        QWidget* w = s.local.Widget(words[1].toUInt());
        bool done = words[0] == "RESTORE" ? Restore(w) : Raise(w);
        reply += done ? "1\n" : "0\n";
    }
    return reply + '\n';
}

void Serve(State& s) {
    // A copy that crashed can leave its socket file, which would make listen fail. Holding the
    // lock means no running copy still serves under this name.
    QLocalServer::removeServer(s.key);
    s.server = std::make_unique<QLocalServer>();
    s.server->setSocketOptions(QLocalServer::UserAccessOption);
    QObject::connect(s.server.get(), &QLocalServer::newConnection, [&s] {
        // One signal may stand for several waiting connections, so all are taken.
        while (QLocalSocket* socket = s.server->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket] {
                // A request that has arrived only in part stays in the socket's buffer until the
                // rest of its line comes.
                while (socket->canReadLine())
                    socket->write(Answer(socket->readLine()));
                socket->flush();
            });
        }
    });
    s.server->listen(s.key);
}

// --- the later copy's side ---

std::optional<std::vector<QByteArray>> Ask(const QByteArray& request) {
    // Blocks the caller until the empty line arrives. No value means no connection or a timeout;
    // an empty vector means a complete answer without content.
    QLocalSocket socket;
    socket.connectToServer(S().key);
    if (!socket.waitForConnected(ReplyTimeoutMs)) return std::nullopt;
    socket.write(request + '\n');
    socket.flush();
    std::vector<QByteArray> lines;
    while (true) {
        while (socket.canReadLine()) {
            QByteArray line = socket.readLine().chopped(1);
            if (line.isEmpty()) return lines;
            lines.push_back(line);
        }
        if (!socket.waitForReadyRead(ReplyTimeoutMs)) return std::nullopt;
    }
}

void Decide() {
    State& s = S();
    if (s.decided) return;
    // Set before the work starts, so that a nested call returns at once and does not try the lock
    // again.
    s.decided = true;
    s.self = InstanceOfProcess(QCoreApplication::applicationPid());
    QString path = InstanceDirectory() + '/' + InstanceKey();
    s.key = path + QStringLiteral(".socket");
    s.lock = std::make_unique<QLockFile>(path + QStringLiteral(".lock"));
    // Zero switches off expiry by age, as the lock is held for the program's whole run. QLockFile
    // can still recognise a lock whose process has died.
    s.lock->setStaleLockTime(0);
    if (s.lock->tryLock(0)) {
        Serve(s);
        // Released while the toolkit still runs, so a normal end leaves neither file behind.
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { ResetInstance(); });
        return;
    }
    // Stays 0 if the lock's details cannot be read; the handle is then 1, which still says that a
    // previous copy exists.
    qint64 pid = 0;
    QString host, app;
    s.lock->getLockInfo(&pid, &host, &app);
    s.previous = InstanceOfProcess(pid);
    // Takes the next handle in the ring: 7 gives 8, and 65521 wraps round to 1.
    if (s.previous == s.self) // a recycled process id must not look like this copy
        s.previous = static_cast<HINSTANCE>(s.self % 65521 + 1);
}

bool IsRemote(HWND h) {
    return (h & RemoteBit) != 0;
}

const RemoteWindow* Remote(HWND h) {
    auto it = S().remote.find(h);
    return it == S().remote.end() ? nullptr : &it->second;
}

bool RemoteCommand(const char* command, HWND h) {
    // Only handles from the latest enumeration are passed on.
    if (!Remote(h)) return false;
    auto reply = Ask(QByteArray(command) + ' ' + QByteArray::number(h & ~RemoteBit));
    return reply && !reply->empty() && reply->front() == "1";
}

// The previous copy's windows, remembered under remote handles until the next enumeration.
std::vector<HWND> ListRemote() {
    State& s = S();
    // Cleared before anything can fail, so handles from an earlier enumeration stop working even
    // if the other copy does not answer.
    s.remote.clear();
    std::vector<HWND> result;
    if (s.previous == 0) return result;
    auto reply = Ask("LIST");
    if (!reply || reply->empty()) return result;
    for (size_t i = 1; i < reply->size(); ++i) {
        QList<QByteArray> fields = (*reply)[i].split('\t');
        if (fields.size() != 3) continue;
        HWND h = fields[0].toUInt() | RemoteBit;
        s.remote[h] = RemoteWindow{fields[1].toStdString(), fields[2] == "1"};
        result.push_back(h);
    }
    return result;
}

} // namespace

HINSTANCE HInstance() {
    Decide();
    return S().self;
}

HINSTANCE HPrevInst() {
    Decide();
    return S().previous;
}

bool EnumWindows(const std::function<bool(HWND)>& callback) {
    Decide();
    // Both lists are complete before the first callback, so a callback may open or close windows
    // without disturbing the loop.
    std::vector<HWND> all = S().local.List();
    std::vector<HWND> remote = ListRemote();
    all.insert(all.end(), remote.begin(), remote.end());
    for (HWND h : all)
        if (!callback(h)) return false;
    return true;
}

HINSTANCE GetWindowWord(HWND window, int index) {
    if (index != GWW_HINSTANCE) return 0;
    // A remote handle is known only after ListRemote has filled the table, and by then previous
    // has been decided.
    if (IsRemote(window)) return Remote(window) ? S().previous : 0;
    return S().local.Widget(window) || window == ApplicationId ? HInstance() : 0;
}

int GetClassName(HWND window, char* buffer, int size) {
    std::string name;
    if (IsRemote(window)) {
        if (const RemoteWindow* r = Remote(window)) name = r->className;
    } else {
        name = S().local.ClassName(window);
    }
    // With no room even for the terminator the buffer is not touched. Otherwise "TApplication"
    // with size 5 gives "TApp" and the result 4.
    if (size <= 0) return 0;
    int n = std::min(static_cast<int>(name.size()), size - 1);
    std::memcpy(buffer, name.data(), static_cast<size_t>(n));
    buffer[n] = '\0';
    return n;
}

bool IsIconic(HWND window) {
    // For a remote window the answer is the one from the last enumeration; for a local one it is
    // the present state.
    if (IsRemote(window)) {
        const RemoteWindow* r = Remote(window);
        return r && r->iconic;
    }
    QWidget* w = S().local.Widget(window);
    return w && w->isMinimized();
}

bool ShowWindow(HWND window, int command) {
    if (command != SW_RESTORE) return false;
    return IsRemote(window) ? RemoteCommand("RESTORE", window) : Restore(S().local.Widget(window));
}

bool BringWindowToTop(HWND window) {
    return IsRemote(window) ? RemoteCommand("RAISE", window) : Raise(S().local.Widget(window));
}

void ResetInstance() {
    State& s = S();
    // The server goes before the lock. The other way round, a new copy could take the lock and
    // open its socket while this one is still closing a socket of the same name. Local window
    // handles are kept.
    s.server.reset();
    s.lock.reset();
    s.remote.clear();
    s.decided = false;
    s.self = s.previous = 0;
}

} // namespace winuser
