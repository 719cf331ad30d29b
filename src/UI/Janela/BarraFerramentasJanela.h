#pragma once

#include "Navegacao/Pagina.h"

#include <QLineEdit>
#include <QToolBar>

#include <optional>

class DivisaoJanela;
class QLabel;
class QToolButton;

// The toolbar's search field: 280 points wide when there is room (wider
// when the desktop's font needs it for the longest placeholder).
class CampoBusca final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(CampoBusca)

public:
    explicit CampoBusca(QWidget* pai = nullptr);
    QSize sizeHint() const override;

    // "Search your portfolio: ticker, name, bank" on Portfolio, "Search news"
    // on News, "Search ticker or name" elsewhere.
    static QString textoIndicativo(Pagina pagina);
};

// The main window's toolbar: the sidebar toggle, the page's title and
// subtitle, then Buy or Sell, Your AI, the search field, Refresh and New
// Entry over the content column, and the inspector toggle over the inspector
// column. Spacers follow the column widths so the items line up with the
// columns below. It holds the items only: the window's controller connects
// them to its commands and sets their state at every pass.
class BarraFerramentasJanela final : public QToolBar {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BarraFerramentasJanela)

public:
    // The item identifiers (also the object names).
    static QString idAdicionar() { return QStringLiteral("carteira.toolbar.adicionar"); }
    static QString idRegistrar() { return QStringLiteral("carteira.toolbar.registrar"); }
    static QString idAnaliseIA() { return QStringLiteral("carteira.toolbar.ia"); }
    static QString idAtualizar() { return QStringLiteral("carteira.toolbar.atualizar"); }
    static QString idBusca() { return QStringLiteral("carteira.toolbar.busca"); }
    static QString idInspector() { return QStringLiteral("carteira.toolbar.inspector"); }

    // What decides which items are enabled.
    struct Estado {
        bool semPosicoes = true;
        bool posicoesBolsa = false;
        bool travada = false;
        bool semConta = false;
        bool operator==(const Estado&) const = default;
    };
    struct Habilitados {
        bool registrar, analiseIA, adicionar, busca, inspector, atualizar;
        bool operator==(const Habilitados&) const = default;
    };
    static Habilitados habilitados(const Estado& estado);

    BarraFerramentasJanela(DivisaoJanela& divisao, QWidget* pai = nullptr);

    QAction* acaoBarraLateral() const { return m_barraLateral; }
    QAction* acaoRegistrar() const { return m_registrar; }
    QAction* acaoAnaliseIA() const { return m_analiseIA; }
    QAction* acaoAtualizar() const { return m_atualizar; }
    QAction* acaoInspector() const { return m_inspector; }
    QToolButton* botaoNovo() const { return m_novo; }
    CampoBusca* campoBusca() const { return m_busca; }

    void aplicar(const Estado& estado);
    void definirTitulo(const QString& titulo, const QString& subtitulo);
    QString subtitulo() const;

protected:
    void changeEvent(QEvent* evento) override;
    void paintEvent(QPaintEvent* evento) override;

private:
    QAction* acao(const QString& id, const QString& rotulo, const QString& simbolo, const QString& dica);
    void acompanharColunas();
    void aplicarCores();

    DivisaoJanela& m_divisao;
    QAction* m_barraLateral;
    QWidget* m_espacoBarra;
    QLabel* m_titulo;
    QLabel* m_subtitulo;
    QAction* m_registrar;
    QAction* m_analiseIA;
    CampoBusca* m_busca;
    QAction* m_atualizar;
    QToolButton* m_novo;
    QWidget* m_espacoInspector;
    QAction* m_inspector;
};
