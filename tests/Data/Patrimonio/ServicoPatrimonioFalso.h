#pragma once

#include "Patrimonio/FonteCarteira.h"
#include "ServicoNulo.h"

#include <QList>

#include <memory>
#include <optional>
#include <utility>

// The requests of one operation, in the order made. Each waits until the test
// answers it, unless an answer is set beforehand: then it ends at once.
template <class Args, class T> struct Pedidos {
    struct Pedido {
        Args args;
        Promessa<T, FalhaServico> promessa;
        std::shared_ptr<bool> cancelado = std::make_shared<bool>(false);
    };

    QList<Pedido> lista;
    std::optional<Resultado<T, FalhaServico>> pronta;

    TarefaServico<T> pedir(Args args)
    {
        Pedido p { std::move(args), {} };
        p.promessa.aoCancelar([c = p.cancelado] { *c = true; });
        lista.append(p);
        if (pronta)
            p.promessa.cumprir(*pronta);
        return p.promessa.tarefa();
    }

    qsizetype quantos() const { return lista.size(); }
    const Args& args(qsizetype i) const { return lista.at(i).args; }
    bool cancelado(qsizetype i) const { return *lista.at(i).cancelado; }
    void responder(qsizetype i, T valor) const { lista.at(i).promessa.cumprir(std::move(valor)); }
    void falhar(qsizetype i, FalhaServico erro) const
    {
        lista.at(i).promessa.cumprir(falha(std::move(erro)));
    }
    void falhar(qsizetype i) const { falhar(i, ApiErro::http(500, std::nullopt, std::nullopt)); }
};

// A net-worth service whose evolution, composition, indices and price series
// the test answers. Every other operation ends at once as cancelled.
class ServicoPatrimonioFalso final : public ServicoNuloDe<ServicoPatrimonio> {
public:
    struct ArgsEvolucao {
        PeriodoEvolucao periodo;
        TipoEvolucao tipo;
    };
    struct ArgsSerie {
        QString ticker;
        QString range;
    };

    Pedidos<ArgsEvolucao, EvolucaoResposta> evolucoes;
    Pedidos<std::optional<double>, std::optional<ComposicaoCarteira>> composicoes;
    Pedidos<std::optional<Rentabilidade::ChaveMes>, std::optional<IndicesMensais>> indices;
    Pedidos<ArgsSerie, SerieResposta> series;

    TarefaServico<EvolucaoResposta> evolucao(PeriodoEvolucao periodo, TipoEvolucao tipo) override
    {
        return evolucoes.pedir({ periodo, tipo });
    }
    TarefaServico<std::optional<ComposicaoCarteira>> composicao(std::optional<double> aporte) override
    {
        return composicoes.pedir(aporte);
    }
    TarefaServico<std::optional<IndicesMensais>> indicesMensais(
        std::optional<Rentabilidade::ChaveMes> desde) override
    {
        return indices.pedir(desde);
    }
    TarefaServico<SerieResposta> serie(const QString& ticker, const QString& range) override
    {
        return series.pedir({ ticker, range });
    }

    bool gravaNoServidor() const override { return true; }
};

// A store the test switches by hand: mode, e-mail and service.
struct LojaTeste {
    QString modo = QStringLiteral("conta");
    std::optional<QString> email = QStringLiteral("ana@exemplo.com.br");
    std::shared_ptr<CarteiraService> servico;

    FonteCarteira fonte()
    {
        return { [this] { return modo; }, [this] { return email; }, [this] { return servico; } };
    }
};
