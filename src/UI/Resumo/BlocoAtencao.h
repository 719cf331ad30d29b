#pragma once

#include "Calculos/ResumoDiaAtencao.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

class BotaoLinha;
class NavegacaoJanela;

// The "Attention" card of the Overview's inspector: one row per attention
// item of the day, each a shortcut to where the user acts on it (an
// article, an asset, the Dividends or Net worth page, the split sheet).
// Outlined in the warning colour.
class BlocoAtencao final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BlocoAtencao)

public:
    static constexpr double margem = 16;
    static constexpr double raio = 16;

    enum class Cor { alerta, acao };
    struct Textos {
        QString titulo;
        QString subtitulo;
        Cor cor = Cor::alerta;
        bool operator==(const Textos&) const = default;
    };
    // How one item reads at `agora`; amounts hidden with `oculto`.
    static Textos textos(const ResumoDia::Atencao& item, const QDateTime& agora, bool oculto);
    // What a click on the item does.
    static void abrir(const ResumoDia::Atencao& item, NavegacaoJanela& navegacao);

    BlocoAtencao(const QList<ResumoDia::Atencao>& itens, NavegacaoJanela& navegacao, const QDateTime& agora,
        QWidget* pai = nullptr);

    const QList<BotaoLinha*>& linhas() const { return m_linhas; }

protected:
    void paintEvent(QPaintEvent* evento) override;

private:
    QList<BotaoLinha*> m_linhas;
};
