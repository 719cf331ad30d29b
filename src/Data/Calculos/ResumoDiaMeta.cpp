/*
 * Prepares the side panel's three pieces of data, each from its own entry point. meta() picks the
 * goal in falling order of preference: a projection that projecaoValida() accepts, the saved goal,
 * then a milestone computed from the net worth. alocacaoComMeta() merges the classes held with the
 * classes that have a goal into one sorted list. diaDeMes() formats a date as short Portuguese
 * text, without the year when it is the current one.
 */
#include "Calculos/ResumoDiaMeta.h"

#include "Base/Fuso.h"
#include "Calculos/ResumoApoio.h"
#include "Formato/Formato.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <tuple>

namespace ResumoDia {
namespace {

    // 0 to 1; NaN counts as nothing reached.
    double fracao(double v)
    {
        if (!(v > 0))
            return 0;
        return std::min(v, 1.0);
    }

} // namespace

std::optional<ProjecaoMeta> projecaoValida(const std::optional<MetasCarteira>& metas)
{
    // A target that passes is above 0, and meta() relies on this when it divides by it.
    if (!metas || !metas->projecao || !metas->projecao->alvo || !(*metas->projecao->alvo > 0))
        return std::nullopt;
    const ProjecaoMeta& p = *metas->projecao;
    const bool marco = p.marco_automatico == true;
    // With a saved goal of 500,000, a projection to 500,000.30 is accepted, while one to 450,000
    // or an automatic milestone is not.
    if (metas->patrimonio && *metas->patrimonio > 0) {
        // A projection toward another target than the saved goal is stale.
        if (!marco && std::fabs(*p.alvo - *metas->patrimonio) < 0.5)
            return p;
        return std::nullopt;
    }
    if (marco)
        return p;
    return std::nullopt;
}

Meta meta(const std::optional<MetasCarteira>& metas, double patrimonio)
{
    if (const auto p = projecaoValida(metas)) {
        const double alvo = *p->alvo;
        // The projection's own progress is preferred; the ratio stands in when it is absent.
        // Either way it is limited to 0 to 1.
        return { alvo, fracao(p->progresso.value_or(patrimonio / alvo)), p->marco_automatico == true };
    }
    if (metas && metas->patrimonio && *metas->patrimonio > 0)
        return { *metas->patrimonio, fracao(patrimonio / *metas->patrimonio), false };

    // A net worth that is no number has no next step: it counts as nothing.
    const double base = std::isfinite(patrimonio) ? patrimonio : 0;
    const double passo = base >= 1'000'000 ? 250'000 : base >= 100'000 ? 100'000 : 10'000;
    // Adding 1 after the floor puts the target strictly above the base: 134,000 has a step of
    // 100,000 and aims at 200,000, and exactly 200,000 aims at 300,000. A base of -5,000 gives a
    // target of 0, which is why the division below is guarded.
    const double alvo = (std::floor(base / passo) + 1) * passo;
    return { alvo, alvo > 0 ? fracao(base / alvo) : 0, true };
}

QList<LinhaAlocacao> alocacaoComMeta(
    const CarteiraResposta& c, const std::optional<QMap<QString, qint64>>& meta)
{
    if (!meta || meta->isEmpty())
        return {};

    QHash<QString, double> atual;
    // Adding rather than assigning keeps the sum right should a class occur more than once.
    for (const ResumoApoio::TotalClasse& t : ResumoApoio::classes(c))
        atual[t.classe] += t.peso;

    struct Linha {
        LinhaAlocacao linha;
        double ordem; // the share before rounding; −1 for a class held nowhere
    };
    QList<Linha> linhas;
    // Sorting uses the share before rounding, so two classes that show the same whole percent
    // still stand in their true order. A held class without a goal gets 0.
    for (auto it = atual.cbegin(); it != atual.cend(); ++it)
        linhas.append({ { it.key(), ResumoApoio::inteiroArredondado(it.value()), meta->value(it.key(), 0) },
            ResumoApoio::chaveDecrescente(it.value()) });
    for (auto it = meta->cbegin(); it != meta->cend(); ++it) {
        if (!atual.contains(it.key()))
            linhas.append({ { it.key(), 0, it.value() }, -1 });
    }
    // The last comparison, by class name, settles every tie: the rows come partly from a QHash,
    // whose order is unspecified, and std::sort keeps no order among equals.
    std::sort(linhas.begin(), linhas.end(), [](const Linha& a, const Linha& b) {
        if (a.ordem != b.ordem)
            return a.ordem > b.ordem;
        if (a.linha.meta != b.linha.meta)
            return a.linha.meta > b.linha.meta;
        return a.linha.classe < b.linha.classe;
    });

    QList<LinhaAlocacao> resultado;
    resultado.reserve(linhas.size());
    for (const Linha& l : std::as_const(linhas))
        resultado.append(l.linha);
    return resultado;
}

QString diaDeMes(const QDateTime& data, const QDateTime& agora)
{
    const QDate dia = Fuso::diaEm(data);
    if (!dia.isValid())
        return QString();
    // The year is compared on days obtained through the same Fuso::diaEm(), so both dates follow
    // one day rule around New Year.
    const bool esteAno = dia.year() == Fuso::diaEm(agora).year();
    QString texto = Formato::ptBR().toString(
        dia, esteAno ? QStringLiteral("d 'de' MMM") : QStringLiteral("d 'de' MMM 'de' yyyy"));
    // The abbreviated month comes with a period ("mar."): it goes.
    return texto.remove(u'.');
}

} // namespace ResumoDia
