#pragma once

#include "Registros/Carteira.h"
#include "Registros/Metas.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

// The net-worth goal with its progress, the allocation by class against the
// allocation goal and the short date of the next payment, for the Summary
// page's side panel.
namespace ResumoDia {

// The goal shown: its target, the fraction reached (0 to 1) and whether the
// target is an automatic milestone rather than a goal the user chose.
struct Meta {
    double alvo = 0;
    double progresso = 0;
    bool marco = false;

    bool operator==(const Meta&) const = default;
};

// One class against its goal, in whole percent; its identity is the class.
struct LinhaAlocacao {
    QString classe;
    int atual = 0;
    qint64 meta = 0;

    const QString& id() const { return classe; }
    bool operator==(const LinhaAlocacao&) const = default;
};

// The server's projection when it speaks of the goal on screen: of the saved
// goal (within half a real, not a milestone), or, without a saved goal, of an
// automatic milestone.
std::optional<ProjecaoMeta> projecaoValida(const std::optional<MetasCarteira>& metas);

// The usable projection, else the saved goal, else the next round step above
// the net worth (10,000, 100,000 or 250,000 by its size).
Meta meta(const std::optional<MetasCarteira>& metas, double patrimonio);

// Every class held or with a goal; empty without a goal map. Classes held
// come first by their share, then those held nowhere, each by goal and name.
QList<LinhaAlocacao> alocacaoComMeta(
    const CarteiraResposta& c, const std::optional<QMap<QString, qint64>>& meta);

// "5 de mar", or "5 de mar de 2026" in another year than `agora`'s.
QString diaDeMes(const QDateTime& data, const QDateTime& agora);

} // namespace ResumoDia
