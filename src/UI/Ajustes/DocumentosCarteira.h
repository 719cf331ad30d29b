#pragma once

#include "Sobre/DovaAboutInfo.h"

#include <QList>
#include <QUrl>

// The program's own terms of use and privacy policy, on the maker's site
// (the `DOVA_SITE_URL` build setting): the account, support and About panes
// link to them.
namespace DocumentosCarteira {

QUrl termos(); // <site>/carteira/termos
QUrl privacidade(); // <site>/carteira/privacidade

// The kit's About links with the maker's generic privacy ("/privacidade")
// and terms ("/termos") pages replaced by the program's own; only a link
// whose path is exactly one of those two changes, and only its address.
QList<DovaAboutInfo::Link> links(QList<DovaAboutInfo::Link> links);

} // namespace DocumentosCarteira
