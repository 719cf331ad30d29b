#pragma once

#include "Calculos/Posicoes.h"

#include <QString>
#include <QStringList>
#include <QStringView>

// The positions search: every word typed must occur in the row's folded
// text (ticker, names, class, fixed-income kind, issuer and index), in any
// order, ignoring case and accents.
namespace BuscaCarteira {

// Lower case without accents: "Ações" and "ACOES" both give "acoes".
QString dobrar(QStringView texto);

QString texto(const LinhaAtivo& linha);

// The typed text folded and split once, for matching many rows.
class Busca final {
public:
    explicit Busca(QStringView digitado);

    bool vazia() const { return m_pedacos.isEmpty(); }
    bool casa(const LinhaAtivo& linha) const;

private:
    QStringList m_pedacos;
};

bool casa(const LinhaAtivo& linha, const QString& busca);

// Every class starts collapsed from 16 positions on; none below.
QStringList recolhidosIniciais(const CarteiraResposta& carteira);

} // namespace BuscaCarteira
