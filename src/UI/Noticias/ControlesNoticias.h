#pragma once

#include "Noticias/Noticias.h"

#include <QAbstractButton>
#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class SeletorSegmentado;
class IndicadorAtividade;
class QLabel;

// The chip of the ticker the feed is narrowed to: the ticker as the filter
// holds it and a clear symbol; a click shows every asset again.
class ChipFiltroTicker final : public QAbstractButton {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ChipFiltroTicker)

public:
    explicit ChipFiltroTicker(QWidget* pai = nullptr);

    static QString dica(); // "Show all assets"
    static QString nomeAcessivel(const QString& ticker); // "Remove filter PETR4"

    void definirTicker(const QString& ticker);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* evento) override;
};

// The row of controls over the news list: the scope (the assets held or the
// market), the chip of the ticker filter, a spinner while the feed loads,
// the impact ("All" or "High") and the grouping ("By day" or "By asset").
// It keeps nothing: `definir` shows a state, and each choice the user makes
// goes to its callback.
class ControlesNoticias final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ControlesNoticias)

public:
    struct Acoes {
        std::function<void(FiltroNoticias::Escopo)> escopo;
        std::function<void()> limparTicker;
        std::function<void(bool alto)> impacto;
        // The stored grouping's raw text ("data", "ativo").
        std::function<void(const QString&)> agrupamento;
    };

    explicit ControlesNoticias(Acoes acoes, QWidget* pai = nullptr);

    // The value each picker shows: the impact is "alto" (High) only for
    // exactly "alto", else "todos" (All); a stored grouping other than "data"
    // and "ativo" chooses neither option.
    static QString valorEscopo(const FiltroNoticias& filtro);
    static QString valorImpacto(const FiltroNoticias& filtro);

    void definir(const FiltroNoticias& filtro, bool carregando, const QString& agrupamento);

    SeletorSegmentado* escopo() const { return m_escopo; }
    SeletorSegmentado* impacto() const { return m_impacto; }
    SeletorSegmentado* agrupamento() const { return m_agrupamento; }
    ChipFiltroTicker* chipTicker() const { return m_ticker; }
    IndicadorAtividade* carregando() const { return m_carregando; }

private:
    Acoes m_acoes;
    SeletorSegmentado* m_escopo;
    ChipFiltroTicker* m_ticker;
    IndicadorAtividade* m_carregando;
    SeletorSegmentado* m_impacto;
    SeletorSegmentado* m_agrupamento;
};
