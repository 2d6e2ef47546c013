/*
 * Decides by a lock file whether this process is the first copy, and carries a later copy's
 * command line to the first over a local socket. The constructor settles the role: with the lock
 * it starts listening, without it forward() reaches the copy that does. One exchange is a line of
 * JSON from encode(), which accept() decodes, answers and emits as received(). Both ends derive
 * the socket path from the lock path, so they must use the same lock folder.
 */
#include "ui/single_instance.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

namespace {

constexpr qint64 MaxMessage = 1 << 20; // a command line, not a file
// Bounds each single wait of the client, and on the other end the whole life of a connection.
constexpr int AnswerMs = 5000;
// The first copy may hold the lock a moment before it listens.
constexpr int ListenWaitMs = 3000;
const QByteArray Answer = "ok\n";

} // namespace

SingleInstance::SingleInstance(const QString& lockDir) {
    QString dir = lockDir;
    if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty()) dir = QDir::tempPath();
    QDir().mkpath(dir);
    path_ = QDir(dir).filePath("quorvel.lock");
    lock_ = std::make_unique<QLockFile>(path_);
    lock_->setStaleLockTime(0); // only a dead owner makes a lock stale
    // Zero means no waiting: while a live copy holds the lock this is false at once, and server_
    // stays null.
    first_ = lock_->tryLock(0);
    if (first_) listen();
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::socketPath() const {
    return QFileInfo(path_).absoluteDir().filePath("quorvel.socket");
}

void SingleInstance::listen() {
    server_ = new QLocalServer(this);
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left there belongs to a copy that died.
    QLocalServer::removeServer(socketPath());
    if (!server_->listen(socketPath())) {
        qWarning("quorvel: cannot listen on %s: %s", qPrintable(socketPath()),
                 qPrintable(server_->errorString()));
        return;
    }
    connect(server_, &QLocalServer::newConnection, this, &SingleInstance::accept);
}

void SingleInstance::accept() {
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        // A client that never finishes its line is dropped.
        QTimer::singleShot(AnswerMs, socket, [socket] { socket->abort(); });
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            // readyRead may bring only part of the line; wait for the rest until more than 1 << 20
            // = 1048576 bytes lie there without a line end.
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > MaxMessage) socket->abort();
                return;
            }
            QStringList arguments;
            QString token;
            const bool ok = decode(socket->readLine(MaxMessage), arguments, token);
            socket->write(ok ? Answer : QByteArray("bad\n"));
            socket->flush();
            socket->disconnectFromServer();
            // Emitted after the reply is sent, so the other copy does not wait for what the
            // receivers do.
            if (ok) emit received(arguments, token);
        });
    }
}

QByteArray SingleInstance::encode(const QStringList& arguments, const QString& activationToken) {
    QJsonArray list;
    for (const QString& a : arguments) {
        const bool option = a.startsWith('-');
        // Resolved here because the first copy may run in another folder: in /home/u, "a.gb"
        // becomes "/home/u/a.gb", while "-x" stays.
        list.append(option || a.isEmpty() ? a : QFileInfo(a).absoluteFilePath());
    }
    const QJsonObject message{{"arguments", list}, {"token", activationToken}};
    // Compact JSON escapes line breaks inside strings, so the one appended is the only one and
    // ends the message.
    return QJsonDocument(message).toJson(QJsonDocument::Compact) + "\n";
}

// After false the arguments may be partly filled; a missing token is no failure and gives an empty
// string.
bool SingleInstance::decode(const QByteArray& line, QStringList& arguments,
                            QString& activationToken) {
    const QJsonDocument doc = QJsonDocument::fromJson(line.trimmed());
    if (!doc.isObject() || !doc.object().value("arguments").isArray()) return false;
    arguments.clear();
    for (const QJsonValue& v : doc.object().value("arguments").toArray()) {
        if (!v.isString()) return false;
        arguments << v.toString();
    }
    activationToken = doc.object().value("token").toString();
    return true;
}

bool SingleInstance::forward(const QStringList& arguments, const QString& activationToken,
                             QString* error) const {
    const QByteArray message = encode(arguments, activationToken);
    QLocalSocket socket;
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        socket.connectToServer(socketPath());
        if (socket.waitForConnected(AnswerMs)) break;
        // Checked only after a failed attempt, so at least one is made; quick failures repeat
        // every 50 ms for about 3 seconds.
        if (waited.elapsed() > ListenWaitMs) {
            if (error) *error = "the running copy does not answer: " + socket.errorString();
            return false;
        }
        QThread::msleep(50);
    }
    socket.write(message);
    if (!socket.waitForBytesWritten(AnswerMs)) {
        if (error) *error = "cannot hand the files over: " + socket.errorString();
        return false;
    }
    QByteArray answer;
    while (!answer.endsWith('\n') && socket.waitForReadyRead(AnswerMs))
        answer += socket.readAll();
    // Picks up what arrived before a timeout or disconnect; anything but exactly the expected
    // answer, nothing included, is a failure.
    answer += socket.readAll();
    if (answer != Answer) {
        if (error) *error = "the running copy did not take the files";
        return false;
    }
    return true;
}
