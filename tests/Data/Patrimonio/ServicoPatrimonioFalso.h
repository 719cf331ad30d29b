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

// A net-worth service whose evolution, composition, indices, price series
// and transactions the test answers; the portfolio, dividends, news and goals
// of a store's load come at once from the fields below. Every other
// operation ends at once as cancelled.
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
    Pedidos<qint64, TodosLancamentosResposta> todos; // by offset
    Pedidos<QString, LancamentosResposta> porTicker;

    CarteiraResposta carteiraFixa;
    MetasCarteira metasFixas;

    TarefaServico<CarteiraResposta> carteira() override { return TarefaServico<CarteiraResposta>::pronta(carteiraFixa); }
    TarefaServico<ProventosResposta> proventos() override
    {
        return TarefaServico<ProventosResposta>::pronta(ProventosResposta {});
    }
    TarefaServico<NoticiasResposta> noticias() override
    {
        return TarefaServico<NoticiasResposta>::pronta(NoticiasResposta {});
    }
    using ServicoNuloDe<ServicoPatrimonio>::noticias;
    TarefaServico<MetasCarteira> metas() override { return TarefaServico<MetasCarteira>::pronta(metasFixas); }
    TarefaServico<TodosLancamentosResposta> todosLancamentos(qint64, qint64 offset) override
    {
        return todos.pedir(offset);
    }
    TarefaServico<LancamentosResposta> lancamentos(const QString& ticker) override { return porTicker.pedir(ticker); }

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
