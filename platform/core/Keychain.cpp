/*
 * Reads and writes secrets through QtKeychain jobs under one service name, with the insecure
 * fallback turned off. Each job reports once through its finished signal, and the callback turns
 * an error into nothing for a read or false for a write.
 */
#include "platform/core/Keychain.h"

#include <QLoggingCategory>
#include <QPointer>
#include <qt6keychain/keychain.h>

Q_LOGGING_CATEGORY(lcKeychain, "reelhue.keychain", QtWarningMsg)

namespace core::keychain {

namespace {

const QString kService = QStringLiteral("reelhue");

} // namespace

void read(const QString &key, QObject *context, std::function<void(std::optional<QString>)> done)
{
    auto *job = new QKeychain::ReadPasswordJob(kService);
    job->setInsecureFallback(false);
    job->setKey(key);
    // The QPointer becomes null when context is destroyed, so the answer is dropped instead of
    // reaching a callback whose owner is gone.
    QPointer<QObject> guard(context);
    QObject::connect(
        job, &QKeychain::Job::finished, [guard, done = std::move(done)](QKeychain::Job *finished) {
            if (!guard)
                return;
            if (finished->error() != QKeychain::NoError) {
                qCDebug(lcKeychain) << "no secret read:" << finished->errorString();
                done(std::nullopt);
                return;
            }
            // Only the read job is connected to this lambda, so the cast back to ReadPasswordJob
            // holds.
            done(static_cast<QKeychain::ReadPasswordJob *>(finished)->textData());
        });
    job->start();
}

void write(const QString &key, const QString &secret, std::function<void(bool stored)> done)
{
    auto *job = new QKeychain::WritePasswordJob(kService);
    job->setInsecureFallback(false);
    job->setKey(key);
    job->setTextData(secret);
    QObject::connect(
        job, &QKeychain::Job::finished, [done = std::move(done)](QKeychain::Job *finished) {
            const bool stored = finished->error() == QKeychain::NoError;
            if (!stored)
                qCDebug(lcKeychain) << "secret not stored:" << finished->errorString();
            // done may be empty, as the header's default is, so it is checked before the call.
            if (done)
                done(stored);
        });
    job->start();
}

} // namespace core::keychain
