#pragma once

#include "Componentes/Adiado.h"
#include "Janela/BarraFerramentasJanela.h"
#include "Navegacao/Pagina.h"
#include "Janela/ServicosJanela.h"
#include "Registros/TipoCadastro.h"

#include <QObject>
#include <QPointer>

#include <optional>

class BarraLateral;
class ColunaDivisao;
class ConteudoJanela;
class DivisaoJanela;
class JanelaPrincipal;
class QMenu;
class QToolButton;

// Owns the main window: builds it on the first `show`, with the three
// columns (sidebar, page host, inspector) and the toolbar; keeps the title,
// subtitle, toolbar and columns in step with the navigation state, the store
// and the window lock; switches the window into its entry mode while signed
// out (sidebar and inspector collapsed, every command but Refresh off); and
// carries out the window's commands. One instance, owned by the application;
// the window, once made, lives as long as the controller (closing hides it).
class MainWindowController final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(MainWindowController)

public:
    // The inspector's visibility (a boolean, true = shown; anything else
    // counts as shown).
    static QString chaveInspector() { return QStringLiteral("carteira.janela.inspector"); }

    explicit MainWindowController(ServicosJanela servicos, QObject* pai = nullptr);
    ~MainWindowController() override;

    // Makes the window when there is none yet, goes to `pagina` when given,
    // brings the window to the front and asks the lock to open.
    void show(std::optional<Pagina> pagina = std::nullopt);

    // Null until the first `show`.
    JanelaPrincipal* window() const;
    DivisaoJanela* split() const { return m_split; }
    ColunaDivisao* itemInspector() const;
    ColunaDivisao* itemBarra() const;
    CampoBusca* itemBusca() const;
    QToolButton* botaoNovo() const;
    BarraFerramentasJanela* barra() const { return m_barra; }
    BarraLateral* barraLateral() const { return m_barraLateral; }
    ConteudoJanela* conteudo() const { return m_conteudo; }
    QWidget* inspector() const { return m_inspectorColuna; }

    bool modoEntrada() const { return m_modoEntrada; }

    // The Portfolio page's subtitle: the decision filter's title, else the
    // class filter's display name, else none.
    static std::optional<QString> subtituloCarteira(
        const CarteiraStore& store, const NavegacaoJanela& navegacao);
    // The ticker the purchase and sale forms open with: the selected asset
    // when it is one of the store's exchange-listed positions.
    static std::optional<QString> tickerParaRegistrar(
        const CarteiraStore& store, const NavegacaoJanela& navegacao);
    // What the toolbar's enabling reads.
    static BarraFerramentasJanela::Estado estadoBarra(const CarteiraStore& store, bool travada);

    // Commands. All but `atualizar` and `alternarInspectorAcao` first show the
    // window, then open their sheet.
    void novoAtivo(std::optional<TipoCadastro> tipo = std::nullopt);
    void registrar();
    void vender();
    void abrirMetas();
    void importar();
    void atualizar();
    void alternarInspectorAcao();
    // Copies the portfolio's AI-analysis text to the clipboard.
    void copiarAnaliseIA();
    // The New Entry menu as it is now (built afresh at every press).
    QMenu* criarMenuNovoLancamento(QWidget* pai);
    void menuNovoLancamento();

Q_SIGNALS:
    // The window was made (once).
    void janelaCriada();

private:
    void criarJanela();
    void acompanhar();
    void aplicarModoEntrada(bool semConta);
    void abrirInspectorPedido();

    ServicosJanela m_servicos;
    QPointer<JanelaPrincipal> m_janela;
    DivisaoJanela* m_split = nullptr;
    BarraFerramentasJanela* m_barra = nullptr;
    BarraLateral* m_barraLateral = nullptr;
    ConteudoJanela* m_conteudo = nullptr;
    QWidget* m_inspectorColuna = nullptr;
    bool m_modoEntrada = false;
    bool m_barraRecolhidaAntes = false;
    Adiado m_passe { this, [this] { acompanhar(); } };
};
