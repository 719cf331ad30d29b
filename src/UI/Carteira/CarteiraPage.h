#pragma once

#include "Calculos/Posicoes.h"
#include "Componentes/Adiado.h"
#include "Navegacao/EstadoVista.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <optional>

class AjustesDesktop;
class AvisosEvento;
class BarraResumo;
class CarteiraStore;
class ChipsDecisao;
class ErroCarregamento;
class EsqueletoLinhas;
class NavegacaoJanela;
class Padroes;
class QLabel;
class QStackedLayout;
class TabelaPosicoes;
class VazioCarteira;
class VistaIndisponivel;

// The Portfolio page: while the first load runs, skeleton rows; when it
// failed, the error with its retry; with no position, the empty notice; else
// the summary bar, the corporate-event notices, the decision chips with the
// sort menu and the table of positions in a card. It owns the table's sort
// order, which starts from the stored ordering when the page is made and then
// lasts as long as the page (the window keeps it across visits, and hands a
// page built anew the order and scroll position of the one before);
// everything else it reads from the store, the navigation state and the
// defaults store, redrawing once per turn of the event loop when they change.
class CarteiraPage final : public QWidget, public EstadoVista {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CarteiraPage)

public:
    enum class Estado { esqueleto, erro, vazio, dados };

    CarteiraPage(CarteiraStore& store, NavegacaoJanela& navegacao, Padroes& padroes,
        const AjustesDesktop& desktop, QWidget* pai = nullptr);
    ~CarteiraPage() override;

    // Which state the store puts the page in.
    static Estado estadoPara(const CarteiraStore& store);
    // Whether the table shows every row whatever is collapsed: a search
    // text that is not blank, or a decision filter.
    static bool filtrando(const QString& busca, bool comDecisao);
    // The table's text for a search that keeps nothing: "No Results for “…”",
    // or "No Results" without a search text.
    static QString tituloSemResultados(const QString& busca);

    Estado estado() const { return m_estado; }
    const QList<ComparadorLinha>& ordem() const { return m_ordem; }
    // Replaces the sort order (the sort menu and the column titles do).
    void definirOrdem(QList<ComparadorLinha> ordem);

    BarraResumo* barra() const { return m_barra; }
    AvisosEvento* avisos() const { return m_avisos; }
    ChipsDecisao* chips() const { return m_chips; }
    TabelaPosicoes* tabela() const { return m_tabela; }
    VistaIndisponivel* semResultados() const { return m_semResultados; }
    EsqueletoLinhas* esqueleto() const { return m_esqueleto; }
    ErroCarregamento* erro() const { return m_erro; }
    VazioCarteira* vazio() const { return m_vazio; }

    // Runs the pending redraw now (tests, the screenshots).
    void renderizarAgora();

    // The sort order and the table's scroll position.
    QVariant estadoVista() const override;
    void restaurarVista(const QVariant& estado) override;

private:
    void renderizar();
    void montarDados();
    void mostrarDados();
    void ordenarPorColuna(int coluna);

    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;
    Padroes& m_padroes;
    const AjustesDesktop& m_desktop;
    QList<ComparadorLinha> m_ordem;
    Estado m_estado = Estado::esqueleto;
    QStackedLayout* m_pilha;
    EsqueletoLinhas* m_esqueleto = nullptr;
    ErroCarregamento* m_erro = nullptr;
    QString m_mensagemErro;
    VazioCarteira* m_vazio = nullptr;
    QWidget* m_dados = nullptr;
    BarraResumo* m_barra = nullptr;
    AvisosEvento* m_avisos = nullptr;
    ChipsDecisao* m_chips = nullptr;
    QStackedLayout* m_cartao = nullptr;
    TabelaPosicoes* m_tabela = nullptr;
    VistaIndisponivel* m_semResultados = nullptr;
    // A scroll position handed over before the table existed.
    std::optional<QPoint> m_rolagem;
    Adiado m_redesenho { this, [this] { renderizar(); } };
};
