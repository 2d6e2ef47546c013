#pragma once
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QLocalServer;

// One running copy per user: the first copy holds a lock file in the user's
// runtime folder; a later copy fails to take it and ends at once. A lock left
// by a copy that crashed is recognised as stale and taken over.
//
// Beside the lock the first copy listens on a local socket, so that a later
// copy (what a file manager starts for a file) hands its arguments over
// before it ends: the files reach the window that is already open.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // lockDir empty: the per-user runtime folder.
    explicit SingleInstance(const QString& lockDir = QString());
    ~SingleInstance() override;
    bool isFirst() const { return first_; }
    QString lockPath() const { return path_; }
    QString socketPath() const;

    // Later copy: sends the arguments (file names made absolute against the
    // current folder) and the token the desktop gave it for raising a window
    // to the first copy, and waits until it has them. False, with the
    // reason, when the first copy did not take them.
    bool forward(const QStringList& arguments, const QString& activationToken,
                 QString* error = nullptr) const;

    // What forward() sends, as the first copy reads it back: file names are
    // absolute, options kept as given.
    static QByteArray encode(const QStringList& arguments, const QString& activationToken);
    static bool decode(const QByteArray& line, QStringList& arguments, QString& activationToken);

signals:
    // First copy: a later copy's arguments (possibly none) and the token the
    // desktop gave it for raising a window.
    void received(const QStringList& arguments, const QString& activationToken);

private:
    void listen();
    void accept();

    QString path_;
    std::unique_ptr<QLockFile> lock_;
    QLocalServer* server_ = nullptr;
    bool first_ = false;
};
