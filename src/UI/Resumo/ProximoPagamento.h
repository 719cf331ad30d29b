#pragma once

#include "Registros/Proventos.h"

#include <QDateTime>
#include <QFont>
#include <QList>
#include <QString>
#include <QWidget>

class BotaoLinha;
class NavegacaoJanela;
class QLabel;

// The "Next payment" block of the Overview's inspector: the earliest
// announced payment as a highlighted card with its amount, the next ones as
// compact rows; each shows its dividend event in the inspector.
class ProximoPagamento final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ProximoPagamento)

public:
    // "Dividendo · pays on 5 de mar · estimated date".
    static QString subtituloDestaque(const EventoProvento& evento, const QDateTime& agora);
    static QString textoVazio(); // "No payments announced."
    // A row's date ("12 mar", "5 jan 2027" in another year, "—"), the face
    // it is drawn in (italic when estimated) and its width in that face.
    static QString textoDia(const EventoProvento& evento, const QDateTime& agora);
    static QFont fonteDia(const EventoProvento& evento);
    static int larguraDia(const EventoProvento& evento, const QDateTime& agora);

    // `eventos`: the payments to show, earliest first (the panel cuts them).
    ProximoPagamento(const QList<EventoProvento>& eventos, NavegacaoJanela& navegacao, const QDateTime& agora,
        QWidget* pai = nullptr);

    // The highlighted card, then the rows.
    const QList<BotaoLinha*>& itens() const { return m_itens; }
    QLabel* vazio() const { return m_vazio; }

private:
    BotaoLinha* destaque(const EventoProvento& e, const QDateTime& agora);
    BotaoLinha* linha(const EventoProvento& e, const QDateTime& agora, int larguraData);

    NavegacaoJanela& m_navegacao;
    QList<BotaoLinha*> m_itens;
    QLabel* m_vazio = nullptr;
};
