#include "Componentes/Adiado.h"

#include <QTimer>

Adiado::Adiado(QObject* dono, std::function<void()> acao) : m_dono(dono), m_acao(std::move(acao))
{
}

void Adiado::pedir()
{
    if (m_pendente)
        return;
    m_pendente = true;
    QTimer::singleShot(0, m_dono, [this] {
        m_pendente = false;
        m_acao();
    });
}
