/*
 * Tells the kind of a statement from its bytes and name, converts skipped lines and import plans
 * to and from JSON, and builds the body of the plan and import requests. One ZIP signature test
 * serves two purposes: detectar chooses a kind with it, and conferir refuses bytes that contradict
 * a kind already chosen. montar runs conferir itself before encoding, so callers need not do so
 * first. Failures come back as values that the caller must test.
 */
#include "Importacao/Importacao.h"

#include <QCoreApplication>
#include <QFileInfo>

bool comecaComZip(const QByteArray& dados)
{
    return dados.startsWith(QByteArrayView("PK\x03\x04", 4));
}

// ---- LinhaIgnorada

Json::Lido<LinhaIgnorada> Json::Codec<LinhaIgnorada>::ler(const QJsonValue& v)
{
    if (v.isString())
        return LinhaIgnorada { QStringLiteral("-"), v.toString() };
    if (!v.isObject())
        return falha(tipoErrado("object or string"));
    const QJsonObject o = v.toObject();
    const QJsonValue ticker = o.value(QLatin1String("ticker"));
    const QJsonValue motivo = o.value(QLatin1String("motivo"));
    return LinhaIgnorada { ticker.isString() ? ticker.toString() : QStringLiteral("-"),
        motivo.isString() ? motivo.toString() : QString() };
}

Json::Lido<QJsonValue> Json::Codec<LinhaIgnorada>::escrever(const LinhaIgnorada& l)
{
    return QJsonValue(
        QJsonObject { { QStringLiteral("ticker"), l.ticker }, { QStringLiteral("motivo"), l.motivo } });
}

// ---- TipoArquivoImportacao

Resultado<TipoArquivoImportacao, ErroImportacao> TipoArquivoImportacao::detectar(
    const QString& nome, const QByteArray& dados)
{
    if (dados.isEmpty())
        return falha(ErroImportacao(ErroImportacao::arquivoVazio));
    // Bytes outrank the name: a ZIP called dados.csv still becomes xlsxB3. Only the signature is
    // looked at, so a ZIP that holds no workbook also gets this far.
    if (comecaComZip(dados))
        return TipoArquivoImportacao(xlsxB3);
    // The signature of the old binary Office container. It is tested before the extension, so such
    // a file renamed to .xlsx or .csv still gets its specific error.
    if (dados.startsWith(QByteArrayView("\xD0\xCF\x11\xE0", 4)))
        return falha(ErroImportacao(ErroImportacao::xlsAntigo));
    const QString extensao = QFileInfo(nome).suffix().toLower();
    if (extensao == u"xlsx" || extensao == u"xlsm")
        return falha(ErroImportacao(ErroImportacao::naoEXlsx));
    if (extensao == u"csv" || extensao == u"txt")
        return TipoArquivoImportacao(csv);
    // With no telling extension, a file without a zero byte in its first 4096 bytes passes as
    // text. The min keeps first() within a shorter file.
    if (!dados.first(std::min<qsizetype>(dados.size(), 4096)).contains('\0'))
        return TipoArquivoImportacao(csv);
    return falha(ErroImportacao(ErroImportacao::formatoDesconhecido));
}

QString TipoArquivoImportacao::titulo() const
{
    switch (caso()) {
    case csv:
        return QCoreApplication::translate("TipoArquivoImportacao", "CSV spreadsheet");
    case xlsxB3:
        return QCoreApplication::translate("TipoArquivoImportacao", "B3 Excel statement");
    }
    return {};
}

// ---- PreviaImportacao

int PreviaImportacao::semPM() const
{
    // Counts prices of exactly 0, which is also what numero returns for a cell it cannot read.
    return int(std::count_if(linhas.begin(), linhas.end(), [](const Linha& l) { return l.pm == 0; }));
}

int PreviaImportacao::semTaxa() const
{
    return int(std::count_if(linhas.begin(), linhas.end(), [](const Linha& l) { return l.semTaxa; }));
}

// ---- PlanoImportacao

Json::Lido<PlanoImportacao::Efeito> Json::Codec<PlanoImportacao::Efeito>::ler(const QJsonValue& v)
{
    using E = PlanoImportacao::Efeito;
    if (!v.isString())
        return falha(tipoErrado("string"));
    // A text that names no effect counts as a sum.
    return E::deRawValue(v.toString()).value_or(E::soma);
}

Json::Lido<PlanoImportacao> Json::Codec<PlanoImportacao>::ler(const QJsonValue& v)
{
    if (!v.isObject())
        return falha(tipoErrado("object"));
    const QJsonObject o = v.toObject();
    const QJsonValue previa = o.value(QLatin1String("previa"));
    // Only the JSON boolean true passes; a missing member, 1 or the text "true" is refused before
    // any item is read.
    if (!previa.isBool() || !previa.toBool())
        return falha(
            Erro { Erro::Tipo::dadosCorrompidos, QStringLiteral("previa"), QStringLiteral("sem previa") });
    LeitorCampos leitor(o);
    PlanoImportacao plano;
    leitor("itens", plano.itens);
    if (leitor.erro())
        return falha(*leitor.erro());
    // The flag is not part of the JSON, so a plan computed here, once written and read back,
    // counts as the server's.
    plano.doServidor = true;
    return plano;
}

Json::Lido<QJsonValue> Json::Codec<PlanoImportacao>::escrever(const PlanoImportacao& p)
{
    auto itens = Codec<QList<PlanoImportacao::Item>>::escrever(p.itens);
    if (!itens)
        return falha(std::move(itens).erro().dentro(QStringLiteral("itens")));
    return QJsonValue(
        QJsonObject { { QStringLiteral("previa"), true }, { QStringLiteral("itens"), itens.valor() } });
}

// The index is a hint that tells duplicates apart: with the same ticker at 0 and 3, asking for 3
// gives the second of them, which a search by ticker alone would not reach.
std::optional<PlanoImportacao::Item> PlanoImportacao::item(qsizetype indice, const QString& ticker) const
{
    if (indice >= 0 && indice < itens.size() && itens.at(indice).ticker == ticker)
        return itens.at(indice);
    for (const Item& i : itens)
        if (i.ticker == ticker)
            return i;
    return std::nullopt;
}

int PlanoImportacao::novos() const
{
    return int(
        std::count_if(itens.begin(), itens.end(), [](const Item& i) { return i.efeito == Efeito::novo; }));
}

// ---- CorpoImportacao

std::optional<ErroImportacao> CorpoImportacao::conferir(const QByteArray& dados, TipoArquivoImportacao tipo)
{
    if (dados.isEmpty())
        return ErroImportacao(ErroImportacao::arquivoVazio);
    // Exactly 5,242,880 bytes still pass.
    if (dados.size() > limiteArquivo)
        return ErroImportacao(ErroImportacao::grandeDemais);
    const bool zip = comecaComZip(dados);
    if (tipo == TipoArquivoImportacao::xlsxB3 && !zip)
        return ErroImportacao(ErroImportacao::naoEXlsx);
    if (tipo == TipoArquivoImportacao::csv && zip)
        return ErroImportacao(ErroImportacao::xlsxComoCsv);
    return std::nullopt;
}

Resultado<QJsonObject, ErroImportacao> CorpoImportacao::montar(const QByteArray& dados,
    TipoArquivoImportacao tipo, ModoImportacao modo, QuantidadeImportacao quantidade, bool previa)
{
    if (auto erro = conferir(dados, tipo))
        return falha(std::move(*erro));

    // Base64 grows the data by a third: a file at the limit becomes 6,990,508 characters.
    QJsonObject corpo {
        { QStringLiteral("file_type"), tipo.rawValue() },
        { QStringLiteral("file_base64"), QString::fromLatin1(dados.toBase64()) },
        { QStringLiteral("mode"), rawValue(modo) },
    };
    // Exactly one of the two keys is written, so a plan request never carries the confirmation.
    corpo.insert(previa ? QStringLiteral("previa") : QStringLiteral("confirm"), true);
    // The key is left out for somar and for replace; only merge with definir names a quantity
    // rule.
    if (modo == ModoImportacao::merge && quantidade == QuantidadeImportacao::definir)
        corpo.insert(QStringLiteral("quantidade"), rawValue(quantidade));
    return corpo;
}
