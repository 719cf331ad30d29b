/*
 * Builds labels that show their text literally, with no markup interpreted, and answers repeated
 * height questions from a short list kept by each label.
 */
#include "Proventos/ApoioProventos.h"

#include "Componentes/Acessivel.h"
#include "Tema/Tipo.h"

#include <QLabel>

namespace ApoioProventos {

QString travessao()
{
    return QStringLiteral("\u2014");
}

int Rotulo::heightForWidth(int largura) const
{
    // Keyed by all that shapes the answer, so a new text, font or margin is
    // measured again.
    const QString t = text();
    const QFont f = font();
    const QMargins m = contentsMargins();
    const bool q = wordWrap();
    // A linear search does for at most four entries. The numbers are compared before the text and
    // the font, which are reached just for entries that already match on the rest.
    for (const Altura& a : std::as_const(m_alturas))
        if (a.largura == largura && a.quebra == q && a.margens == m && a.margem == margin() && a.recuo == indent()
            && a.texto == t && a.fonte == f)
            return a.altura;
    const int altura = QLabel::heightForWidth(largura);
    // The oldest entry makes room, so a fifth distinct question drops the first one measured, even
    // if it was used a moment ago.
    if (m_alturas.size() >= 4)
        m_alturas.removeFirst();
    m_alturas.append({ largura, altura, t, f, m, margin(), indent(), q });
    return altura;
}

QLabel* rotuloSecundario(const QString& texto, const QFont& fonte, QWidget* pai)
{
    auto* l = new Rotulo(texto, pai);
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
