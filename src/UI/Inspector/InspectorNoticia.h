#pragma once

#include "Componentes/Adiado.h"
#include "Inspector/PainelInspector.h"
#include "Inspector/ServicosInspector.h"
#include "Noticias/Noticias.h"
#include "Registros/Ativo.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class BotaoPrincipal;

// One article: its tags and impact, the headline, source and time, the
// summary (or, for a filing, a note that it is shown as published), the
// button that opens it (Return), the way to the feed of its main asset and
// the assets it names with the user's position in each.
class InspectorNoticia final : public PainelVivo {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InspectorNoticia)

public:
    static QString textoCVM();
    static QString textoNaoTem(); // "Not in your portfolio"

    // "High impact", "Medium impact", "Low impact" or "Impact not rated".
    static QString impacto(const Artigo& artigo);
    // Whether the impact pill shows: for a high impact, or for anything but a
    // material fact.
    static bool mostraImpacto(const Artigo& artigo);
    // The summary as shown: references decoded, "[...]" as "…", and nothing
    // from a line that starts "O post" on; none when empty.
    static std::optional<QString> resumo(const Artigo& artigo);
    // The tickers named, each once: those held first, then the others, each
    // part in text order.
    static QStringList ativos(const Artigo& artigo, const std::function<bool(const QString&)>& naCarteira);
    // "You have 100 · R$ 4.038" under a held asset.
    static QString posicao(const Ativo& ativo, bool oculto);
    // A price as the row shows it: cents below R$ 10.000, never hidden; "—"
    // unless above 0.
    static QString preco(const std::optional<double>& preco);

    InspectorNoticia(const Artigo& artigo, const ServicosInspector& servicos, QWidget* pai = nullptr);

    const Artigo& artigo() const { return m_artigo; }
    BotaoPrincipal* botaoAbrir() const { return m_abrir; }

private:
    void atualizar() override;
    void abrirArtigo();
    void verTodas();

    Artigo m_artigo;
    BotaoPrincipal* m_abrir = nullptr;
};
