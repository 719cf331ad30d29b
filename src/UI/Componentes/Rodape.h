#pragma once

#include "Base/Relogio.h"
#include "Componentes/Adiado.h"
#include "Componentes/TextoLinha.h"
#include "Store/CarteiraStore.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <optional>

class QVariantAnimation;

// The page footer, in `legenda`, secondary, on one line from the leading
// side: the load status ("Updating…" with a spinner while loading, else the
// last-update time when asked for and known), "Demo data" in the demo, and
// the source note. The update time is redrawn every 30 seconds.
class Rodape final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(Rodape)

public:
    // What the footer reads of the store.
    struct Estado {
        bool carregando = false;
        std::optional<QDateTime> atualizadoEm;
        CarteiraStore::Modo modo = CarteiraStore::Modo::semConta;
    };
    // The footer's items: whether the spinner leads, then the texts in order.
    struct Itens {
        bool progresso = false;
        QStringList textos;
        bool operator==(const Itens&) const = default;
    };

    static constexpr double espaco = 5;
    static constexpr int intervaloMs = 30000;

    Rodape(CarteiraStore& store, bool mostrarAtualizado, Relogio relogio, QWidget* pai = nullptr);

    // The last-update text: "Updated just now" under a minute (or for a time
    // after `agora`), "Updated 12 min ago" under an hour, else "Updated at "
    // and the São Paulo time ("14:07", or "5 mar., 14:07" on another day
    // of the user's calendar).
    static QString texto(const QDateTime& desde, const QDateTime& agora);
    static Itens itens(const Estado& estado, bool mostrarAtualizado, const QDateTime& agora);
    // The pieces the footer draws with `espaco` between them: the texts,
    // with a " · " inside a text drawn as a separator of its own, so every
    // dot of the line has the same room on both sides.
    static QStringList pecas(const QStringList& textos);

    static QString textoAtualizando(); // "Updating…"
    static QString textoDemonstracao(); // "Demo data"
    static QString textoFonte(); // "B3 · information, not investment advice"

    const Itens& itensAtuais() const { return m_itens; }
    // Whether the spinner is turning.
    bool girando() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;

private:
    void atualizar();
    void acertarGiro();
    double ladoProgresso() const;

    CarteiraStore& m_store;
    bool m_mostrarAtualizado;
    Relogio m_relogio;
    Itens m_itens;
    QList<TextoLinha> m_textos;
    QTimer m_relogioTela { this };
    QVariantAnimation* m_giro;
    // A burst of store changes redraws once.
    Adiado m_redesenho { this, [this] { atualizar(); } };
};
