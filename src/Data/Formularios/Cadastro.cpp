/*
 * Holds the logic behind two forms: Cadastro registers a new asset and EdicaoCadastro changes an
 * existing one. In both, `tipo` selects the fields that count, problema returns the first
 * complaint about them, and corpo builds the JSON request from the same fields. corpo and
 * ativoDemonstracao do not validate, so problema has to return nothing before their result is
 * used. Amounts stay as typed text until Formulario::numero reads them. An edit form starts from
 * an Ativo with rounded texts, and comPrecisaoDe puts back the full precision of the untouched
 * ones before saving.
 */
#include "Formularios/Cadastro.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"
#include "Formularios/Formulario.h"
#include "Registros/Movimento.h"
#include "Formato/NumeroBR.h"
#include "Base/Texto.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

#include <cmath>

namespace {

const QString& travessao()
{
    static const QString s = QStringLiteral(" \u2014 ");
    return s;
}

// Names longer than this are refused.
constexpr qsizetype maxNome = 80;

// Exactly 80 passes; 81 is refused.
bool nomeLongo(const QString& nome)
{
    return Texto::caracteres(nome) > maxNome;
}

// A derived amount that overflowed (1e200 × 1e200) is no amount: 0, like an
// amount that does not read. The position is written to the snapshot, whose
// writer refuses infinity.
double finito(double v)
{
    return std::isfinite(v) ? v : 0;
}

// "FND-" and "OUT-" tickers: the name's letters (any script, accents kept),
// upper-cased, at most 16.
QString codigoDoNome(const QString& nome)
{
    // Upper-cased before counting, because one letter can become two: "ß" turns into "SS" and
    // takes two of the 16 places. "Fundo Azul 2" gives "FUNDOAZUL", and a name without letters
    // gives an empty code.
    const QString maiusculo = nome.toUpper();
    if (maiusculo.isEmpty())
        return QString();
    // Walks user-perceived characters, so a letter and its combining accents are copied together
    // and count as one.
    QTextBoundaryFinder limites(QTextBoundaryFinder::Grapheme, maiusculo);
    QString codigo;
    qsizetype letras = 0;
    qsizetype inicio = 0;
    while (letras < 16) {
        const qsizetype fim = limites.toNextBoundary();
        // The finder returns -1 past the end, which stops names with fewer than 16 letters.
        if (fim < 0)
            break;
        const QStringView g = QStringView(maiusculo).mid(inicio, fim - inicio);
        inicio = fim;
        char32_t primeiro = g[0].unicode();
        // A letter outside the basic plane takes two UTF-16 units; they must be joined before
        // isLetter can judge it.
        if (g.size() > 1 && g[0].isHighSurrogate() && g[1].isLowSurrogate())
            primeiro = QChar::surrogateToUcs4(g[0], g[1]);
        if (QChar::isLetter(primeiro)) {
            codigo += g;
            ++letras;
        }
    }
    return codigo;
}

QString nomeDaMoeda(const QString& codigo)
{
    if (codigo == u"BTC")
        return QStringLiteral("BTC \u2014 Bitcoin");
    if (codigo == u"ETH")
        return QStringLiteral("ETH \u2014 Ethereum");
    if (codigo == u"SOL")
        return QStringLiteral("SOL \u2014 Solana");
    // An unlisted coin is shown by its code alone.
    return codigo;
}

} // namespace

Cadastro::Cadastro(const QDateTime& agora) : fundoData(agora), outrosData(agora)
{
    // The proposed maturity is two years ahead; from 29 February it falls on 28 February. If the
    // addition leaves the range QDateTime can hold, `agora` itself is proposed.
    const QDateTime daquiADoisAnos = agora.toLocalTime().addYears(2);
    rfVencimento = daquiADoisAnos.isValid() ? daquiADoisAnos : agora;
}

// Checks only the fields of the chosen kind and stops at the first problem, so the order of the
// tests is the order in which the user meets the messages.
std::optional<QString> Cadastro::problema(const QDateTime& hoje) const
{
    const QDateTime limite = Formulario::limiteDoDia(hoje);
    switch (tipo) {
    case TipoCadastro::bolsa: {
        // Normalised as in tickerResultante and corpo, so the text checked here is the text sent:
        // "petr4" passes as "PETR4". Change the three together.
        const QString t = Texto::aparado(ticker).toUpper();
        if (t.isEmpty())
            return QCoreApplication::translate("Cadastro", "Type the ticker.");
        // The whole text: "$" alone would also let a final line break through.
        static const QRegularExpression formato(QRegularExpression::anchoredPattern(u"[A-Z]{4}[0-9]{1,2}"));
        if (!formato.match(t).hasMatch())
            return QCoreApplication::translate("Cadastro", "Invalid format. E.g. PETR4, MXRF11.");
        return std::nullopt;
    }
    case TipoCadastro::rendaFixa:
        if (Texto::aparado(rfEmissor).isEmpty())
            return QCoreApplication::translate("Cadastro", "Enter the issuer.");
        if (!Formulario::valido(rfTaxa))
            return QCoreApplication::translate("Cadastro", "Enter the rate.");
        if (!Formulario::valido(rfValor))
            return QCoreApplication::translate("Cadastro", "Enter the amount invested.");
        return std::nullopt;
    case TipoCadastro::fundos:
        if (Texto::aparado(fundoNome).isEmpty())
            return QCoreApplication::translate("Cadastro", "Enter the fund’s name.");
        if (nomeLongo(fundoNome))
            return QCoreApplication::translate("Cadastro", "The name can have at most 80 characters.");
        // Strictly later than the limit is refused; a date equal to it passes.
        if (fundoData > limite)
            return QCoreApplication::translate("Cadastro", "The date can’t be in the future.");
        if (!Formulario::valido(fundoValor))
            return QCoreApplication::translate("Cadastro", "Enter the amount invested.");
        if (!Formulario::valido(fundoCota))
            return QCoreApplication::translate("Cadastro", "Enter the share price.");
        return std::nullopt;
    case TipoCadastro::outros:
        if (Texto::aparado(outrosNome).isEmpty())
            return QCoreApplication::translate("Cadastro", "Enter the asset’s name.");
        if (nomeLongo(outrosNome))
            return QCoreApplication::translate("Cadastro", "The name can have at most 80 characters.");
        if (outrosData > limite)
            return QCoreApplication::translate("Cadastro", "The date can’t be in the future.");
        if (!Formulario::valido(outrosValor))
            return QCoreApplication::translate("Cadastro", "Enter the amount invested.");
        if (!Formulario::valido(outrosJuros))
            return QCoreApplication::translate("Cadastro", "Enter the annual interest rate.");
        return std::nullopt;
    case TipoCadastro::cripto:
        if (!Formulario::valido(criptoQtd))
            return QCoreApplication::translate("Cadastro", "Enter the quantity.");
        if (!Formulario::valido(criptoPM))
            return QCoreApplication::translate("Cadastro", "Enter the average price.");
        return std::nullopt;
    }
    // Every case above returns, so only a value outside the listed kinds gets here.
    return std::nullopt;
}

std::optional<QDateTime> Cadastro::vencimentoEscolhido() const
{
    // The date field keeps its value while the "no maturity" choice is on; this is where the
    // choice overrides it.
    if (rfSemVencimento)
        return std::nullopt;
    return rfVencimento;
}

QString Cadastro::tickerRendaFixa() const
{
    return tickerRF(rfTipo, Texto::aparado(rfEmissor), vencimentoEscolhido());
}

// The ticker the new asset will have, as far as the form can tell. Funds and other assets give
// nothing: corpo sends them without a ticker too.
std::optional<QString> Cadastro::tickerResultante() const
{
    switch (tipo) {
    case TipoCadastro::bolsa:
        return Texto::aparado(ticker).toUpper();
    case TipoCadastro::rendaFixa:
        return tickerRendaFixa();
    case TipoCadastro::cripto:
        return cripto;
    case TipoCadastro::fundos:
    case TipoCadastro::outros:
        break;
    }
    return std::nullopt;
}

// Builds type, issuer and maturity into one code of at most 20 characters: "CDB", "Emissor Um" and
// March 2027 give "CDB-EMISSOR-UM-MAR27". Without a type or an issuer there is no code at all.
QString Cadastro::tickerRF(
    const QString& tipo, const QString& emissor, const std::optional<QDateTime>& vencimento)
{
    if (tipo.isEmpty() || emissor.isEmpty())
        return QString();
    // Accents have to go before the filter below, which keeps only A–Z, 0–9 and "-" and would drop
    // an accented letter whole.
    QString texto = (Texto::semDiacriticos(tipo) % u'-' % Texto::semDiacriticos(emissor)).toUpper();
    static const QRegularExpression espacos(
        QStringLiteral("\\s+"), QRegularExpression::UseUnicodePropertiesOption);
    // A run of blanks becomes one hyphen. This also precedes the filter, which would otherwise
    // remove the blanks and join the words.
    texto.replace(espacos, QStringLiteral("-"));
    QString base;
    base.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        if ((u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u'-')
            base.append(c);
    }
    constexpr qsizetype maximo = 20;
    if (!vencimento)
        return base.left(maximo);
    // The month and year are those of the day Fuso::diaEm gives for the instant, not of the
    // instant's own time zone.
    const QDate dia = Fuso::diaEm(*vencimento);
    // The check also guards the table below: an invalid date has month 0, which would index before
    // its start.
    if (!dia.isValid())
        return base.left(maximo);
    static constexpr QStringView meses[]
        = { u"JAN", u"FEV", u"MAR", u"ABR", u"MAI", u"JUN", u"JUL", u"AGO", u"SET", u"OUT", u"NOV", u"DEZ" };
    // Last two digits only: 2027 becomes "27".
    const QString ano = QString::number(dia.year()).right(2);
    // The cut comes last and shortens the maturity before the base: a base of 17 characters leaves
    // room for just "-MA".
    return QString(base % u'-' % meses[dia.month() - 1] % ano).left(maximo);
}

// Each kind sends its own set of keys. Texts are trimmed here, and codes such as the index and the
// fund type go as stored, not as the labels nomeIndexador and nomeTipoFundo show.
QJsonObject Cadastro::corpo() const
{
    using Formulario::numero;
    QJsonObject c;
    switch (tipo) {
    case TipoCadastro::bolsa:
        c.insert(u"ticker", Texto::aparado(ticker).toUpper());
        // The name is optional for stocks; the key is left out rather than sent empty.
        if (nomeBolsa && !nomeBolsa->isEmpty())
            c.insert(u"nome", *nomeBolsa);
        break;
    case TipoCadastro::rendaFixa: {
        const QString emissor = Texto::aparado(rfEmissor);
        c.insert(u"ticker", tickerRendaFixa());
        c.insert(u"nome", QString(rfTipo % travessao() % emissor));
        c.insert(u"classe", QStringLiteral("Renda Fixa"));
        c.insert(u"rf_tipo", rfTipo);
        c.insert(u"rf_emissor", emissor);
        c.insert(u"rf_indexador", rfIndexador);
        c.insert(u"rf_taxa", numero(rfTaxa));
        // One unit whose average price is the amount invested.
        c.insert(u"qtd", 1);
        c.insert(u"pm", numero(rfValor));
        // A new product without a maturity simply omits the key; only an edit has an old value to
        // clear with null.
        if (!rfSemVencimento)
            c.insert(u"rf_vencimento", Movimento::dia(rfVencimento));
        break;
    }
    case TipoCadastro::fundos:
        c.insert(u"classe", QStringLiteral("Fundos"));
        c.insert(u"nome", Texto::aparado(fundoNome));
        c.insert(u"fundo_tipo", fundoTipo);
        c.insert(u"dt_compra", Movimento::dia(fundoData));
        // Amount and share price are sent, not the quantity; only ativoDemonstracao divides them
        // itself.
        c.insert(u"valor_investido", numero(fundoValor));
        c.insert(u"preco_cota", numero(fundoCota));
        break;
    case TipoCadastro::outros:
        c.insert(u"classe", QStringLiteral("Outros"));
        c.insert(u"nome", Texto::aparado(outrosNome));
        c.insert(u"dt_compra", Movimento::dia(outrosData));
        c.insert(u"valor_investido", numero(outrosValor));
        c.insert(u"juros_anual", numero(outrosJuros));
        break;
    case TipoCadastro::cripto:
        c.insert(u"classe", QStringLiteral("Cripto"));
        c.insert(u"ticker", cripto);
        c.insert(u"qtd", numero(criptoQtd));
        c.insert(u"pm", numero(criptoPM));
        break;
    }
    return c;
}

// Builds the asset directly from the form, with the values it has at the moment of purchase:
// current value equals amount invested, and profit is zero.
Ativo Cadastro::ativoDemonstracao() const
{
    using Formulario::numero;
    Ativo a;
    switch (tipo) {
    case TipoCadastro::bolsa:
        a.ticker = Texto::aparado(ticker).toUpper();
        a.nome = nomeBolsa;
        a.classe = QStringLiteral("A\u00E7\u00F5es");
        // A stock form has no quantity or price, so all its amounts start at zero. The return
        // below skips the shared ending, which leaves the two profit fields as Ativo initialises
        // them.
        a.qtd = a.pm = a.preco = a.valorAtual = a.investido = 0.0;
        return a;
    case TipoCadastro::rendaFixa: {
        const double v = numero(rfValor);
        a.ticker = tickerRendaFixa();
        a.nome = rfTipo % travessao() % rfEmissor;
        a.classe = QStringLiteral("Renda Fixa");
        a.qtd = 1.0;
        // One unit holds the whole amount, as in corpo, so average price, current value and
        // invested amount are the same number. The unit price is set to 0.
        a.pm = a.valorAtual = a.investido = v;
        a.preco = 0.0;
        break;
    }
    case TipoCadastro::fundos: {
        const double v = numero(fundoValor);
        const double c = numero(fundoCota);
        a.ticker = u"FND-" % codigoDoNome(fundoNome);
        a.nome = fundoNome;
        a.classe = QStringLiteral("Fundos");
        // The quantity follows from the other two: 1000 invested at 12.50 a share is 80 shares.
        // The test avoids dividing by zero, and finito catches a quotient too large for a double.
        a.qtd = c > 0 ? finito(v / c) : 0.0;
        a.pm = a.preco = c;
        a.valorAtual = a.investido = v;
        break;
    }
    case TipoCadastro::outros: {
        const double v = numero(outrosValor);
        a.ticker = u"OUT-" % codigoDoNome(outrosNome);
        a.nome = outrosNome;
        a.classe = QStringLiteral("Outros");
        a.qtd = 1.0;
        a.pm = a.valorAtual = a.investido = v;
        a.preco = 0.0;
        break;
    }
    case TipoCadastro::cripto: {
        const double q = numero(criptoQtd);
        const double p = numero(criptoPM);
        a.ticker = cripto;
        a.nome = nomeDaMoeda(cripto);
        a.classe = QStringLiteral("Cripto");
        a.qtd = q;
        a.pm = a.preco = p;
        // 0.5 units at 200000 are worth 100000; a product that overflows becomes 0.
        a.valorAtual = a.investido = finito(q * p);
        break;
    }
    }
    a.lucroAbs = a.lucroPct = 0.0;
    return a;
}

// Translates the stored code into the label shown. A code without a special label is shown as it
// is, so a new one still appears.
QString Cadastro::nomeIndexador(const QString& codigo)
{
    if (codigo == u"IPCA")
        return QStringLiteral("IPCA +");
    if (codigo == u"PREFIXADO")
        return QCoreApplication::translate("Cadastro", "Fixed rate");
    return codigo;
}

QString Cadastro::nomeTipoFundo(const QString& codigo)
{
    if (codigo == u"multimercado")
        return QCoreApplication::translate("Cadastro", "Multi-market");
    if (codigo == u"acoes")
        return QCoreApplication::translate("Cadastro", "Equity");
    if (codigo == u"imobiliario")
        return QCoreApplication::translate("Cadastro", "Real estate");
    if (codigo == u"rf")
        return QCoreApplication::translate("Cadastro", "Fixed Income");
    return codigo;
}

EdicaoCadastro::EdicaoCadastro(const Ativo& ativo, const QDateTime& agora)
    : EdicaoCadastro(ativo, agora, false)
{
}

// With `exato` false the texts are rounded for display; with true they keep the precision of the
// asset, which only comPrecisaoDe asks for. `agora` just fills the maturity field until a stored
// date replaces it.
EdicaoCadastro::EdicaoCadastro(const Ativo& ativo, const QDateTime& agora, bool exato)
    : ticker(ativo.ticker), tipo(ativo.tipoCadastro()), nome(ativo.nome.value_or(QString())),
      rfVencimento(agora)
{
    // 17 decimals keep the shortest text that reads back as the same number.
    const auto campo = [exato](std::optional<double> valor, int casas) {
        return NumeroBR::campo(valor, exato ? 17 : casas);
    };
    // Tests presence, not value: an invested amount of 0 is still used, and the average price
    // steps in only when there is none.
    const std::optional<double> investidoOuPM = ativo.investido ? ativo.investido : ativo.pm;
    switch (tipo) {
    case TipoCadastro::rendaFixa: {
        const auto& rf = ativo.rf;
        if (rf && rf->tipo)
            rfTipo = *rf->tipo;
        if (rf && rf->emissor)
            rfEmissor = *rf->emissor;
        // Upper-cased to match the codes nomeIndexador compares with: "ipca" would otherwise miss
        // its "IPCA +" label.
        if (rf && rf->indexador)
            rfIndexador = rf->indexador->toUpper();
        rfTaxa = campo(rf ? rf->taxa : std::nullopt, 2);
        if (rf && rf->vencimento)
            if (auto dia = Formato::dataISO(*rf->vencimento))
                rfVencimento = *dia;
        // Without fixed-income details or a maturity among them, the form opens with "no maturity"
        // chosen.
        rfSemVencimento = !rf || !rf->vencimento;
        valor = campo(investidoOuPM, 2);
        break;
    }
    case TipoCadastro::fundos: {
        // The fund's own current share price comes first; the asset's general price is the
        // fallback. Six decimals are shown, against two for money amounts.
        const std::optional<double> atual = ativo.fundo ? ativo.fundo->preco_cota_atual : std::nullopt;
        cota = campo(atual ? atual : ativo.preco, 6);
        break;
    }
    case TipoCadastro::outros:
        valor = campo(investidoOuPM, 2);
        juros = campo(ativo.outros ? ativo.outros->juros_anual : std::nullopt, 2);
        break;
    case TipoCadastro::cripto:
        // Eight decimals for the quantity, since coins are held in small fractions: 0.00012345
        // stays whole.
        qtd = campo(ativo.qtd, 8);
        pm = campo(ativo.pm, 2);
        break;
    case TipoCadastro::bolsa:
        break;
    }
}

// Keeps display rounding from being saved as if the user had typed it. `preenchida` must be the
// form as first filled from this same `ativo`. An average price of 10.123456 is shown as "10,12":
// left untouched, it becomes "10,123456" again, while a typed "10,13" stays.
EdicaoCadastro EdicaoCadastro::comPrecisaoDe(const Ativo& ativo, const EdicaoCadastro& preenchida) const
{
    // rfVencimento only fills a required argument; dates are not copied from `exata`.
    const EdicaoCadastro exata(ativo, rfVencimento, true);
    EdicaoCadastro r = *this;
    // These are the number fields the constructor rounds. A new one must join the list, or saving
    // an untouched form would store its rounded text.
    for (QString EdicaoCadastro::*campo : { &EdicaoCadastro::rfTaxa, &EdicaoCadastro::valor,
             &EdicaoCadastro::cota, &EdicaoCadastro::juros, &EdicaoCadastro::qtd, &EdicaoCadastro::pm })
        if (this->*campo == preenchida.*campo)
            r.*campo = exata.*campo;
    // A changed copy is returned; the form on screen keeps its short texts.
    return r;
}

std::optional<QString> EdicaoCadastro::problema() const
{
    switch (tipo) {
    case TipoCadastro::bolsa:
        // Stocks have no editable fields here, so this form refuses them whatever it holds.
        return QCoreApplication::translate("Cadastro", "Stocks change through purchases and sales.");
    case TipoCadastro::rendaFixa:
        if (Texto::aparado(rfEmissor).isEmpty())
            return QCoreApplication::translate("Cadastro", "Enter the issuer.");
        if (!Formulario::valido(rfTaxa))
            return QCoreApplication::translate("Cadastro", "Enter the rate.");
        if (!Formulario::valido(valor))
            return QCoreApplication::translate("Cadastro", "Enter the amount invested.");
        return std::nullopt;
    case TipoCadastro::fundos:
        if (nomeLongo(nome))
            return QCoreApplication::translate("Cadastro", "The name can have at most 80 characters.");
        if (!Formulario::valido(cota))
            return QCoreApplication::translate("Cadastro", "Enter the share price.");
        return std::nullopt;
    case TipoCadastro::outros:
        if (nomeLongo(nome))
            return QCoreApplication::translate("Cadastro", "The name can have at most 80 characters.");
        if (!Formulario::valido(valor))
            return QCoreApplication::translate("Cadastro", "Enter the amount invested.");
        if (!Formulario::valido(juros))
            return QCoreApplication::translate("Cadastro", "Enter the annual interest rate.");
        return std::nullopt;
    case TipoCadastro::cripto:
        if (!Formulario::valido(qtd))
            return QCoreApplication::translate("Cadastro", "Enter the quantity.");
        if (!Formulario::valido(pm))
            return QCoreApplication::translate("Cadastro", "Enter the average price.");
        return std::nullopt;
    }
    return std::nullopt;
}

QJsonObject EdicaoCadastro::corpo() const
{
    using Formulario::numero;
    QJsonObject c;
    // The ticker is the one the asset already has. It is not derived again, so changing the issuer
    // or the maturity of a fixed-income product leaves its code as it was.
    c.insert(u"ticker", ticker);
    switch (tipo) {
    case TipoCadastro::bolsa:
        break;
    case TipoCadastro::rendaFixa:
        c.insert(u"nome", Texto::aparado(nome));
        c.insert(u"rf_tipo", rfTipo);
        c.insert(u"rf_emissor", Texto::aparado(rfEmissor));
        c.insert(u"rf_indexador", rfIndexador);
        c.insert(u"rf_taxa", numero(rfTaxa));
        // null clears a maturity the product no longer has.
        c.insert(u"rf_vencimento",
            rfSemVencimento ? QJsonValue(QJsonValue::Null) : QJsonValue(Movimento::dia(rfVencimento)));
        // The amount is sent as the average price, in line with the single unit that
        // Cadastro::corpo registers.
        c.insert(u"pm", numero(valor));
        break;
    case TipoCadastro::fundos:
        c.insert(u"nome", Texto::aparado(nome));
        c.insert(u"preco_cota", numero(cota));
        break;
    case TipoCadastro::outros:
        c.insert(u"nome", Texto::aparado(nome));
        // The amount invested travels as "pm" here, whereas registration sends it as
        // "valor_investido".
        c.insert(u"pm", numero(valor));
        c.insert(u"juros_anual", numero(juros));
        break;
    case TipoCadastro::cripto:
        c.insert(u"qtd", numero(qtd));
        c.insert(u"pm", numero(pm));
        break;
    }
    return c;
}
