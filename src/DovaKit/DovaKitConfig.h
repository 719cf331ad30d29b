#pragma once

#include <QString>
#include <QUrl>

// The kit's settings: who makes the program and where its web site is. The
// About box links and two kit texts are built from them.
namespace DovaKitConfig {

// The maker's web site: scheme and host, no trailing slash (a build setting,
// DOVA_SITE_URL). Stops the program when the build carries no valid address.
QUrl siteBase();
// The site's host name ("dovacarteira.com.br").
QString dominioWeb();
// The developer line of the About box.
QString nomeDesenvolvedor();
QString arrobaDesenvolvedor();

} // namespace DovaKitConfig
