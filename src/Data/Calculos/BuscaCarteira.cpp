#include "Calculos/BuscaCarteira.h"

#include "Base/Texto.h"

namespace BuscaCarteira {
namespace {

    bool soAscii(QStringView t)
    {
        for (QChar c : t)
            if (c.unicode() >= 0x80)
                return false;
        return true;
    }

} // namespace

QString dobrar(QStringView texto)
{
    // Most names are plain ASCII: no decomposition needed.
    if (soAscii(texto))
        return texto.toString().toLower();
    return Texto::semDiacriticos(texto).toCaseFolded();
}

QString texto(const LinhaAtivo& linha)
{
    const Ativo& a = linha.ativo;
    QString junto;
    junto.reserve(96);
    const auto juntar = [&junto](const QString* t) {
        if (!t || t->isEmpty())
            return;
        if (!junto.isEmpty())
            junto += u' ';
        junto += *t;
    };
    juntar(&linha.ticker);
    juntar(a.nome ? &*a.nome : nullptr);
    juntar(&linha.titulo);
    juntar(a.classe ? &*a.classe : nullptr);
    juntar(&linha.classe);
    const QString exibido = Posicoes::nomeClasse(linha.classe);
    juntar(&exibido);
    if (a.rf) {
        juntar(a.rf->tipo ? &*a.rf->tipo : nullptr);
        juntar(a.rf->emissor ? &*a.rf->emissor : nullptr);
        juntar(a.rf->indexador ? &*a.rf->indexador : nullptr);
    }
    return dobrar(junto);
}

Busca::Busca(QStringView digitado)
{
    const QString dobrado = dobrar(digitado);
    qsizetype inicio = -1;
    for (qsizetype i = 0; i <= dobrado.size(); ++i) {
        const bool fim = i == dobrado.size() || dobrado[i].isSpace();
        if (fim && inicio >= 0) {
            m_pedacos.append(dobrado.mid(inicio, i - inicio));
            inicio = -1;
        } else if (!fim && inicio < 0) {
            inicio = i;
        }
    }
}

bool Busca::casa(const LinhaAtivo& linha) const
{
    if (m_pedacos.isEmpty())
        return true;
    const QString alvo = texto(linha);
    for (const QString& p : m_pedacos)
        if (!alvo.contains(p))
            return false;
    return true;
}

bool casa(const LinhaAtivo& linha, const QString& busca)
{
    return Busca(busca).casa(linha);
}

QStringList recolhidosIniciais(const CarteiraResposta& carteira)
{
    QStringList saida;
    if (carteira.ativos.size() < 16)
        return saida;
    for (const TotalClasse& t : Posicoes::classes(carteira))
        saida.append(t.classe);
    return saida;
}

} // namespace BuscaCarteira
