#pragma once

#include <QSettings>
#include <QString>

#include <memory>

namespace core {

// The user's defaults: small named values that survive restarts. A missing key reads as 0,
// false or an empty string. Main thread.
class UserDefaults {
public:
    static UserDefaults &standard();

    int integerForKey(const QString &key) const;
    void setInteger(const QString &key, int value);
    bool boolForKey(const QString &key) const;
    void setBool(const QString &key, bool value);
    double doubleForKey(const QString &key) const;
    void setDouble(const QString &key, double value);
    QString stringForKey(const QString &key) const;
    void setString(const QString &key, const QString &value);
    QStringList stringListForKey(const QString &key) const;
    void setStringList(const QString &key, const QStringList &value);
    bool hasKey(const QString &key) const;
    void removeKey(const QString &key);
    void synchronize();

    // Reopens the store at the current settings path (tests change REELHUE_CONFIG).
    void reload();

private:
    UserDefaults();
    std::unique_ptr<QSettings> m_settings;
};

} // namespace core
