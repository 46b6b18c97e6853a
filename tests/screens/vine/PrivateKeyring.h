#pragma once

#include <QString>

namespace testsupport {

// A real Secret Service for a test: the test case runs again in a process of its own, on a
// private D-Bus session where gnome-keyring-daemon serves a login keyring made and unlocked
// with a throwaway password in throwaway home folders. The daemon is stopped and the session
// ended when the case ends; the process running the tests keeps its environment as it was and
// never reaches the user's own keyring.

// True in the process such a session runs.
bool inPrivateKeyringSession();

// The keyring daemon's path; empty when it is not installed.
QString keyringDaemon();

// Runs the test case `testName` ("Suite.Case") of this executable in a private keyring
// session; true when it ran and passed. `output` gets what it printed.
bool passesInPrivateKeyringSession(const QString &testName, QString *output);

} // namespace testsupport
