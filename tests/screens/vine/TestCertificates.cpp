#include "tests/screens/vine/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const QStringList kNewKey = {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes"};

// Stderr is merged into stdout so a failure report shows what openssl printed; a run over 60
// seconds or with a non-zero exit counts as failed.
bool openssl(const QStringList &arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start("openssl", arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        ADD_FAILURE() << "openssl " << arguments.join(' ').toStdString()
                      << " failed: " << process.readAll().toStdString();
        return false;
    }
    return true;
}

TestCertificates make(const QDir &dir)
{
    TestCertificates made;
    made.authority = dir.filePath("authority.pem");
    made.serverCertificate = dir.filePath("server.pem");
    made.serverKey = dir.filePath("server.key");
    made.untrustedCertificate = dir.filePath("untrusted.pem");
    made.untrustedKey = dir.filePath("untrusted.key");
    const QString authorityKey = dir.filePath("authority.key");
    const QString request = dir.filePath("server.csr");
    const QString extensions = dir.filePath("server.ext");
    QFile file(extensions);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    file.close();

    const bool ok = openssl(QStringList{"req", "-x509", "-days", "2"} + kNewKey
                        + QStringList{"-keyout", authorityKey, "-out", made.authority, "-subj",
                            "/CN=Reelhue Test Authority"})
        && openssl(QStringList{"req"} + kNewKey
            + QStringList{"-keyout", made.serverKey, "-out", request, "-subj", "/CN=127.0.0.1"})
        && openssl({"x509", "-req", "-in", request, "-CA", made.authority, "-CAkey", authorityKey,
            "-CAcreateserial", "-days", "2", "-out", made.serverCertificate, "-extfile",
            extensions})
        && openssl(QStringList{"req", "-x509", "-days", "2"} + kNewKey
            + QStringList{"-keyout", made.untrustedKey, "-out", made.untrustedCertificate, "-subj",
                "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1"});
    return ok ? made : TestCertificates{};
}

} // namespace

const TestCertificates &TestCertificates::get()
{
    static QTemporaryDir dir;
    static const TestCertificates certificates = make(QDir(dir.path()));
    EXPECT_FALSE(certificates.authority.isEmpty());
    return certificates;
}
