/*
 * Turns a fixed-income or Treasury row, looked up by column heading, into a preview line whose
 * ticker is composed here and cut to 20 characters. Both builders read amounts through
 * numeroDaCelula, where 0 also stands for a missing cell, and due dates through dataPlanilha,
 * which brings serial days and written dates to one text form. They differ on a row without an
 * amount: rendaFixa drops it, while tesouro still returns a line, with price 0. Nothing is kept
 * between rows except constant tables.
 */
#include "Importacao/LeitorImportacao.h"

#include "Base/Texto.h"

#include <QDate>

#include <cmath>

namespace LeitorImportacao {

namespace {

    QString classeRendaFixa()
    {
        return QStringLiteral("Renda Fixa");
    }

    const QStringList& colunasVencimento()
    {
        static const QStringList c { QStringLiteral("Vencimento"), QStringLiteral("Data de Vencimento") };
        return c;
    }

    // A number cell gives its number, a text cell the number it writes, no cell 0.
    double numeroDaCelula(const std::optional<Celula>& c)
    {
        if (!c)
            return 0;
        return c->ehNumero() ? c->numero() : numero(c->textoBruto());
    }

    // Looks at one exact heading and copies the cell out of the row. A cell with empty text still
    // counts as present here.
    std::optional<Celula> celulaDe(const PlanilhaXLSX::Linha& linha, const QString& coluna)
    {
        const Celula* c = linha.celula(coluna);
        if (!c)
            return std::nullopt;
        return *c;
    }

    // Scaling a huge value can overflow to infinity; the value then comes back unrounded. With 6
    // places, 1e305 is returned as it is.
    double arredondado(double x, int casas)
    {
        const double escala = std::pow(10.0, casas);
        const double r = std::round(x * escala) / escala;
        return std::isfinite(r) ? r : x;
    }

    QString soLetrasEDigitos(const QString& s)
    {
        QString saida;
        for (QChar c : s)
            if (Texto::letraMaiusculaAscii(c) || Texto::digitoAscii(c))
                saida.append(c);
        return saida;
    }

    QString soLetras(const QString& s)
    {
        QString saida;
        for (QChar c : s)
            if (Texto::letraMaiusculaAscii(c))
                saida.append(c);
        return saida;
    }

    // The kind of bond from the first word of the kind text.
    QString tipoDoTitulo(const QString& primeiraPalavra)
    {
        // Keys are upper case, so the word must be upper-cased before the lookup. A word outside
        // the table, or an empty one, counts as CDB.
        static const QHash<QString, QString> tipos {
            { QStringLiteral("CDB"), QStringLiteral("CDB") },
            { QStringLiteral("RDB"), QStringLiteral("RDB") },
            { QStringLiteral("LCI"), QStringLiteral("LCI") },
            { QStringLiteral("LCA"), QStringLiteral("LCA") },
            { QStringLiteral("DEBENTURE"), QStringLiteral("Debênture") },
            { QStringLiteral("CRI"), QStringLiteral("CRI") },
            { QStringLiteral("CRA"), QStringLiteral("CRA") },
            { QStringLiteral("LIG"), QStringLiteral("LIG") },
        };
        return tipos.value(primeiraPalavra, QStringLiteral("CDB"));
    }

    // The upper length is what fits after a three-letter kind: "CDB-" plus 16 characters makes
    // exactly the 20 a ticker may have.
    bool codigoValido(const QString& codigo)
    {
        if (codigo.size() < 6 || codigo.size() > 16)
            return false;
        return std::all_of(
            codigo.begin(), codigo.end(), [](QChar c) { return Texto::letraMaiusculaAscii(c) || Texto::digitoAscii(c); });
    }

    // The first run of `n` ASCII digits, as text.
    std::optional<QString> digitosSeguidos(QStringView s, qsizetype n)
    {
        // The count restarts at each non-digit, so the digits must be adjacent. A longer run
        // yields its first `n`: "12345" with n = 4 gives "1234".
        qsizetype corrida = 0;
        for (qsizetype i = 0; i < s.size(); ++i) {
            corrida = Texto::digitoAscii(s[i]) ? corrida + 1 : 0;
            if (corrida == n)
                return s.mid(i - n + 1, n).toString();
        }
        return std::nullopt;
    }

    // The caller must ensure that de + n does not pass the end of the text, since the index is not
    // checked here.
    bool digitosEm(QStringView s, qsizetype de, qsizetype n)
    {
        for (qsizetype i = de; i < de + n; ++i)
            if (!Texto::digitoAscii(s[i]))
                return false;
        return true;
    }

} // namespace

std::optional<QString> dataPlanilha(const std::optional<Celula>& celula)
{
    if (!celula)
        return std::nullopt;
    // Both bounds are exclusive. Serial day 45000 becomes 2023-03-15, while a number such as
    // 20350101 is no serial day and goes on to the text patterns, where it matches neither.
    if (celula->ehNumero() && celula->numero() > 20000 && celula->numero() < 80000) {
        // Spreadsheet serial days count from 30 December 1899.
        const QDate dia = QDate(1899, 12, 30).addDays(qint64(std::round(celula->numero())));
        if (!dia.isValid())
            return std::nullopt;
        return QString::asprintf("%04d-%02d-%02d", dia.year(), dia.month(), dia.day());
    }
    const QString texto = Texto::aparado(celula->texto());
    const QStringView t(texto);
    // dd/MM/yyyy anywhere in the text
    for (qsizetype i = 0; i + 10 <= t.size(); ++i) {
        // The loop bound keeps all ten positions inside the text. "05/03/2030" is reordered to
        // "2030-03-05", and this form wins even when a yyyy-MM-dd date stands earlier in the text.
        if (t[i + 2] == u'/' && t[i + 5] == u'/' && digitosEm(t, i, 2) && digitosEm(t, i + 3, 2)
            && digitosEm(t, i + 6, 4))
            return t.mid(i + 6, 4) + u'-' + t.mid(i + 3, 2) + u'-' + t.mid(i, 2);
    }
    // else the first yyyy-MM-dd
    for (qsizetype i = 0; i + 10 <= t.size(); ++i) {
        if (t[i + 4] == u'-' && t[i + 7] == u'-' && digitosEm(t, i, 4) && digitosEm(t, i + 5, 2)
            && digitosEm(t, i + 8, 2))
            return t.mid(i, 10).toString();
    }
    return std::nullopt;
}

// Takes the first run of letters and digits, at most six, after accents are removed: "Crédito
// Geral" gives "CREDIT". An absent name, or one without such characters, gives an empty text.
QString instituicaoCurta(const std::optional<QString>& nome)
{
    const QString t = Texto::semDiacriticos(nome.value_or(QString())).toUpper();
    qsizetype i = 0;
    while (i < t.size() && !Texto::letraMaiusculaAscii(t[i]) && !Texto::digitoAscii(t[i]))
        ++i;
    qsizetype f = i;
    while (f < t.size() && (Texto::letraMaiusculaAscii(t[f]) || Texto::digitoAscii(t[f])))
        ++f;
    return t.mid(i, std::min<qsizetype>(f - i, 6));
}

// Joins kind, issuer and due date: CDB, "Banco Geral" and 2030-03-05 give "CDB-BANCOG-20300305",
// 19 characters. An absent or empty issuer becomes X. With a longer kind, the final cut falls on
// the date digits.
QString tickerRF(const std::optional<QString>& tipo, const std::optional<QString>& emissor,
    const std::optional<QString>& vencimento)
{
    QString parteTipo;
    for (QChar c : tipo.value_or(QStringLiteral("CDB")).toUpper())
        if (!c.isSpace())
            parteTipo.append(c);
    const QString baseEmissor = emissor && !emissor->isEmpty() ? *emissor : QStringLiteral("X");
    const QString parteEmissor = soLetrasEDigitos(baseEmissor.toUpper()).left(6);
    const QString parteVencimento = QString(vencimento.value_or(QString())).remove(u'-').left(8);
    return Texto::primeiros(QString(parteTipo + u'-' + parteEmissor + u'-' + parteVencimento), 20);
}

std::optional<PreviaImportacao::Linha> rendaFixa(const PlanilhaXLSX::Linha& linha, const QString& produto)
{
    static const QStringList colunasTipo { QStringLiteral("Tipo"), QStringLiteral("Produto") };
    static const QStringList colunasValor { QStringLiteral("Valor Atualizado CURVA"),
        QStringLiteral("Valor Atualizado MTM"), QStringLiteral("Valor Atualizado"),
        QStringLiteral("Valor Aplicado"), QStringLiteral("Valor") };
    static const QStringList colunasTaxa { QStringLiteral("Taxa"), QStringLiteral("Taxa (%)") };

    QString textoTipo = primeiro(linha, colunasTipo);
    // The product text passed in stands in only when neither column holds a value.
    if (!valorDe(linha, colunasTipo))
        textoTipo = produto;
    textoTipo = Texto::aparado(textoTipo);

    qsizetype fimPalavra = 0;
    while (fimPalavra < textoTipo.size() && textoTipo[fimPalavra] != u'-' && !textoTipo[fimPalavra].isSpace())
        ++fimPalavra;
    const QString primeiraPalavra = textoTipo.left(fimPalavra).toUpper();
    const QString tipo = tipoDoTitulo(primeiraPalavra);

    std::optional<QString> emissor;
    const qsizetype hifen = textoTipo.indexOf(u'-');
    if (hifen >= 0) {
        // Everything after the first hyphen is the issuer, so "CDB - Banco Geral" gives "Banco
        // Geral". The Emissor column is read only when the text has no hyphen.
        emissor = Texto::aparado(QStringView(textoTipo).mid(hifen + 1));
    } else if (const auto c = celulaDe(linha, QStringLiteral("Emissor"))) {
        const QString e = Texto::aparado(c->texto());
        if (!e.isEmpty())
            emissor = e;
    }

    const std::optional<QString> vencimento = dataPlanilha(valorDe(linha, colunasVencimento()));

    double valor = 0;
    // Goes on past cells that read as zero, which a search for the first filled cell would stop
    // at: with 0 in the first column and 1050.25 in the second, the value is 1050.25.
    for (const QString& coluna : colunasValor) {
        valor = numeroDaCelula(celulaDe(linha, coluna));
        if (valor != 0)
            break;
    }
    if (valor == 0)
        return std::nullopt;

    const auto taxa = valorDe(linha, colunasTaxa);
    const bool semTaxa = !taxa || numeroDaCelula(taxa) == 0;

    std::optional<Celula> celCodigo = celulaDe(linha, QStringLiteral("Código"));
    if (!celCodigo)
        celCodigo = celulaDe(linha, QStringLiteral("Codigo"));
    const QString codigo = celCodigo ? Texto::aparado(celCodigo->texto()).toUpper() : QString();

    QString ticker;
    // A code cell may merely repeat the kind; "DEBENTURE" is long enough to pass codigoValido, so
    // it is compared with the first word too. Accents leave the kind before soLetras, which would
    // otherwise drop the Ê of "Debênture" altogether.
    if (codigoValido(codigo) && codigo != primeiraPalavra)
        ticker = Texto::primeiros(QString(soLetras(Texto::semDiacriticos(tipo).toUpper()) + u'-' + codigo), 20);
    else
        ticker = tickerRF(tipo, emissor, vencimento);

    const QString nome = emissor && !emissor->isEmpty() ? tipo + QStringLiteral(" — ") + *emissor : tipo;
    // The row counts as one unit priced at its whole value, so quantity times price gives the
    // value back.
    return PreviaImportacao::Linha { .ticker = ticker,
        .nome = nome,
        .classe = classeRendaFixa(),
        .qtd = 1,
        .pm = valor,
        .semTaxa = semTaxa,
        .tesouro = false };
}

PreviaImportacao::Linha tesouro(const PlanilhaXLSX::Linha& linha, const QString& produtoBruto)
{
    static const QStringList colunasValor { QStringLiteral("Valor Aplicado"), QStringLiteral("Valor") };

    const QString produto = Texto::aparado(produtoBruto);
    const QString minusculo = produto.toLower();

    std::optional<QString> nomeInstituicao;
    if (auto c = celulaDe(linha, QStringLiteral("Instituição")))
        nomeInstituicao = c->texto();
    else if (auto c2 = celulaDe(linha, QStringLiteral("Instituicao")))
        nomeInstituicao = c2->texto();
    const QString instituicao = instituicaoCurta(nomeInstituicao);

    const double quantidade = numeroDaCelula(celulaDe(linha, QStringLiteral("Quantidade")));
    const auto celValor = valorDe(linha, colunasValor);
    const double valor = celValor ? numeroDaCelula(celValor) : 0;
    // A missing, zero or negative quantity counts as 1, which also keeps the division below
    // defined. A value of 1000 over 3 units gives a price of 333.333333.
    const double qtd = quantidade > 0 ? quantidade : 1;
    const double pm = valor > 0 ? arredondado(valor / qtd, 6) : 0;

    QString indice;
    // Names with "renda+" or "educa+" count as IPCA even without that word in them. A name that
    // matches no test falls to SELIC.
    if (minusculo.contains(u"ipca") || minusculo.contains(u"renda+") || minusculo.contains(u"educa+"))
        indice = QStringLiteral("IPCA");
    else if (minusculo.contains(u"prefixad"))
        indice = QStringLiteral("PRE");
    else if (minusculo.contains(u"igpm"))
        indice = QStringLiteral("IGPM");
    else
        indice = QStringLiteral("SELIC");

    const std::optional<QString> ano = digitosSeguidos(produto, 4);
    std::optional<QString> dia = dataPlanilha(valorDe(linha, colunasVencimento()));
    // The due date column wins over a year in the product name. Only the first four characters of
    // this date are used below, so the made-up month and day never reach the ticker.
    if (!dia && ano)
        dia = *ano + QStringLiteral("-01-01");
    const bool semestrais = minusculo.contains(u"juros semestrais");

    // "Tesouro IPCA+ com Juros Semestrais 2035" held at "Crédito Geral" gives
    // "TD-IPCAJ2035-CREDIT". The longest combination, with SELIC, J, a year and six institution
    // characters, is exactly 20 long, so the cut below removes nothing.
    QString ticker = QStringLiteral("TD-") + indice;
    if (semestrais)
        ticker += u'J';
    if (dia)
        ticker += Texto::primeiros(*dia, 4);
    if (!instituicao.isEmpty())
        ticker += u'-' + instituicao;

    const QString nome = instituicao.isEmpty() ? produto : produto + QStringLiteral(" — ") + instituicao;
    return PreviaImportacao::Linha { .ticker = Texto::primeiros(ticker, 20),
        .nome = nome,
        .classe = classeRendaFixa(),
        .qtd = qtd,
        .pm = pm,
        .semTaxa = false,
        .tesouro = true };
}

} // namespace LeitorImportacao
