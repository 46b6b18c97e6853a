#include "screens/vine/VineCredentials.h"

#include "platform/core/Keychain.h"
#include "platform/core/UserDefaults.h"

namespace {

const QString kUserKey = QStringLiteral("vineuser");
const QString kPasswordKey = QStringLiteral("vinepasswd");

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
        defaults.removeKey(kPasswordKey);
        defaults.synchronize();
        core::keychain::write(kPasswordKey, legacy);
        done(legacy);
        return;
    }
    core::keychain::read(kPasswordKey, context, [done](std::optional<QString> password) {
        if (password)
            done(*password);
    });
}

void storeVineCredentials(const QString &user, const QString &password)
{
    core::UserDefaults &defaults = core::UserDefaults::standard();
    defaults.setString(kUserKey, user);
    defaults.synchronize();
    core::keychain::write(kPasswordKey, password);
}
