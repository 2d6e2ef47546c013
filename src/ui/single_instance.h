#pragma once
#include <QLockFile>
#include <QString>
#include <memory>

// One running copy per user: the first copy holds a lock file in the user's
// runtime folder; a later copy fails to take it and ends at once. A lock left
// by a copy that crashed is recognised as stale and taken over.
class SingleInstance {
public:
    // lockDir empty: the per-user runtime folder.
    explicit SingleInstance(const QString& lockDir = QString());
    bool isFirst() const { return first_; }
    QString lockPath() const { return path_; }

private:
    QString path_;
    std::unique_ptr<QLockFile> lock_;
    bool first_ = false;
};
