#pragma once

#include <QString>
#include <QStringView>

// The Brazilian phone mask of the profile editor: "(DD) NNNNN-NNNN".
namespace Telefone {

// The number's digits, as ASCII: every decimal digit of the text (of any
// script) in order, with the country code of a number written "+55 …"
// dropped. No limit on the count.
QString numeros(QStringView texto);

// The masked text of the first 11 of those digits: "(D", "(DD", "(DD) N…",
// "(DD) NNNN-N…" and, with 11, "(DD) NNNNN-NNNN". Masking a masked text
// gives it back.
QString mascara(QStringView texto);

} // namespace Telefone
