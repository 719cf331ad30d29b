#pragma once

#include "Amostras.h"
#include "Aparencia/AjustesDesktop.h"
#include "Base/Padroes.h"
#include "Esperar.h"
#include "Navegacao/NavegacaoJanela.h"
#include "Patrimonio/CargaIsentometro.h"
#include "Patrimonio/PatrimonioDados.h"
#include "RelogioTeste.h"
#include "ServicoPatrimonioFalso.h"
#include "Store/CarteiraStore.h"
#include "Store/Preferencias.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

// Evolution answers and records for the Net worth page's tests.
namespace AmostrasPatrimonio {

// `n` months from `primeiro` (a month of 2025 on), invested 1000 more each
// month and net worth 10 % above it; each month's return 1.5 %.
inline EvolucaoResposta evolucao(int n, int primeiro = 1, bool comBloco = true)
{
    EvolucaoResposta r;
    BlocoRentabilidade bloco;
    QMap<qint64, BlocoRentabilidade::Ano> anos;
    for (int i = 0; i < n; ++i) {
        const int mes = (primeiro - 1 + i) % 12 + 1;
        const int ano = 2025 + (primeiro - 1 + i) / 12;
        EvolucaoResposta::Mes m;
        m.mes = QString::asprintf("%02d/%02d", mes, ano % 100);
        m.aplicado = 1000.0 * (i + 1);
        m.ganho = 100.0 * (i + 1);
        m.fluxo = 1000;
        m.retorno = 1.5;
        r.serie.append(m);
        bloco.curva.append({ QString::asprintf("%04d-%02d", ano, mes), 1.5 * (i + 1) });
        auto& a = anos[ano];
        a.ano = ano;
        while (a.meses.size() < mes - 1)
            a.meses.append(std::nullopt);
        a.meses.append(1.5);
    }
    bloco.anos = anos.values();
    bloco.acumulado = 1.5 * n;
    if (comBloco)
        r.rentabilidade = bloco;
    return r;
}

inline ComposicaoCarteira composicao()
{
    ComposicaoCarteira c;
    ComposicaoCarteira::Alocacao a;
    a.tem_meta = true;
    a.meta = QMap<QString, double> { { QStringLiteral("Ações"), 50 }, { QStringLiteral("FIIs"), 30 },
        { QStringLiteral("Cripto"), 20 } };
    a.linhas = { { QStringLiteral("Ações"), 6000, 60, 50, 10, false }, { QStringLiteral("FIIs"), 4000, 40, 30, 10, false } };
    c.alocacao = a;
    ComposicaoCarteira::Vencimentos v;
    v.itens = { { QStringLiteral("CDB-X"), QStringLiteral("CDB Banco X"), QStringLiteral("2027-01-05"), 5000 } };
    c.vencimentos = v;
    return c;
}

} // namespace AmostrasPatrimonio

// A store in the account mode over a net-worth service the test answers,
// loaded with a portfolio of two stocks; the page data, the navigation
// state and the preferences over an in-memory defaults store.
class FixturaPatrimonio : public ::testing::Test {
protected:
    FixturaPatrimonio()
    {
        CargaIsentometro::guardado().reset();
        desktop.definirReduzirMovimento(true);
        servico->carteiraFixa = Amostras::carteira({ "PETR4", "VALE3" });
        for (Ativo& a : servico->carteiraFixa.ativos)
            a.classe = QStringLiteral("Ações");
    }
    ~FixturaPatrimonio() override
    {
        preferencias.definirOcultarValores(false);
        CargaIsentometro::guardado().reset();
    }

    CarteiraStore& criarStore(CarteiraStore::Modo modo = CarteiraStore::Modo::conta, bool carregar = true)
    {
        auto fabrica = [s = servico] { return std::shared_ptr<CarteiraService>(s); };
        store = std::make_unique<CarteiraStore>(
            servico, modo, nullptr, std::nullopt, padroes, relogio.relogio(), fabrica);
        if (carregar && modo != CarteiraStore::Modo::semConta) {
            EXPECT_TRUE(esperar(store->carregar()).ok());
        }
        return *store;
    }

    // Answers the page's evolution request `i` (and the 12 months and the
    // indices it asks for next).
    void responderEvolucao(qsizetype i, const EvolucaoResposta& r)
    {
        servico->evolucoes.responder(i, r);
        passarEventos();
        for (qsizetype k = i + 1; k < servico->evolucoes.quantos(); ++k)
            if (!servico->evolucoes.lista.at(k).promessa.tarefa().concluida())
                servico->evolucoes.responder(k, r);
        passarEventos();
        for (qsizetype k = 0; k < servico->indices.quantos(); ++k)
            if (!servico->indices.lista.at(k).promessa.tarefa().concluida())
                servico->indices.responder(k, std::nullopt);
        passarEventos();
    }

    RelogioTeste relogio { QDateTime(QDate(2026, 3, 16), QTime(15, 0), Qt::UTC) };
    Padroes padroes;
    Preferencias preferencias { padroes };
    AjustesDesktopFixos desktop;
    NavegacaoJanela navegacao { padroes, relogio.relogio() };
    PatrimonioDados dados { padroes };
    std::shared_ptr<ServicoPatrimonioFalso> servico = std::make_shared<ServicoPatrimonioFalso>();
    std::unique_ptr<CarteiraStore> store;
};
