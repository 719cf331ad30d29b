#include "Componentes/Adiado.h"

#include <QHash>
#include <QList>
#include <QTimer>

struct Adiado::Sono {
    QList<Adiado*> pendentes;
    QMetaObject::Connection fim;
};

namespace {

// The views asleep now (UI thread only). An entry goes when its view wakes
// or is destroyed, so an address reused by another object is never asleep.
QHash<const QObject*, std::shared_ptr<Adiado::Sono>>& dormentes()
{
    static QHash<const QObject*, std::shared_ptr<Adiado::Sono>> d;
    return d;
}

std::shared_ptr<Adiado::Sono> sonoDe(const QObject* objeto)
{
    const auto& d = dormentes();
    if (d.isEmpty())
        return nullptr;
    for (const QObject* o = objeto; o; o = o->parent()) {
        const auto it = d.constFind(o);
        if (it != d.cend())
            return *it;
    }
    return nullptr;
}

} // namespace

Adiado::Adiado(QObject* dono, std::function<void()> acao) : m_dono(dono), m_acao(std::move(acao))
{
}

Adiado::~Adiado()
{
    if (const std::shared_ptr<Sono> sono = m_sono.lock())
        sono->pendentes.removeOne(this);
}

void Adiado::pedir()
{
    if (m_pendente)
        return;
    m_pendente = true;
    if (const std::shared_ptr<Sono> sono = sonoDe(m_dono)) {
        sono->pendentes.append(this);
        m_sono = sono;
        return;
    }
    agendar();
}

void Adiado::agendar()
{
    QTimer::singleShot(0, m_dono, [this] {
        // Run already, by a wake that came first.
        if (!m_pendente)
            return;
        // Asked while on show, but out of sight by its turn (the page was
        // left meanwhile): it waits for the wake like the others.
        if (const std::shared_ptr<Sono> sono = sonoDe(m_dono)) {
            sono->pendentes.append(this);
            m_sono = sono;
            return;
        }
        m_pendente = false;
        m_acao();
    });
}

void Adiado::adormecer(QObject* raiz)
{
    auto& d = dormentes();
    if (!raiz || d.contains(raiz))
        return;
    auto sono = std::make_shared<Sono>();
    sono->fim = QObject::connect(raiz, &QObject::destroyed, [raiz] { dormentes().remove(raiz); });
    d.insert(raiz, std::move(sono));
}

void Adiado::acordar(QObject* raiz)
{
    const std::shared_ptr<Sono> sono = dormentes().take(raiz);
    if (!sono)
        return;
    QObject::disconnect(sono->fim);
    // An action may ask for others, or delete views holding some: each is
    // taken from the list before it runs.
    while (!sono->pendentes.isEmpty()) {
        Adiado* a = sono->pendentes.takeFirst();
        a->m_sono.reset();
        a->m_pendente = false;
        a->m_acao();
    }
}

bool Adiado::dormente(const QObject* objeto)
{
    return sonoDe(objeto) != nullptr;
}
