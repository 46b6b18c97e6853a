/*
 * Backs each named value with one INI-format QSettings store, reached through a single
 * process-wide instance. Each getter passes QSettings a fallback of 0, false or 0.0, and strings
 * and lists read as empty when missing. Each setter writes straight into the store, and
 * synchronize() forces it to disk. reload() swaps in a fresh store, so values read afterwards come
 * from the file at the current path.
 */
#include "platform/core/UserDefaults.h"

#include "platform/core/Paths.h"

namespace core {

UserDefaults &UserDefaults::standard()
{
    // Built on the first call, and its constructor opens the store through reload().
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults() { reload(); }

void UserDefaults::reload()
{
    // The settings path is read again on each call. Replacing the pointer destroys the previous
    // QSettings, which writes back its unsaved changes as it goes.
    m_settings = std::make_unique<QSettings>(settingsFilePath(), QSettings::IniFormat);
}

int UserDefaults::integerForKey(const QString &key) const
{
    return m_settings->value(key, 0).toInt();
}

void UserDefaults::setInteger(const QString &key, int value) { m_settings->setValue(key, value); }

bool UserDefaults::boolForKey(const QString &key) const
{
    return m_settings->value(key, false).toBool();
}

void UserDefaults::setBool(const QString &key, bool value) { m_settings->setValue(key, value); }

double UserDefaults::doubleForKey(const QString &key) const
{
    return m_settings->value(key, 0.0).toDouble();
}

void UserDefaults::setDouble(const QString &key, double value) { m_settings->setValue(key, value); }

QString UserDefaults::stringForKey(const QString &key) const
{
    return m_settings->value(key).toString();
}

void UserDefaults::setString(const QString &key, const QString &value)
{
    m_settings->setValue(key, value);
}

QStringList UserDefaults::stringListForKey(const QString &key) const
{
    return m_settings->value(key).toStringList();
}

void UserDefaults::setStringList(const QString &key, const QStringList &value)
{
    m_settings->setValue(key, value);
}

bool UserDefaults::hasKey(const QString &key) const { return m_settings->contains(key); }

void UserDefaults::removeKey(const QString &key) { m_settings->remove(key); }

void UserDefaults::synchronize() { m_settings->sync(); }

} // namespace core
