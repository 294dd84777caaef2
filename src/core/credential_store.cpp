#include "core/credential_store.h"

#include <qt6keychain/keychain.h>

#include <utility>

namespace bms {

CredentialStore::CredentialStore(QString service, QString key, QObject* parent)
    : QObject(parent), service_(std::move(service)), key_(std::move(key)) {}

// Jobs have no parent: they delete themselves once they have answered, and a store destroyed
// meanwhile only loses the answer (the connections die with it).
template <class Job>
Job* CredentialStore::newJob() const {
    auto* job = new Job(service_);
    job->setKey(key_);
    job->setAutoDelete(true);
    job->setInsecureFallback(false);
    return job;
}

void CredentialStore::load() {
    auto* job = newJob<QKeychain::ReadPasswordJob>();
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        switch (job->error()) {
            case QKeychain::NoError:
                emit passwordLoaded(job->textData());
                return;
            case QKeychain::EntryNotFound:
                emit passwordLoaded(QString());
                return;
            default:
                emit unavailable();
        }
    });
    job->start();
}

void CredentialStore::store(const QString& password) {
    QKeychain::Job* job = nullptr;
    if (password.isEmpty()) {
        job = newJob<QKeychain::DeletePasswordJob>();
    } else {
        auto* write = newJob<QKeychain::WritePasswordJob>();
        write->setTextData(password);
        job = write;
    }
    connect(job, &QKeychain::Job::finished, this, [this, job] {
        // Removing an entry that is not there leaves the store as asked.
        const bool ok =
            job->error() == QKeychain::NoError || job->error() == QKeychain::EntryNotFound;
        if (!ok) emit unavailable();
        emit stored(ok);
    });
    job->start();
}

}  // namespace bms
