#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace core {

// Secrets kept in the desktop keyring (the Secret Service) under the service "reelhue". Where
// no keyring answers, nothing is stored anywhere: a secret is never written in clear. Calls
// answer later, on the main thread. Main thread only.
namespace keychain {

// Hands the secret stored under `key` to `done`, or nothing when there is none or no keyring
// answers. `done` is not called once `context` is gone.
void read(const QString &key, QObject *context, std::function<void(std::optional<QString>)> done);

// Stores `secret` under `key`; `done` (when given) hears whether the keyring took it.
void write(const QString &key, const QString &secret, std::function<void(bool stored)> done = {});

} // namespace keychain
} // namespace core
