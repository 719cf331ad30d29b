#include "Folhas/GuardaEscritas.h"

#include "Store/CarteiraStore.h"

GuardaEscritas::GuardaEscritas(CarteiraStore& store, QObject* pai) : QObject(pai), m_store(store) { }

QString GuardaEscritas::chave(const QString& ticker)
{
    return ticker.trimmed().toUpper();
}

bool GuardaEscritas::livre(const QString& chave) const
{
    return !m_ocupadas.contains(chave);
}

bool GuardaEscritas::semResposta(const FalhaServico& falha)
{
    // A refusal (the API, the account, a statement check) was an answer;
    // the transport's failures and an answer that did not read were not.
    return falha.transporte() || falha.leitura();
}

void GuardaEscritas::ocupar(const QString& chave)
{
    m_ocupadas.insert(chave);
    Q_EMIT mudou();
}

void GuardaEscritas::terminar(const QString& chave, const FalhaServico* falha)
{
    if (falha && semResposta(*falha)) {
        // Free once the store shows what the server holds now.
        m_store.carregar().entao(this, [this, chave](const Resultado<Vazio, Interrompida>&) {
            if (m_ocupadas.remove(chave))
                Q_EMIT mudou();
        });
        return;
    }
    if (m_ocupadas.remove(chave))
        Q_EMIT mudou();
}
