/*
 * Gives the net-worth code a view of the portfolio store through three functions that read it
 * afresh at each call. The owner key and the two optional requests are built on those functions.
 * Requests that only some services support are found by a cast, and without that support the
 * answer is a ready, empty success, not a failure.
 */
#include "Patrimonio/FonteCarteira.h"

#include "Store/CarteiraStore.h"

#include <QPointer>

FonteCarteira FonteCarteira::da(CarteiraStore& store)
{
    // The functions may outlive the store; QPointer becomes null when it is destroyed.
    const QPointer<CarteiraStore> s(&store);
    return {
        [s] { return s ? s->modo().rawValue() : QString(); },
        [s] { return s ? s->email() : std::nullopt; },
        [s] { return s ? s->servicoAtual() : nullptr; },
    };
}

QString FonteCarteira::dono() const
{
    return modo() % u'|' % email().value_or(QString());
}

TarefaServico<std::optional<ComposicaoCarteira>> FonteCarteira::composicao(std::optional<double> aporte) const
{
    if (modo() == semConta())
        return TarefaServico<std::optional<ComposicaoCarteira>>::pronta(std::optional<ComposicaoCarteira> {});
    // This copy keeps the service alive while the raw pointer from the cast is used. A null
    // service makes the cast give null too.
    const std::shared_ptr<CarteiraService> atual = servico();
    if (auto* patrimonio = dynamic_cast<ServicoPatrimonio*>(atual.get()))
        return patrimonio->composicao(aporte);
    return TarefaServico<std::optional<ComposicaoCarteira>>::pronta(std::optional<ComposicaoCarteira> {});
}

TarefaServico<std::optional<IndicesMensais>> FonteCarteira::indicesMensais(
    std::optional<Rentabilidade::ChaveMes> desde) const
{
    if (modo() == semConta())
        return TarefaServico<std::optional<IndicesMensais>>::pronta(std::optional<IndicesMensais> {});
    const std::shared_ptr<CarteiraService> atual = servico();
    if (auto* patrimonio = dynamic_cast<ServicoPatrimonio*>(atual.get()))
        return patrimonio->indicesMensais(desde);
    return TarefaServico<std::optional<IndicesMensais>>::pronta(std::optional<IndicesMensais> {});
}
