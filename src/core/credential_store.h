#pragma once

// The remote password in the user's protected credential store (the desktop's secret service
// or the platform keychain), never in a file. Every operation is asynchronous and answers with
// a signal; a store that cannot be reached never falls back to an unprotected file.

#include <QObject>
#include <QString>

namespace bms {

class CredentialStore : public QObject {
    Q_OBJECT
public:
    explicit CredentialStore(QObject* parent = nullptr)
        : CredentialStore(QStringLiteral("bms-tool"), QStringLiteral("remote-password"), parent) {}
    // Another entry, so that tests never touch the user's real password.
    CredentialStore(QString service, QString key, QObject* parent = nullptr);

    // Answers with passwordLoaded (empty when nothing is stored) or unavailable.
    void load();
    // Replaces the stored password; an empty password removes the entry. Answers with
    // stored, preceded by unavailable when the store cannot be reached.
    void store(const QString& password);

signals:
    void passwordLoaded(const QString& password);
    void unavailable();
    void stored(bool ok);

private:
    template <class Job>
    Job* newJob() const;

    QString service_;
    QString key_;
};

}  // namespace bms
