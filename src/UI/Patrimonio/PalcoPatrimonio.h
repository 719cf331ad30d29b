#pragma once

#include "Componentes/Adiado.h"
#include "Componentes/PecasGrafico.h"
#include "Componentes/TextoLinha.h"
#include "Patrimonio/BlocoRentabilidade.h"
#include "Patrimonio/Rentabilidade.h"
#include "Registros/Evolucao.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class SeletorSegmentado;
class IndicadorProgresso;
class NavegacaoJanela;
class NumeroPalco;
class Palco;
class PatrimonioDados;
class QLabel;
class QVBoxLayout;
class RotuloConceito;

// The net worth in the stage's big type, on one line, shrinking to 60 %
// before it is cut.
class ValorPalcoPatrimonio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ValorPalcoPatrimonio)

public:
    explicit ValorPalcoPatrimonio(const QString& texto, QWidget* pai = nullptr);

    void definir(const QString& texto);
    const QString& texto() const { return m_texto.texto(); }
    double escala() const { return m_texto.escala(); }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    TextoLinha m_texto;
};

// Where the period's growth came from: a bar of the initial registration,
// the net contributions and the appreciation (in the sign's colour, by its
// magnitude), and their legend in a row or, when it does not fit, a column.
class OrigemCrescimento final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OrigemCrescimento)

public:
    struct ItemLegenda {
        QString rotulo;
        QString valor;
        CorAdaptativa cor;
        std::optional<CorAdaptativa> corValor;
        bool explicaCadastro = false;
        bool operator==(const ItemLegenda&) const = default;
    };

    OrigemCrescimento(const BlocoRentabilidade::Origem& origem, NavegacaoJanela& navegacao, QWidget* pai = nullptr);

    // The net contributions: the server's, else the contributions less the
    // registration (an absent or negative one counts 0). Not clamped.
    static double aportesLiquidos(const BlocoRentabilidade::Origem& origem);
    // The bar's three parts in order: registration and net contributions
    // at 0 or more, the appreciation as it is.
    static QList<ParteBarra> partes(const BlocoRentabilidade::Origem& origem);
    static QList<ItemLegenda> legenda(const BlocoRentabilidade::Origem& origem, bool oculto);

    BarraPartes* barra() const { return m_barra; }

private:
    BarraPartes* m_barra;
};

// The Net worth page's header on the stage: the net worth now, the period
// picker, the period's growth, return and dividends, where the growth came
// from, and one notice about the data held.
class PalcoPatrimonio final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PalcoPatrimonio)

public:
    // The figures of the numbers row.
    struct Numeros {
        QString crescimento;
        std::optional<double> sinalCrescimento;
        QString retorno;
        std::optional<double> sinalRetorno;
        std::optional<QString> percentualDoCDI;
        QString proventos;
        bool operator==(const Numeros&) const = default;
    };

    PalcoPatrimonio(PatrimonioDados& dados, double patrimonio, NavegacaoJanela& navegacao,
        const AjustesDesktop& desktop, QWidget* pai = nullptr);

    void definirPatrimonio(double patrimonio);

    // "Growth since mar/25" when the breakdown starts later than the months
    // held, else by the period.
    static QString titulo(PeriodoEvolucao periodo, const std::optional<Rentabilidade::ChaveMes>& comecaDepois);
    static std::optional<QString> aviso(bool carregando, bool falhou, qsizetype meses, bool temRentabilidade);
    static Numeros numeros(const PatrimonioDados& dados, bool oculto);
    // The picker's segment of a period; none for a period it does not offer.
    static std::optional<int> segmento(PeriodoEvolucao periodo);

    SeletorSegmentado* seletor() const { return m_seletor; }
    ValorPalcoPatrimonio* valor() const { return m_valor; }
    QLabel* rotuloAviso() const { return m_aviso; }
    // The growth, return and dividends figures (null while the first load
    // of a period has nothing to show).
    QList<NumeroPalco*> figuras() const;
    OrigemCrescimento* origem() const { return m_origem; }

private:
    void renderizar();

    PatrimonioDados& m_dados;
    NavegacaoJanela& m_navegacao;
    double m_patrimonio;
    Palco* m_palco;
    ValorPalcoPatrimonio* m_valor;
    SeletorSegmentado* m_seletor;
    QVBoxLayout* m_areaNumeros;
    IndicadorProgresso* m_progresso = nullptr;
    QWidget* m_numeros = nullptr;
    NumeroPalco* m_crescimento = nullptr;
    NumeroPalco* m_retorno = nullptr;
    NumeroPalco* m_proventos = nullptr;
    RotuloConceito* m_cdi = nullptr;
    OrigemCrescimento* m_origem = nullptr;
    std::optional<BlocoRentabilidade::Origem> m_origemMostrada;
    QString m_rotuloMostrado;
    std::optional<QString> m_cdiMostrado;
    QLabel* m_aviso;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
