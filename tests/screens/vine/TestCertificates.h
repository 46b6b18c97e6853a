#pragma once

#include <QString>

// Certificates made for this test run with the openssl command: a certificate authority, a
// server certificate for 127.0.0.1 that it signed, and a self-signed one nobody trusts. Made
// once per process, in a private folder.
struct TestCertificates {
    QString authority;
    QString serverCertificate;
    QString serverKey;
    QString untrustedCertificate;
    QString untrustedKey;

    // The process's certificates; fails the running test when openssl cannot make them.
    static const TestCertificates &get();
};
