#pragma once

#include "Folhas/DialogoFolha.h"
#include "Registros/TipoCadastro.h"
#include "Store/BuscaAdicionar.h"

#include <QList>
#include <QTimer>

class FluxoLayout;
class LinhaSimbolo;
class QLabel;
class QLineEdit;
class QProgressBar;
class QVBoxLayout;

// Where adding starts: "What did you buy?". One field for a ticker or a
// company name lists the exchange positions held (to top up) and the
// exchange's tickers not held (to register), searched 0.25 s after the
// typing pauses; chips open the other kinds. The keyboard drives it all:
// the arrows move the highlight, Return acts on it, Escape closes.
class FolhaBuscaAtivo final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaBuscaAtivo)

public:
    FolhaBuscaAtivo(ContextoFolhas& contexto, const Folha& folha, QWidget* pai = nullptr);
    ~FolhaBuscaAtivo() override;

    // The kinds offered under "Not from the exchange?".
    struct OutraClasse {
        QString rotulo;
        QString classe; // for its colour mark
        TipoCadastro tipo;
    };
    static const QList<OutraClasse>& outrasClasses();

    // The second line of a held position; none without a quantity.
    static std::optional<QString> detalhe(const BuscaAdicionar::Item& item, bool oculto);
    // A name as the exchange writes it ("PETROBRAS PN"), capitalized word
    // by word ("Petrobras Pn").
    static QString capitalizado(const QString& nome);
    // The highlight after an arrow: clamped to the list, 0 for an empty one.
    static int mover(int selecao, int passo, int quantos);

    const QString& termo() const { return m_termo; }
    const QList<TickerSugestao>& achados() const { return m_achados; }
    bool buscando() const { return m_buscando; }
    int selecao() const { return m_selecao; }
    QList<BuscaAdicionar::Item> itens() const;

    void definirTermo(const QString& termo);
    void confirmar();
    void acionar(const BuscaAdicionar::Item& item);

protected:
    void renderizar() override;
    void showEvent(QShowEvent* evento) override;
    bool eventFilter(QObject* alvo, QEvent* evento) override;

private:
    void buscar();
    void pesquisar(quint64 geracao);
    void montarLista(const QList<BuscaAdicionar::Item>& itens);
    QWidget* cabecalho(const QString& titulo);

    QString m_termo;
    QList<TickerSugestao> m_achados;
    bool m_buscando = false;
    int m_selecao = 0;
    quint64 m_geracao = 0;
    QTimer m_espera;
    std::optional<TarefaServico<QList<TickerSugestao>>> m_pedido;

    QLineEdit* m_campo;
    QWidget* m_lista;
    QVBoxLayout* m_linhasLista;
    QList<BuscaAdicionar::Item> m_itensMostrados;
    bool m_listaFeita = false;
    QList<QWidget*> m_linhas;
    QProgressBar* m_buscandoIndicador;
    LinhaSimbolo* m_erro;
    QProgressBar* m_salvandoIndicador;
};
