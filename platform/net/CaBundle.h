#pragma once

#include <QByteArray>

#include <curl/curl.h>

namespace net {

// The certificate authorities a transfer trusts beyond libcurl's own: empty when
// REELHUE_CA_BUNDLE is unset, else the system's bundle followed by the PEM file it names (a
// server with a private authority, such as a test's). An unreadable file is reported and left
// out, so verification stays on with the system's authorities alone. Any thread.
QByteArray extraCertificateAuthorities();

// Makes a transfer trust those extra authorities as well (libcurl keeps its own copy); leaves
// it alone when there are none. Any thread.
void trustExtraCertificateAuthorities(CURL *handle);

} // namespace net
