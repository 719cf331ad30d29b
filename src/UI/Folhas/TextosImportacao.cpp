/*
 * Turns the import records into the texts, tag colours and list height that the import screens
 * show, keeping no state of its own. For a preview line, the class decides whether money or a
 * quantity is shown, and the effect of its plan item decides the tag and the tooltip. A line
 * without a plan item is accepted throughout and reads as a new position. Calls for one line
 * should get the same `oculto`, or a figure hidden in the tag could still be read in the tooltip.
 */
#include "Folhas/TextosImportacao.h"

#include "Calculos/Posicoes.h"
#include "Formato/Formato.h"

#include <algorithm>

namespace TextosImportacao {

QString tituloPrevia(qsizetype linhas)
{
    if (linhas == 1)
        return QStringLiteral("1 asset in the file");
    return QString::number(linhas) + QStringLiteral(" assets in the file");
}

QString tituloIgnoradas(qsizetype linhas)
{
    if (linhas == 1)
        return QStringLiteral("1 row skipped");
    return QString::number(linhas) + QStringLiteral(" rows skipped");
}

int alturaLista(qsizetype linhas)
{
    // Three lines give 103 and six give 202; seven would give 235 and are held at 232. The minimum
    // is taken before narrowing to int, so a huge count doesn't overflow it.
    return int(std::min<qsizetype>(33 * linhas + 4, 232));
}

bool rendaFixa(const PreviaImportacao::Linha& linha)
{
    // Compares the class as the file gave it, before normalising. A line without a class is not
    // fixed income.
    return linha.classe == QStringLiteral("Renda Fixa");
}

QString classeNormalizada(const PreviaImportacao::Linha& linha)
{
    // Only an absent class gets the default; other names, even an empty one, pass through
    // unchanged.
    if (!linha.classe)
        return QStringLiteral("Ações");
    if (*linha.classe == u"FII")
        return QStringLiteral("FIIs");
    if (*linha.classe == u"BDR")
        return QStringLiteral("BDRs");
    return *linha.classe;
}

QString nome(const PreviaImportacao::Linha& linha)
{
    // The class name stands in only when the name is absent. A name that is present but empty
    // stays empty.
    return linha.nome.value_or(Posicoes::nomeClasse(classeNormalizada(linha)));
}

QString quantia(const PreviaImportacao::Linha& linha, bool oculto)
{
    // Fixed income shows the line's `pm` as money, while the other classes show `qtd`.
    if (rendaFixa(linha))
        return Formato::dinheiro(linha.pm, false, oculto);
    return Formato::quantidade(linha.qtd, oculto);
}

Etiqueta etiqueta(const PreviaImportacao::Linha& linha, const std::optional<PlanoImportacao::Item>& item, bool oculto)
{
    if (!item)
        return { QStringLiteral("New position"), CorEtiqueta::ganho };
    switch (item->efeito.caso()) {
    case PlanoImportacao::Efeito::novo:
        return { QStringLiteral("New position"), CorEtiqueta::ganho };
    // Both effects share one tag; the tooltip from dica tells which of the two it was.
    case PlanoImportacao::Efeito::duplicado:
    case PlanoImportacao::Efeito::ignorado:
        return { QStringLiteral("Skipped"), CorEtiqueta::alerta };
    case PlanoImportacao::Efeito::igual:
        return { QStringLiteral("No change"), CorEtiqueta::neutra, true };
    case PlanoImportacao::Efeito::soma:
    case PlanoImportacao::Efeito::ajuste:
        break;
    }
    const QString seta = QStringLiteral(" → ");
    // The tag compares the same figure that quantia shows for the line: a quantity going from 100
    // to 150 reads "100 → 150", and fixed income compares its prices instead.
    const QString texto = rendaFixa(linha)
        ? Formato::dinheiro(item->pmAntes, false, oculto) + seta + Formato::dinheiro(item->pmDepois, false, oculto)
        : Formato::quantidade(item->qtdAntes, oculto) + seta + Formato::quantidade(item->qtdDepois, oculto);
    // An addition and an adjustment share the colour value, and only the addition sets the neutral
    // flag that the tag painter receives.
    return { texto, CorEtiqueta::destaque, item->efeito == PlanoImportacao::Efeito::soma };
}

QString dica(const std::optional<PlanoImportacao::Item>& item, bool oculto)
{
    if (!item)
        return QString();
    switch (item->efeito.caso()) {
    case PlanoImportacao::Efeito::ignorado:
        return QStringLiteral("No quantity in the file");
    case PlanoImportacao::Efeito::duplicado:
        return QStringLiteral("Duplicated in the file");
    case PlanoImportacao::Efeito::novo:
        // A price of zero counts as no price, so it is put into words rather than shown as an
        // amount.
        if (item->pmDepois > 0)
            return QStringLiteral("Average price ") + Formato::dinheiro(item->pmDepois, true, oculto);
        return QStringLiteral("No average price in the file");
    case PlanoImportacao::Efeito::soma:
    case PlanoImportacao::Efeito::ajuste:
    case PlanoImportacao::Efeito::igual:
        break;
    }
    // The four values go in through a single call, so a percent sign inside one of them is not
    // taken for a placeholder.
    return QStringLiteral("Quantity %1 → %2. Average price %3 → %4.")
        .arg(Formato::quantidade(item->qtdAntes, oculto), Formato::quantidade(item->qtdDepois, oculto),
            Formato::dinheiro(item->pmAntes, true, oculto), Formato::dinheiro(item->pmDepois, true, oculto));
}

std::optional<QString> avisoSemPM(int linhas)
{
    // Zero or less means there is nothing to warn about, and the caller gets no text rather than
    // an empty one.
    if (linhas < 1)
        return std::nullopt;
    if (linhas == 1)
        return QStringLiteral("1 asset comes in without an average price (the B3 statement doesn’t include it). "
                              "Fill it in later by editing the purchase in the inspector.");
    return QString::number(linhas)
        + QStringLiteral(" assets come in without an average price (the B3 statement doesn’t include it). "
                         "Fill it in later by editing the purchase in the inspector.");
}

std::optional<QString> avisoSemTaxa(int linhas)
{
    if (linhas < 1)
        return std::nullopt;
    if (linhas == 1)
        return QStringLiteral("1 fixed-income asset comes in without its rate (the B3 statement doesn’t include "
                              "it). Edit it to set the rate, or it won’t accrue.");
    return QString::number(linhas)
        + QStringLiteral(" fixed-income assets come in without their rate (the B3 statement doesn’t include it). "
                         "Edit them to set the rate, or they won’t accrue.");
}

QString avisoSoma()
{
    return QStringLiteral(
        "Quantities are added to the ones you already have. Importing the same statement twice doubles them.");
}

QString linhaIgnorada(const LinhaIgnorada& linha)
{
    // A dash as ticker marks a row of no asset, so the reason stands without a prefix.
    if (linha.ticker == u"-")
        return linha.motivo;
    return linha.ticker + QStringLiteral(" — ") + linha.motivo;
}

QList<LinhaResultado> linhasResultado(const ResultadoImportacao& r)
{
    QList<LinhaResultado> linhas;
    // This row shows even at zero, then in the primary colour; one new asset is enough to turn it
    // green.
    linhas.append({ QStringLiteral("New assets"), r.imported, r.imported >= 1 ? CorNumero::ganho : CorNumero::primaria });
    linhas.append({ QStringLiteral("Added to existing assets"), r.merged, CorNumero::primaria });
    // The two rows appear together when either count is positive: 0 adjusted and 4 already
    // matching shows both, the first as 0.
    if (r.ajustados > 0 || r.sem_mudanca > 0) {
        linhas.append({ QStringLiteral("Set to the statement’s quantity"), r.ajustados, CorNumero::primaria });
        linhas.append({ QStringLiteral("Already matched the statement"), r.sem_mudanca, CorNumero::primaria });
    }
    if (r.replaced >= 1)
        linhas.append({ QStringLiteral("Deleted before importing"), r.replaced, CorNumero::perda });
    // Like the first two rows this one is unconditional, and it takes the alert colour from one
    // skipped row on.
    linhas.append({ QStringLiteral("Rows skipped"), r.skipped, r.skipped >= 1 ? CorNumero::alerta : CorNumero::primaria });
    if (r.requires_pm_input >= 1)
        linhas.append({ QStringLiteral("Without an average price"), r.requires_pm_input, CorNumero::alerta });
    return linhas;
}

} // namespace TextosImportacao
