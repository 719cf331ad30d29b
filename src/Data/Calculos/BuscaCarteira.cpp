/*
 * Matches typed search words against portfolio rows by bringing both sides to the same folded
 * form, so that a plain substring test is enough. The typed text is folded once and cut at white
 * space into pieces; a row becomes one folded string of its descriptive fields, and it passes when
 * that string contains all the pieces. Folding reads a table for Latin text and falls back to the
 * full rule for anything else. Apart from the search, the last function lists the classes that
 * start collapsed.
 */
#include "Calculos/BuscaCarteira.h"

#include "Base/Texto.h"

#include <array>

namespace BuscaCarteira {
namespace {

    // The full rule: decompose, drop the accents, fold the case.
    QString dobrarDevagar(QStringView texto)
    {
        return Texto::semDiacriticos(texto).toCaseFolded();
    }

    // Marks a character whose fold is not exactly one UTF-16 unit. The value is a Unicode
    // noncharacter, so it does not collide with the fold of a real letter.
    constexpr char16_t semAtalho = 0xFFFF;
    constexpr qsizetype tamanhoTabela = 0x250; // Latin letters up to Latin Extended-B

    // The fold of each Latin character alone, made once by the full rule.
    // Text made only of these characters holds no combining mark, so folding
    // it character by character gives what the full rule gives.
    const std::array<char16_t, tamanhoTabela>& tabela()
    {
        // Built on the first call and kept; C++ makes this initialisation happen once even when
        // threads race for it.
        static const auto t = [] {
            std::array<char16_t, tamanhoTabela> t {};
            for (qsizetype i = 0; i < tamanhoTabela; ++i) {
                const char16_t c = char16_t(i);
                const QString d = dobrarDevagar(QStringView(&c, 1));
                t[i] = d.size() == 1 ? d[0].unicode() : semAtalho;
            }
            return t;
        }();
        return t;
    }

} // namespace

QString dobrar(QStringView texto)
{
    const auto& t = tabela();
    // The buffer can start uninitialised because a completed loop writes one unit for each input
    // unit.
    QString saida(texto.size(), Qt::Uninitialized);
    char16_t* out = reinterpret_cast<char16_t*>(saida.data());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        // The range test must come first, since it guards the table index. One such character
        // sends the whole text to the full rule, and the part already written is discarded.
        if (c >= tamanhoTabela || t[c] == semAtalho)
            return dobrarDevagar(texto); // combining marks, other scripts
        out[i] = t[c];
    }
    return saida;
}

QString texto(const LinhaAtivo& linha)
{
    const Ativo& a = *linha.ativo;
    QString junto;
    junto.reserve(96);
    const auto juntar = [&junto](const QString* t) {
        if (!t || t->isEmpty())
            return;
        // Pieces hold no white space, so this separator stops a match from spanning two fields:
        // "AB" and "CD" do not match "bc".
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
    // The loop runs one step past the end so that the last word is closed too: "ab c" gives "ab"
    // at index 2 and "c" at index 4.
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
    // A blank search lets the row through without building its text.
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
