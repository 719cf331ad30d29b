/*
 * Builds the import errors that carry data and gives each case its text for the user. A server's
 * refusal is sorted from the most specific sign to the least: the hint in the body, the status,
 * the list of skipped lines, and last a general server error that keeps the reply's details.
 */
#include "Importacao/Importacao.h"

#include <QCoreApplication>

ErroImportacao ErroImportacao::semAtivos(QList<LinhaIgnorada> ignoradas)
{
    ErroImportacao e(nenhumAtivo);
    e.m_ignoradas = std::move(ignoradas);
    return e;
}

ErroImportacao ErroImportacao::doServidor(ApiErro erro)
{
    ErroImportacao e(servidor);
    e.m_api = std::move(erro);
    return e;
}

ErroImportacao ErroImportacao::daResposta(int status, const QByteArray& dados)
{
    // A body that isn't JSON, or isn't an object, counts as an empty object: the hints are passed
    // over and the status alone decides.
    const auto lido = Json::analisar(dados);
    const QJsonObject corpo = lido && lido->isObject() ? lido->toObject() : QJsonObject();
    if (!corpo.isEmpty()) {
        const QJsonValue dica = corpo.value(QLatin1String("hint"));
        // Hints come before the status, so a 400 or a 413 carrying one gets the message about the
        // format. A missing hint is an undefined value and equals neither string.
        if (dica == QJsonValue(QStringLiteral("wrong_format_xlsx_as_csv")))
            return xlsxComoCsv;
        if (dica == QJsonValue(QStringLiteral("wrong_format_csv_as_xlsx")))
            return naoEXlsx;
    }
    if (status == 413)
        return grandeDemais;
    if (status == 429)
        return limitePorHora;
    // The key's presence decides, not its contents: a 400 with a null list still means no valid
    // asset, with no lines to show, while a 400 without the key goes on to the general error.
    if (status == 400 && corpo.contains(QLatin1String("skipped_details"))) {
        // Read the way the whole refusal would be: one bad line empties the list.
        const QJsonValue detalhes = corpo.value(QLatin1String("skipped_details"));
        QList<LinhaIgnorada> linhas;
        if (!detalhes.isNull()) {
            if (auto lidas = Json::ler<QList<LinhaIgnorada>>(detalhes))
                linhas = std::move(lidas).valor();
        }
        return semAtivos(std::move(linhas));
    }
    return doServidor(ApiErro::daResposta(status, dados));
}

QString ErroImportacao::errorDescription() const
{
    const auto t = [](const char* texto) { return QCoreApplication::translate("ErroImportacao", texto); };
    switch (m_caso) {
    case nenhumAtivo:
        return t("No valid asset in the file.");
    case servidor:
        // An error made straight from the case `servidor` has no reply stored; status 0 stands in,
        // so the empty optional is never dereferenced.
        return (m_api ? *m_api : ApiErro::http(0)).errorDescription();
    case arquivoVazio:
        return t("The file is empty.");
    case grandeDemais:
        // The size is written into the text: changing `CorpoImportacao::limiteArquivo` doesn't
        // update it or its translations.
        return t("The file is larger than 5 MB. The B3 statement is much smaller: check that it’s the right "
                 "file.");
    case xlsAntigo:
        return t("This is an old Excel file (.xls). Open it in Excel or Numbers and save it as .xlsx.");
    case naoEXlsx:
        return t(
            "This file ends in .xlsx but isn’t an Excel workbook. Download the statement from B3 again.");
    case xlsxComoCsv:
        return t("This file is an Excel workbook, not a CSV.");
    case formatoDesconhecido:
        return t("Choose the Excel file (.xlsx) from B3 or a CSV.");
    case planilhaIlegivel:
        return t("Couldn’t read this spreadsheet. Download the statement from B3 again and try once more.");
    case semAbasB3:
        return t(
            "No B3 position sheet in this file. Use the consolidated report, which has the “Posição” sheets "
            "(stocks, funds, BDRs, Treasury and fixed income).");
    case semColunaTicker:
        return t("The CSV needs a “ticker” column, plus “qtd” and “pm” for quantity and average price.");
    case semConfirmacao:
        return t("Confirm the import to continue.");
    case limitePorHora:
        return t("You can import up to 5 files per hour. Try again later.");
    }
    // Reached only by a value without a branch above, which gives an empty text; a new case needs
    // its own branch.
    return {};
}
