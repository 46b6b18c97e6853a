#pragma once

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

// Tests change the environment only by replacing values of variables that the test main
// defined before any thread started (kChangedByTests in TestMain.cpp). Adding a variable
// moves the process's environment to a larger array and frees the old one, and a program
// thread reading the environment at that moment (Mesa making a context, libjpeg starting a
// decode) reads freed memory; replacing a value swaps one pointer and frees nothing. So a test
// never adds or removes a variable: an empty value reads as unset to the program.
namespace testenv {

// Gives `name` a new value; fails the test when the test main did not define it.
inline void replace(const char *name, const QByteArray &value)
{
    if (!qEnvironmentVariableIsSet(name))
        ADD_FAILURE() << name << " is not among the variables the test main defines";
    qputenv(name, value);
}

} // namespace testenv

// Gives an environment variable a value for the life of the object (a null or empty value
// reads as unset), then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char *name, const QString &value)
        : m_name(name)
        , m_before(qgetenv(name))
    {
        testenv::replace(name, value.toLocal8Bit());
    }
    ~ScopedEnvironment() { testenv::replace(m_name, m_before); }
    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

private:
    const char *m_name;
    QByteArray m_before;
};
