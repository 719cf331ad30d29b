/*
 * Turns the sheets of an XLSX statement into a preview of positions. A fixed table pairs
 * sheet-name patterns with the way their rows are read; lerB3 walks that table and feeds each
 * matching sheet's rows to a single LeitorB3, which adds up shares by ticker and keeps fixed
 * income apart. The sheets come either from memory or from a workbook read row by row, and both
 * routes share lerB3 through a callback. The entry point previa checks the size, then hands over
 * to previaSemLimite, which picks the workbook or the CSV reader.
 */
#include "Importacao/LeitorImportacao.h"

#include "Base/Texto.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace LeitorImportacao {

namespace {

    // One kind of sheet. The flags choose the branch in LeitorB3::linha; with none set, rows are
    // read as shares, and classe is the label their lines receive.
    struct ConfigAba {
        QRegularExpression padrao;
        std::optional<QString> classe;
        bool tesouro = false;
        bool rendaFixa = false;
        bool emprestimo = false;
    };

    // Sheet names are matched ignoring case, "." standing for one
    // user-perceived character (the accented letters of Posição, Ações).
    QRegularExpression padraoAba(QString padrao)
    {
        // Each dot is replaced, so a table pattern cannot use "." in its usual regex sense. \X
        // also takes a letter followed by a combining accent as one, so both ways of encoding "ç"
        // match.
        padrao.replace(u'.', QStringLiteral("\\X"));
        return QRegularExpression(padrao,
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    }

    // The order matters: sheets are read in this order, not the workbook's, and the first to name
    // a ticker sets its class. Loans come after funds and BDRs, so a lent fund unit already listed
    // keeps "FII" and only gains quantity.
    const std::array<ConfigAba, 6>& abasB3()
    {
        static const std::array<ConfigAba, 6> tabela { {
            { padraoAba(QStringLiteral("^(posi..o\\W*)?a..es\\b")), std::nullopt },
            { padraoAba(QStringLiteral("^(posi..o\\W*)?fundos?(\\s+de\\s+investimento)?$")),
                QStringLiteral("FII") },
            { padraoAba(QStringLiteral("^(posi..o\\W*)?bdrs?$")), QStringLiteral("BDR") },
            { padraoAba(QStringLiteral("^(posi..o\\W*)?empr.stimos?")), std::nullopt, false, false, true },
            { padraoAba(QStringLiteral("^(posi..o\\W*)?tesouro")), QStringLiteral("Renda Fixa"), true },
            { padraoAba(QStringLiteral("^(posi..o\\W*)?renda\\s*fixa")), QStringLiteral("Renda Fixa"), false,
                true },
        } };
        return tabela;
    }

    // In order of preference: primeiro takes the first of these columns that holds a value.
    const QStringList& colunasProduto()
    {
        static const QStringList c { QStringLiteral("Produto"), QStringLiteral("Título"),
            QStringLiteral("Ativo"), QStringLiteral("Código") };
        return c;
    }

    const QString& colunaCodigo()
    {
        static const QString c = QStringLiteral("Código de Negociação");
        return c;
    }

    // A numeric 0 or NaN counts as empty, which lets valorDe move on to the next column.
    bool temValor(const Celula& c)
    {
        if (c.ehTexto())
            return !c.textoBruto().isEmpty();
        return c.numero() != 0 && !std::isnan(c.numero());
    }

    double numeroDe(const PlanilhaXLSX::Linha& linha, const QString& coluna)
    {
        const Celula* c = linha.celula(coluna);
        if (!c)
            return 0;
        // Text goes through the same parser as CSV cells, so "1.234,50" gives 1234.5. A missing
        // column gives 0.
        return c->ehNumero() ? c->numero() : numero(c->textoBruto());
    }

    // Everything after the first "-", trimmed; absent without one.
    std::optional<QString> depoisDoHifen(const QString& texto)
    {
        const qsizetype hifen = texto.indexOf(u'-');
        if (hifen < 0)
            return std::nullopt;
        return Texto::aparado(QStringView(texto).mid(hifen + 1));
    }

} // namespace

std::optional<Celula> valorDe(const PlanilhaXLSX::Linha& linha, const QStringList& colunas)
{
    for (const QString& nome : colunas) {
        const Celula* c = linha.celula(nome);
        if (c && temValor(*c))
            return *c;
    }
    return std::nullopt;
}

QString primeiro(const PlanilhaXLSX::Linha& linha, const QStringList& colunas)
{
    const auto c = valorDe(linha, colunas);
    return c ? c->texto() : QString();
}

namespace {

    // The statement's lines as its rows come in, sheet after sheet.
    class LeitorB3 final {
    public:
        // Every later row is passed over once the preview is full.
        bool cheio() const { return m_acoes.size() + m_rendaFixa.size() >= limiteLinhas; }

        void linha(const ConfigAba& config, const PlanilhaXLSX::Linha& linha)
        {
            // Static, so the pattern is compiled once and not for each row.
            static const QRegularExpression hifen(
                QStringLiteral("\\s*-\\s*"), QRegularExpression::UseUnicodePropertiesOption);
            static const QString natureza = QStringLiteral("Natureza");
            static const QString quantidade = QStringLiteral("Quantidade");

            // A row without a product is dropped with no note in the skipped list.
            const QString produto = Texto::aparado(primeiro(linha, colunasProduto()));
            if (produto.isEmpty())
                return;

            if (config.rendaFixa) {
                // Fixed income has no share ticker to report, so the start of the product text
                // takes its place in the note.
                if (auto l = rendaFixa(linha, produto))
                    m_rendaFixa.append(std::move(*l));
                else
                    ignorar({ Texto::primeiros(produto, 20), m_rfIlegivel });
                return;
            }
            if (config.tesouro) {
                m_rendaFixa.append(tesouro(linha, produto));
                return;
            }

            if (config.emprestimo) {
                // Without this column, or with another value in it, the row is read on as an
                // ordinary share.
                const Celula* nat = linha.celula(natureza);
                if (nat && nat->texto().toLower().contains(u"tomador"))
                    return; // borrowed shares are not the investor's
            }
            // The code column wins when filled. Otherwise the code is the product up to its first
            // hyphen, with the spaces before it: "ABCD4 - Nome" gives "ABCD4", and a product
            // without a hyphen is taken whole.
            const Celula* cod = linha.celula(colunaCodigo());
            QString codigo = cod ? Texto::aparado(cod->texto()) : QString();
            if (codigo.isEmpty()) {
                const qsizetype corte = produto.indexOf(hifen);
                codigo = corte < 0 ? produto : produto.left(corte);
            }
            const QString ticker = Texto::aparado(Texto::aparado(codigo).toUpper());
            if (ticker.isEmpty())
                return;
            if (!tickerValido(ticker)) {
                ignorar({ ticker, m_formatoInvalido });
                return;
            }
            const std::optional<QString> nome = depoisDoHifen(produto);
            const double qtd = numeroDe(linha, quantidade);

            // A ticker seen before, in this sheet or an earlier one, is added to its line: 100 and
            // then 50 give 150. Class and name are only filled in when still absent, so the first
            // known value stays.
            const auto ja = m_indice.constFind(ticker);
            if (ja != m_indice.cend()) {
                PreviaImportacao::Linha& existente = m_acoes[*ja];
                existente.qtd += qtd;
                if (!existente.classe)
                    existente.classe = config.classe;
                if (!existente.nome)
                    existente.nome = nome;
            } else {
                // The insert must come before the append: size() is then the position the new line
                // will take.
                m_indice.insert(ticker, m_acoes.size());
                m_acoes.append({ .ticker = ticker, .nome = nome, .classe = config.classe, .qtd = qtd });
            }
        }

        // Shares come first and fixed income after, whatever order the sheets were read in.
        PreviaImportacao previa() const { return limitada(PreviaImportacao { m_acoes + m_rendaFixa, m_ignoradas }); }

    private:
        void ignorar(LinhaIgnorada linha)
        {
            // Past the limit further notes are dropped, which bounds the list for a file full of
            // bad rows.
            if (m_ignoradas.size() < limiteIgnoradas)
                m_ignoradas.append(std::move(linha));
        }

        const QString m_formatoInvalido = QCoreApplication::translate("LeitorImportacao", "Invalid format");
        const QString m_rfIlegivel
            = QCoreApplication::translate("LeitorImportacao", "Fixed income not readable");
        QList<PreviaImportacao::Linha> m_acoes;
        // Ticker to position in m_acoes. Positions stay valid because lines are only appended,
        // never removed or reordered.
        QHash<QString, qsizetype> m_indice;
        // Not indexed: two rows with the same product stay two lines.
        QList<PreviaImportacao::Linha> m_rendaFixa;
        QList<LinhaIgnorada> m_ignoradas;
    };

    // Sheet names are matched trimmed; the first match in workbook order is
    // the entry's only sheet.
    qsizetype abaDe(const ConfigAba& config, const QStringList& nomes)
    {
        for (qsizetype i = 0; i < nomes.size(); ++i)
            if (config.padrao.match(Texto::aparadoVista(nomes[i])).hasMatch())
                return i;
        return -1;
    }

    // Each entry of the table reads its sheet's rows through `ler(aba, destino)`,
    // until the preview is full.
    template <class Ler>
    Resultado<PreviaImportacao, ErroImportacao> lerB3(const QStringList& nomes, Ler&& ler)
    {
        LeitorB3 leitor;
        bool achouAba = false;
        for (const ConfigAba& config : abasB3()) {
            if (!config.padrao.isValid())
                continue;
            const qsizetype aba = abaDe(config, nomes);
            if (aba < 0)
                continue;
            // Set on finding the sheet, not on reading a row, so a statement whose sheets are
            // empty gives an empty preview and not semAbasB3.
            achouAba = true;
            if (leitor.cheio())
                continue;
            // Two booleans with different meanings: the callback returns false to ask for no more
            // rows, while ler returns false when the sheet could not be read.
            const bool lida = ler(aba, [&](const PlanilhaXLSX::Linha& linha) {
                leitor.linha(config, linha);
                return !leitor.cheio();
            });
            // One unreadable sheet fails the whole reading; the lines already gathered are
            // discarded, so no partial preview is shown.
            if (!lida)
                return falha(ErroImportacao(ErroImportacao::planilhaIlegivel));
        }
        if (!achouAba)
            return falha(ErroImportacao(ErroImportacao::semAbasB3));
        return leitor.previa();
    }

} // namespace

Resultado<PreviaImportacao, ErroImportacao> xlsxB3(const QList<PlanilhaXLSX::Aba>& abas)
{
    QStringList nomes;
    for (const PlanilhaXLSX::Aba& aba : abas)
        nomes.append(aba.nome);
    // The rows are already in memory, so reading cannot fail and a stop asked for by destino still
    // reports true.
    return lerB3(nomes, [&](qsizetype aba, const auto& destino) {
        for (const PlanilhaXLSX::Linha& linha : abas[aba].linhas)
            if (!destino(linha))
                break;
        return true;
    });
}

Resultado<PreviaImportacao, ErroImportacao> lerXlsxB3(const QByteArray& arquivo)
{
    auto livro = PlanilhaXLSX::Livro::abrir(arquivo, limitesPlanilha);
    if (!livro)
        return falha(ErroImportacao(ErroImportacao::planilhaIlegivel));
    return lerB3(livro->nomes(), [&](qsizetype aba, const auto& destino) {
        return bool(livro->ler(aba, [&](PlanilhaXLSX::Linha&& linha) { return destino(linha); }));
    });
}

Resultado<PreviaImportacao, ErroImportacao> previa(const QByteArray& dados, TipoArquivoImportacao tipo)
{
    if (dados.size() > CorpoImportacao::limiteArquivo)
        return falha(ErroImportacao(ErroImportacao::grandeDemais));
    return previaSemLimite(dados, tipo);
}

// The kind is the caller's choice, but the bytes must agree with it, by the same rule as
// CorpoImportacao::conferir. For CSV, bytes that are not valid UTF-8 turn into replacement
// characters, so an accented header saved in another encoding is not recognised.
Resultado<PreviaImportacao, ErroImportacao> previaSemLimite(
    const QByteArray& dados, TipoArquivoImportacao tipo)
{
    if (tipo == TipoArquivoImportacao::xlsxB3) {
        if (!comecaComZip(dados))
            return falha(ErroImportacao(ErroImportacao::naoEXlsx));
        return lerXlsxB3(dados);
    }
    if (comecaComZip(dados))
        return falha(ErroImportacao(ErroImportacao::xlsxComoCsv));
    return csv(QString::fromUtf8(dados));
}

} // namespace LeitorImportacao
