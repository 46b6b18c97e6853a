#include "screens/vine/VineCredentials.h"

#include "platform/core/Keychain.h"
#include "platform/core/UserDefaults.h"

namespace {

const QString kUserKey = QStringLiteral("vineuser");
const QString kPasswordKey = QStringLiteral("vinepasswd");
// Set once the user has been told that the keyring cannot keep the password.
const QString kNotKeptToldKey = QStringLiteral("vinepasswdnotkept");

// Writes `password` to the keyring. Once the keyring holds it, a password an older version left
// in the user defaults goes: never before, so a keyring that cannot keep it loses nothing.
void keepPassword(const QString &password, std::function<void(bool kept)> done)
{
    core::keychain::write(kPasswordKey, password, [done = std::move(done)](bool stored) {
        core::UserDefaults &defaults = core::UserDefaults::standard();
        if (stored && defaults.hasKey(kPasswordKey)) {
            defaults.removeKey(kPasswordKey);
            defaults.synchronize();
        }
        if (done)
            done(stored);
    });
}

} // namespace

QString storedVineUser()
{
    return core::UserDefaults::standard().stringForKey(kUserKey);
}

void readStoredVinePassword(QObject *context, std::function<void(const QString &)> done)
{
    core::UserDefaults &defaults = core::UserDefaults::standard();
    if (defaults.hasKey(kPasswordKey)) {
        const QString legacy = defaults.stringForKey(kPasswordKey);
        keepPassword(legacy, {});
        done(legacy);
        return;
    }
    core::keychain::read(kPasswordKey, context, [done](std::optional<QString> password) {
        if (password)
            done(*password);
    });
}

void storeVineCredentials(const QString &user, const QString &password, const QString &kept,
    std::function<void()> tellNotKept)
{
    core::UserDefaults &defaults = core::UserDefaults::standard();
    defaults.setString(kUserKey, user);
    defaults.synchronize();
    if (password.isEmpty() || password == kept)
        return;
    keepPassword(password, [tellNotKept = std::move(tellNotKept)](bool stored) {
        core::UserDefaults &defaults = core::UserDefaults::standard();
        if (stored || defaults.boolForKey(kNotKeptToldKey))
            return;
        defaults.setBool(kNotKeptToldKey, true);
        defaults.synchronize();
        if (tellNotKept)
            tellNotKept();
    });
}
