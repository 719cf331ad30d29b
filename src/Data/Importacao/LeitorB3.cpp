#include "Importacao/LeitorImportacao.h"

#include "Base/Texto.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <array>
#include <cmath>


namespace LeitorImportacao {

namespace {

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
        padrao.replace(u'.', QStringLiteral("\\X"));
        return QRegularExpression(padrao,
            QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    }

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

Resultado<PreviaImportacao, ErroImportacao> xlsxB3(const QList<PlanilhaXLSX::Aba>& abas)
{
    static const QRegularExpression hifen(
        QStringLiteral("\\s*-\\s*"), QRegularExpression::UseUnicodePropertiesOption);
    static const QString natureza = QStringLiteral("Natureza");
    static const QString quantidade = QStringLiteral("Quantidade");
    const QString formatoInvalido = QCoreApplication::translate("LeitorImportacao", "Invalid format");
    const QString rfIlegivel = QCoreApplication::translate("LeitorImportacao", "Fixed income not readable");

    QList<PreviaImportacao::Linha> acoes;
    QHash<QString, qsizetype> indice;
    QList<PreviaImportacao::Linha> rendaFixaLista;
    QList<LinhaIgnorada> ignoradas;
    bool achouAba = false;

    for (const ConfigAba& config : abasB3()) {
        if (!config.padrao.isValid())
            continue;
        const auto aba = std::find_if(abas.begin(), abas.end(),
            [&](const PlanilhaXLSX::Aba& a) { return config.padrao.match(Texto::aparadoVista(a.nome)).hasMatch(); });
        if (aba == abas.end())
            continue;
        achouAba = true;

        for (const PlanilhaXLSX::Linha& linha : aba->linhas) {
            if (acoes.size() + rendaFixaLista.size() >= limiteLinhas)
                break;
            const QString produto = Texto::aparado(primeiro(linha, colunasProduto()));
            if (produto.isEmpty())
                continue;

            if (config.rendaFixa) {
                if (auto l = rendaFixa(linha, produto))
                    rendaFixaLista.append(std::move(*l));
                else
                    ignoradas.append({ Texto::primeiros(produto, 20), rfIlegivel });
                continue;
            }
            if (config.tesouro) {
                rendaFixaLista.append(tesouro(linha, produto));
                continue;
            }

            if (config.emprestimo) {
                const Celula* nat = linha.celula(natureza);
                if (nat && nat->texto().toLower().contains(u"tomador"))
                    continue; // borrowed shares are not the investor's
            }
            const Celula* cod = linha.celula(colunaCodigo());
            QString codigo = cod ? Texto::aparado(cod->texto()) : QString();
            if (codigo.isEmpty()) {
                const qsizetype corte = produto.indexOf(hifen);
                codigo = corte < 0 ? produto : produto.left(corte);
            }
            const QString ticker = Texto::aparado(Texto::aparado(codigo).toUpper());
            if (ticker.isEmpty())
                continue;
            if (!tickerValido(ticker)) {
                ignoradas.append({ ticker, formatoInvalido });
                continue;
            }
            const std::optional<QString> nome = depoisDoHifen(produto);
            const double qtd = numeroDe(linha, quantidade);

            const auto ja = indice.constFind(ticker);
            if (ja != indice.cend()) {
                PreviaImportacao::Linha& existente = acoes[*ja];
                existente.qtd += qtd;
                if (!existente.classe)
                    existente.classe = config.classe;
                if (!existente.nome)
                    existente.nome = nome;
            } else {
                indice.insert(ticker, acoes.size());
                acoes.append({ .ticker = ticker, .nome = nome, .classe = config.classe, .qtd = qtd });
            }
        }
    }

    if (!achouAba)
        return falha(ErroImportacao(ErroImportacao::semAbasB3));
    return PreviaImportacao { acoes + rendaFixaLista, ignoradas };
}

Resultado<PreviaImportacao, ErroImportacao> previa(const QByteArray& dados, TipoArquivoImportacao tipo)
{
    if (dados.size() > CorpoImportacao::limiteArquivo)
        return falha(ErroImportacao(ErroImportacao::grandeDemais));
    if (tipo == TipoArquivoImportacao::xlsxB3) {
        if (!comecaComZip(dados))
            return falha(ErroImportacao(ErroImportacao::naoEXlsx));
        auto abas = PlanilhaXLSX::abas(dados);
        if (!abas)
            return falha(ErroImportacao(ErroImportacao::planilhaIlegivel));
        return xlsxB3(abas.valor());
    }
    if (comecaComZip(dados))
        return falha(ErroImportacao(ErroImportacao::xlsxComoCsv));
    return csv(QString::fromUtf8(dados));
}

} // namespace LeitorImportacao
