#pragma once

#include "Api/FalhaServico.h"
#include "Formularios/Lancamentos.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <optional>

class CarteiraStore;
class NavegacaoJanela;
class QLabel;
class QVBoxLayout;
class IndicadorAtividade;

// The purchases and sales of a listed or crypto asset, asked of the service
// when the section shows and again after each successful refresh of the
// store; each row opens the edit sheet or deletes the transaction after a
// confirmation. The demo (whose writes reach no server) shows a hint instead.
class LancamentosDoAtivo final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LancamentosDoAtivo)

public:
    static QString textoEntrar(); // "Transactions appear when you sign in."
    static QString textoVazio(); // "No transactions yet."
    static QString textoFalhou(); // "Couldn’t load the transactions."
    static QString tituloExcluir(); // "Delete this transaction?"
    static QString textoExcluir();

    // A row's texts: "BUY" or "SELL", "100 × R$ 38,50", "05/03/2026" (the
    // text as sent when it reads no date), and the amount.
    struct Linha {
        QString direcao;
        QString quantidadePreco;
        QString data;
        QString valor;
        bool operator==(const Linha&) const = default;
    };
    static Linha linha(const Lancamento& lancamento, bool oculto);

    LancamentosDoAtivo(
        const QString& ticker, CarteiraStore& store, NavegacaoJanela& navegacao, QWidget* pai = nullptr);
    ~LancamentosDoAtivo() override;

    const QList<Lancamento>& lancamentos() const { return m_lancamentos; }
    bool carregando() const { return m_carregando; }
    const std::optional<QString>& erro() const { return m_erro; }
    // The message line, empty when there is none.
    QString mensagem() const;
    // "PETR4-1772812800": a change of it loads again.
    QString chaveCarga() const;

    // The actions of the row of `id` (what its menu does).
    void editar(const QString& id);
    // Asks for the confirmation; refused while that transaction's deletion is
    // on its way.
    void pedirExclusao(const QString& id);
    // Whether the deletion of `id` is on its way.
    bool excluindo(const QString& id) const { return m_emExclusao.contains(id); }
    // The open confirmation, if any.
    QMessageBox* confirmacao() const { return m_confirmacao; }

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void carregar();
    void excluirConfirmado(const Lancamento& lancamento);
    void reconstruir();
    std::optional<Lancamento> porId(const QString& id) const;

    QString m_ticker;
    CarteiraStore& m_store;
    NavegacaoJanela& m_navegacao;

    QList<Lancamento> m_lancamentos;
    bool m_carregando = true;
    std::optional<QString> m_erro;
    QSet<QString> m_emExclusao;

    QString m_chaveCarregada;
    quint64 m_geracao = 0;
    TarefaServico<LancamentosResposta> m_tarefa;

    IndicadorAtividade* m_girando;
    QLabel* m_mensagem;
    QVBoxLayout* m_linhas;
    QWidget* m_corpo = nullptr;
    QPointer<QMessageBox> m_confirmacao;
};
