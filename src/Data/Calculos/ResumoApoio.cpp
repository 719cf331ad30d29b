#include "Calculos/ResumoApoio.h"

#include "Base/Fuso.h"
#include "Calculos/Resumo.h"
#include "Formato/Formato.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace ResumoApoio {
namespace {

    // 23:59:59 of the São Paulo day of `instante`; nothing when that time does
    // not exist that day.
    std::optional<QDateTime> fimDoDia(const QDateTime& instante)
    {
        const QDateTime fim(Fuso::diaEm(instante), QTime(23, 59, 59), Fuso::saoPaulo());
        if (!fim.isValid())
            return std::nullopt;
        return fim;
    }

    QString classeNormalizada(const std::optional<QString>& classe)
    {
        if (!classe || classe->isEmpty() || *classe == u"Caixa")
            return QStringLiteral("Outros");
        if (*classe == u"Renda fixa")
            return QStringLiteral("Renda Fixa");
        if (*classe == u"ETF")
            return QStringLiteral("ETFs");
        return *classe;
    }

} // namespace

double valorPosicao(const Ativo& a)
{
    if (a.valorAtual)
        return *a.valorAtual;
    return a.qtd.value_or(0) * (a.preco ? *a.preco : a.pm.value_or(0));
}

std::optional<QDateTime> dataPagamento(const EventoProvento& e)
{
    const std::optional<QString>& texto = e.data_pagto ? e.data_pagto
        : e.data_pagamento                             ? e.data_pagamento
                                                       : e.data_com;
    if (!texto)
        return std::nullopt;
    return Formato::dataISO(*texto);
}

QDateTime inicioDoMes(const QDateTime& instante)
{
    const QDate dia = Fuso::diaEm(instante);
    return Fuso::inicioDoDia(QDate(dia.year(), dia.month(), 1));
}

Janela janela(const std::optional<ProventosResposta::Resumo>& resumo, const QDateTime& hoje)
{
    if (resumo && resumo->janela && resumo->janela->inicio && resumo->janela->fim) {
        const auto inicio = Formato::dataISO(*resumo->janela->inicio);
        const auto fim = Formato::dataISO(*resumo->janela->fim);
        if (inicio && fim && *inicio <= *fim)
            return { *inicio, fimDoDia(*fim).value_or(*fim) };
    }
    const QDate mes = Fuso::diaEm(hoje);
    QDateTime inicio = Fuso::inicioDoDia(QDate(mes.year(), mes.month(), 1).addMonths(-11));
    if (!inicio.isValid())
        inicio = hoje;
    return { inicio, fimDoDia(hoje).value_or(hoje) };
}

QList<EventoProvento> pagosNaJanela(const ProventosResposta& p, const QDateTime& hoje)
{
    const Janela j = janela(p.resumo, hoje);
    QList<EventoProvento> pagos;
    for (const EventoProvento& e : p.eventos) {
        if (e.status == u"receber")
            continue;
        const auto data = dataPagamento(e);
        if (data && *data >= j.inicio && *data <= j.fim)
            pagos.append(e);
    }
    return pagos;
}

QList<TotalClasse> classes(const CarteiraResposta& c)
{
    QList<TotalClasse> lista;
    QHash<QString, qsizetype> posicao;
    for (const Ativo& a : c.ativos) {
        const QString nome = classeNormalizada(a.classe);
        auto it = posicao.constFind(nome);
        if (it == posicao.cend()) {
            it = posicao.insert(nome, lista.size());
            lista.append({ nome, 0, 0 });
        }
        lista[*it].valor += valorPosicao(a);
    }
    const double total = Resumo::patrimonio(c);
    for (TotalClasse& t : lista)
        t.peso = total > 0 ? t.valor / total * 100 : 0;
    return lista;
}

int inteiroArredondado(double pct)
{
    if (std::isnan(pct))
        return 0;
    const double r = std::round(pct);
    if (r >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (r <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(r);
}

double chaveDecrescente(double v)
{
    return std::isnan(v) ? -std::numeric_limits<double>::infinity() : v;
}

} // namespace ResumoApoio
