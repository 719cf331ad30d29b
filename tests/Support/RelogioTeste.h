#pragma once

#include "Base/Relogio.h"

#include <memory>

// A clock the test moves by hand. Copies of `relogio()` all see the same time.
class RelogioTeste final {
public:
    explicit RelogioTeste(QDateTime inicio = QDateTime(QDate(2026, 3, 6), QTime(13, 0), Qt::UTC))
        : m_agora(std::make_shared<QDateTime>(std::move(inicio)))
    {
    }

    Relogio relogio() const
    {
        return [agora = m_agora] { return *agora; };
    }
    QDateTime agora() const { return *m_agora; }
    void definir(QDateTime instante) { *m_agora = std::move(instante); }
    void avancar(qint64 segundos) { *m_agora = m_agora->addSecs(segundos); }

private:
    std::shared_ptr<QDateTime> m_agora;
};
