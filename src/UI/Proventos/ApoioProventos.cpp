#include "Proventos/ApoioProventos.h"

#include "Componentes/Acessivel.h"
#include "Tema/Tipo.h"

#include <QLabel>

namespace ApoioProventos {

QString travessao()
{
    return QStringLiteral("\u2014");
}

QLabel* rotuloSecundario(const QString& texto, const QFont& fonte, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText);
    l->setFont(fonte);
    l->setForegroundRole(QPalette::PlaceholderText);
    return l;
}

QLabel* titulo(const QString& texto, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setTextFormat(Qt::PlainText);
    l->setFont(Tipo::tituloCartao());
    Acessivel::definirPapel(l, QAccessible::Heading);
    return l;
}

} // namespace ApoioProventos
