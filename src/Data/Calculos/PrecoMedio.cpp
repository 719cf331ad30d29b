#include "Calculos/PrecoMedio.h"

#include "Base/Fuso.h"
#include "Formato/Formato.h"

#include <QMap>

#include <algorithm>
#include <cmath>

namespace PrecoMedio {

namespace {

// A day's trades of one asset, netted.
struct Dia {
    double compra = 0;
    double custoCompra = 0;
    double venda = 0;

    void somar(const Lancamento& l)
    {
        if (l.tipo == u"venda") {
            venda += l.qtd;
        } else {
            compra += l.qtd;
            custoCompra += l.qtd * l.preco;
        }
    }
};

// A day applied to what was held before it: what matches is a day trade and
// moves nothing; the rest is a purchase at the day's average price or a
// sale at the average cost.
Saldo aplicar(Saldo s, const Dia& d)
{
    const double dayTrade = std::min(d.compra, d.venda);
    if (d.compra > dayTrade) {
        s.custo += d.custoCompra / d.compra * (d.compra - dayTrade);
        s.qtd += d.compra - dayTrade;
    }
    if (d.venda > dayTrade && s.qtd > 0) {
        const double vendido = std::min(d.venda - dayTrade, s.qtd);
        s.custo -= s.custo / s.qtd * vendido;
        s.qtd -= vendido;
    }
    // Fractions must not leave a speck behind.
    if (!(s.qtd > 1e-9))
        s = Saldo {};
    return s;
}

QDate diaDe(const Lancamento& l)
{
    return Formato::diaISO(l.data).value_or(QDate());
}

} // namespace

Saldo de(const QList<Lancamento>& lancamentos)
{
    QMap<QDate, Dia> dias; // an unread day is the null date, before every other
    for (const Lancamento& l : lancamentos)
        dias[diaDe(l)].somar(l);
    Saldo s;
    for (const Dia& d : std::as_const(dias))
        s = aplicar(s, d);
    return s;
}

Lancamento lancamento(const Movimento& movimento)
{
    Lancamento l;
    l.tipo = movimento.tipo.rawValue();
    l.qtd = movimento.quantidade;
    l.preco = movimento.preco;
    l.total = movimento.quantidade * movimento.preco;
    l.data = Movimento::dia(movimento.data);
    return l;
}

Saldo apos(const Saldo& atual, const QList<Lancamento>& lancamentos, const Movimento& movimento)
{
    const Lancamento novo = lancamento(movimento);
    if (!lancamentos.isEmpty()) {
        const Saldo conhecido = de(lancamentos);
        if (std::abs(conhecido.qtd - atual.qtd) <= 1e-6 && std::abs(conhecido.pm() - atual.pm()) <= 0.005) {
            QList<Lancamento> todos = lancamentos;
            todos.append(novo);
            return de(todos);
        }
    }

    // The trades of the movement's day are in `atual`: take them out, then
    // apply the day again with the movement.
    const QDate dia = Fuso::diaEm(movimento.data);
    Dia doDia;
    for (const Lancamento& l : lancamentos)
        if (diaDe(l) == dia)
            doDia.somar(l);
    Saldo antes = atual;
    if (doDia.compra > doDia.venda) {
        const double liquido = doDia.compra - doDia.venda;
        antes.qtd = std::max(atual.qtd - liquido, 0.0);
        antes.custo = std::max(atual.custo - liquido * doDia.custoCompra / doDia.compra, 0.0);
    } else if (doDia.venda > doDia.compra) {
        antes.qtd = atual.qtd + (doDia.venda - doDia.compra);
        antes.custo = atual.pm() * antes.qtd;
    }
    doDia.somar(novo);
    return aplicar(antes, doDia);
}

} // namespace PrecoMedio
