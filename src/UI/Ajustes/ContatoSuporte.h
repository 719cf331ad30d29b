#pragma once

#include "Enderecos/DovaAbridor.h"

#include <QString>
#include <QUrl>

// How users reach the maker's support: a phone number with a chat on a
// messaging service, and an e-mail address (the `DOVA_SUPORTE_TELEFONE` and
// `DOVA_SUPORTE_EMAIL` build settings).
namespace ContatoSuporte {

// The number as users read it: "(DD) NNNNN-NNNN".
QString telefone();
// The chat with that number.
QUrl whatsapp();
QString email();
// "mailto:" and the address.
QUrl mailto();

// Opens the support address in the user's mail program and hands every
// other address to `web` (which opens web addresses only).
DovaAbridor abridor(DovaAbridor web);

} // namespace ContatoSuporte
