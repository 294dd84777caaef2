#pragma once

// A disk for the change journal's files that lives in memory: it can fill up, refuse to confirm a
// sync, and takes bursts of lines without the real disk's sync on each.

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <limits>
#include <map>

#include "core/change_journal_file.h"

namespace bms::test {

// A disk in memory with so many bytes free, which can also refuse to confirm a sync.
struct DiskState {
    std::map<QString, QByteArray> files;
    qint64 free = std::numeric_limits<qint64>::max();
    bool syncFails = false;
};

class MemoryDisk : public JournalDisk {
public:
    explicit MemoryDisk(DiskState& state) : state_(state) {}

    bool open(const QString& path) override {
        path_ = path;
        state_.files[path];
        return true;
    }
    void close() override { path_.clear(); }
    QByteArray readAll() override { return file(); }
    qint64 size() override { return file().size(); }
    qint64 write(const QByteArray& bytes) override {
        if (state_.free <= 0) return -1;
        const qint64 taken = std::min<qint64>(state_.free, bytes.size());
        file() += bytes.left(taken);
        state_.free -= taken;
        return taken;
    }
    bool truncate(qint64 size) override {
        state_.free += file().size() - size;
        file().truncate(size);
        return true;
    }
    bool sync() override { return !state_.syncFails; }
    QString errorText() const override { return QStringLiteral("No space left on device"); }

private:
    QByteArray& file() { return state_.files.at(path_); }

    DiskState& state_;
    QString path_;
};

}  // namespace bms::test
