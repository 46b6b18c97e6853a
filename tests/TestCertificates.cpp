/*
 * Makes a certificate authority and a server certificate by running the openssl command three
 * times in one folder. The first run makes a self-signed authority, the second a server key and
 * signing request, and the third has the authority sign that request with the extensions from
 * server.ext.
 */
#include "tests/TestCertificates.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <cstdio>

namespace {

bool run(const QString &folder, const QStringList &arguments)
{
    QProcess openssl;
    openssl.setWorkingDirectory(folder);
    // Merged channels let a failure report show the command's error output together with its
    // normal output.
    openssl.setProcessChannelMode(QProcess::MergedChannels);
    openssl.start(QStringLiteral("openssl"), arguments);
    // Fails when the run takes over 60 s, crashes, or ends with a non-zero exit code.
    if (!openssl.waitForFinished(60000) || openssl.exitStatus() != QProcess::NormalExit
        || openssl.exitCode() != 0) {
        std::fprintf(stderr, "openssl %s failed: %s\n", qPrintable(arguments.join(' ')),
            openssl.readAll().constData());
        return false;
    }
    return true;
}

} // namespace

std::optional<TestCertificates> TestCertificates::make(
    const QString &folder, const QString &serverName)
{
    const QDir dir(folder);
    // Elliptic-curve keys: quick to make, also under the sanitizers.
    const QStringList key{QStringLiteral("-newkey"), QStringLiteral("ec"),
        QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:prime256v1"),
        QStringLiteral("-nodes")};
    const bool isAddress
        = QRegularExpression(QStringLiteral("^[0-9.]+$")).match(serverName).hasMatch();
    QFile extensions(dir.filePath(QStringLiteral("server.ext")));
    if (!extensions.open(QIODevice::WriteOnly))
        return std::nullopt;
    extensions.write(QStringLiteral("subjectAltName=%1:%2\nbasicConstraints=CA:FALSE\n"
                                    "extendedKeyUsage=serverAuth\n")
                         .arg(isAddress ? QStringLiteral("IP") : QStringLiteral("DNS"), serverName)
                         .toUtf8());
    // Closing flushes the written lines, so the third openssl run reads the whole file.
    extensions.close();
    // The steps are chained with &&, so a failed step skips the rest. Relative file names resolve
    // against `folder`, the working directory set in run, and -CAcreateserial writes a
    // serial-number file there as well.
    const bool made
        = run(folder,
              QStringList{QStringLiteral("req"), QStringLiteral("-x509")} + key
                  + QStringList{QStringLiteral("-keyout"), QStringLiteral("ca.key"),
                      QStringLiteral("-out"), QStringLiteral("ca.pem"), QStringLiteral("-days"),
                      QStringLiteral("2"), QStringLiteral("-subj"),
                      QStringLiteral("/CN=Reelhue Test Authority"), QStringLiteral("-addext"),
                      QStringLiteral("basicConstraints=critical,CA:TRUE"),
                      QStringLiteral("-addext"),
                      QStringLiteral("keyUsage=critical,keyCertSign,cRLSign")})
        && run(folder,
            QStringList{QStringLiteral("req")} + key
                + QStringList{QStringLiteral("-keyout"), QStringLiteral("server.key"),
                    QStringLiteral("-out"), QStringLiteral("server.csr"), QStringLiteral("-subj"),
                    QStringLiteral("/CN=") + serverName})
        && run(folder,
            {QStringLiteral("x509"), QStringLiteral("-req"), QStringLiteral("-in"),
                QStringLiteral("server.csr"), QStringLiteral("-CA"), QStringLiteral("ca.pem"),
                QStringLiteral("-CAkey"), QStringLiteral("ca.key"),
                QStringLiteral("-CAcreateserial"), QStringLiteral("-out"),
                QStringLiteral("server.pem"), QStringLiteral("-days"), QStringLiteral("2"),
                QStringLiteral("-extfile"), QStringLiteral("server.ext")});
    if (!made)
        return std::nullopt;
    // The paths are built from `folder` as given, so a relative folder gives relative paths.
    return TestCertificates{dir.filePath(QStringLiteral("ca.pem")),
        dir.filePath(QStringLiteral("server.pem")), dir.filePath(QStringLiteral("server.key"))};
}
