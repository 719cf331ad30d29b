#pragma once

#include "Folhas/DialogoFolha.h"
#include "Formularios/Lancamentos.h"
#include "Registros/Ativo.h"

class CampoData;
class MolduraFolha;
class QComboBox;
class QLabel;
class QLineEdit;
class SeletorSegmentado;

// Records one purchase or sale of a listed asset: the asset (unless the
// sheet was opened for one), the direction, quantity, price and day; it
// shows the trade's total and the position it leaves, then selects the asset.
class FolhaRegistrar final : public DialogoFolha {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FolhaRegistrar)

public:
    FolhaRegistrar(ContextoFolhas& contexto, const Folha& folha, std::optional<QString> tickerInicial,
        Movimento::Tipo tipoInicial, QWidget* pai = nullptr);

    const RascunhoMovimento& rascunho() const { return m_rascunho; }
    bool editou() const { return m_editou; }
    MolduraFolha* moldura() const { return m_moldura; }

    // The exchange positions the picker offers, by ticker in code-point order.
    static QList<Ativo> ativosBolsa(const QList<Ativo>& ativos);
    // "PETR4 · Petrobras · you have 100, avg. price R$ 31,50".
    static QString subtitulo(const Ativo& ativo, bool oculto);
    // The trade's total, never hidden; "—" without one.
    static QString total(const QString& quantidade, const QString& preco);
    // "1.100 · PM R$ 30,00" after the trade, by the rule the saved position
    // follows (`CarteiraStore::aplicando` with the asset's known trades
    // `lancamentos`); none without a position or a quantity and price above 0.
    static std::optional<QString> posicaoDepois(const std::optional<Ativo>& ativo,
        const RascunhoMovimento& rascunho, bool oculto, const QList<Lancamento>& lancamentos = {});
    // The trades the position after is worked out with: the server's, once
    // they have arrived, or the demo's recorded here.
    QList<Lancamento> lancamentosConhecidos() const;

    void salvar();

protected:
    void showEvent(QShowEvent* evento) override;
    void renderizar() override;

private:
    void preparar();
    // The picker's items from the store's positions, as they are now.
    void preencherAtivos();
    void escolherAtivo(const QString& ticker);
    // The last quote of the asset as the price, remembered so that the number
    // is sent in full while the user leaves it as shown.
    void preencherPreco(const std::optional<Ativo>& ativo);
    // Asks the server for the asset's trades, for the position after.
    void carregarLancamentos();

    std::optional<QString> m_tickerInicial;
    Movimento::Tipo m_tipoInicial;
    RascunhoMovimento m_rascunho;
    bool m_editou = false;
    QString m_precoPreenchido;
    std::optional<double> m_precoOriginal;
    // The server's trades of `m_tickerLancamentos`, once they arrive.
    QString m_tickerLancamentos;
    std::optional<QList<Lancamento>> m_lancamentos;
    TarefaServico<LancamentosResposta> m_tarefaLancamentos;

    MolduraFolha* m_moldura;
    QComboBox* m_ativo = nullptr;
    SeletorSegmentado* m_tipo;
    QLineEdit* m_quantidade;
    QLineEdit* m_preco;
    CampoData* m_data;
    QLabel* m_total;
    QWidget* m_linhaDepois;
    QLabel* m_depois;
};
