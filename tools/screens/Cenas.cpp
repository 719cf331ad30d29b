/*
 * Gathers the scenes of the separate groups into one list, after two defined here: the token sheet
 * and the appearance row. A scene carries a function that builds its widget, so linhasAparencia
 * runs only when its scene's criar is called with a context.
 */
#include "Aparencia/DovaAppearanceRow.h"
#include "Cena.h"
#include "CenasAjustes.h"
#include "CenasAparencia.h"
#include "CenasApp.h"
#include "CenasAvisos.h"
#include "CenasCarteira.h"
#include "CenasNoticias.h"
#include "CenasComponentes.h"
#include "CenasInspector.h"
#include "CenasFolhas.h"
#include "CenasJanela.h"
#include "CenasProventos.h"
#include "CenasResumo.h"
#include "CenasPatrimonio.h"
#include "FolhaTokens.h"
#include "Tema/CarteiraTheme.h"

#include <QVBoxLayout>
#include <QWidget>

namespace {

// The appearance row in the kit's three languages.
std::unique_ptr<QWidget> linhasAparencia(ContextoCena& c)
{
    auto pagina = std::make_unique<QWidget>();
    auto* coluna = new QVBoxLayout(pagina.get());
    coluna->setContentsMargins(16, 16, 16, 16);
    coluna->setSpacing(12);
    // The rows share one store and one appearance, and the page, as their parent, deletes them
    // with itself.
    for (DovaLanguage lingua : DovaLanguage::todos())
        coluna->addWidget(new DovaAppearanceRow(c.padroes, c.aparencia, lingua, pagina.get()));
    // Takes up the spare height, so the rows stay together at the top.
    coluna->addStretch(1);
    return pagina;
}

} // namespace

QList<Cena> todasAsCenas()
{
    QList<Cena> cenas {
        { QStringLiteral("tokens"), {}, [](ContextoCena&) { return std::make_unique<FolhaTokens>(); } },
        { QStringLiteral("aparencia"), QSize(420, 170), linhasAparencia },
    };
    // Appending keeps each group's own order.
    cenas.append(cenasAjustes());
    cenas.append(cenasApp());
    cenas.append(cenasJanela());
    cenas.append(cenasCarteira());
    cenas.append(cenasResumo());
    cenas.append(cenasAvisos());
    cenas.append(cenasComponentes());
    cenas.append(cenasAparencia());
    cenas.append(cenasInspector());
    cenas.append(cenasNoticias());
    cenas.append(cenasFolhas());
    cenas.append(cenasPatrimonio());
    cenas.append(cenasProventos());
    return cenas;
}
