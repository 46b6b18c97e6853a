#pragma once

#include <QObject>
#include <QString>

#include <functional>

// The Vine log-in the post form remembers: the user name in the user defaults ("vineuser"),
// the password in the desktop keyring ("vinepasswd"), never in clear. Main thread only.

QString storedVineUser();

// Hands the stored password to `done`, when there is one and `context` still lives. A password
// an older version left in the user defaults is moved to the keyring, and removed from the
// defaults only once the keyring holds it.
void readStoredVinePassword(QObject *context, std::function<void(const QString &)> done);

// Stores the user name, and the password in the keyring when one was typed that differs from
// `kept`, the one the keyring gave: writing a keyring may make the desktop ask the user to make
// one, which nobody should see for a form left empty or unchanged. When the keyring cannot keep
// a password, `tellNotKept` is called, the first time only: the user is told once that the
// password will be asked again.
void storeVineCredentials(const QString &user, const QString &password, const QString &kept,
    std::function<void()> tellNotKept);
