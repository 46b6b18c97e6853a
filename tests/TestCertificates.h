#pragma once

#include <QString>

#include <optional>

// A certificate authority made for one test and a server certificate it signed, as PEM files in
// `folder`, made with the openssl command. The server certificate names `serverName` (an IP
// address or a host name) as its subject's alternative name.
struct TestCertificates {
    QString authorityFile;
    QString certificateFile;
    QString keyFile;

    // Nothing, with the command's output on standard error, when a step fails.
    static std::optional<TestCertificates> make(const QString &folder, const QString &serverName);
};
