#pragma once

#include "Registros/Ativo.h"
#include "Registros/TipoCadastro.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

// The new-asset form: what the user typed, as typed. Only the fields of the
// current kind matter; the others keep their text and are ignored.
struct Cadastro {
    TipoCadastro tipo = TipoCadastro::bolsa;

    QString ticker;
    std::optional<QString> nomeBolsa; // the name the ticker search offered

    QString rfTipo = QStringLiteral("CDB");
    QString rfEmissor;
    QString rfIndexador = QStringLiteral("CDI");
    QString rfTaxa; // percent
    QString rfValor; // reais invested
    QDateTime rfVencimento;
    bool rfSemVencimento = false;

    QString fundoTipo = QStringLiteral("multimercado"); // "acoes", "imobiliario", "multimercado", "rf"
    QString fundoNome;
    QDateTime fundoData; // purchase
    QString fundoValor; // reais invested
    QString fundoCota; // share price at purchase

    QString outrosNome;
    QDateTime outrosData; // purchase
    QString outrosValor; // reais invested
    QString outrosJuros; // percent a year

    QString cripto = QStringLiteral("BTC");
    QString criptoQtd;
    QString criptoPM;

    // A new form: purchase dates `agora`, maturity two years later.
    explicit Cadastro(const QDateTime& agora);

    bool operator==(const Cadastro&) const = default;

    // The first problem of the form as one user message; nothing when it can
    // be saved. Dates after `hoje`'s day are in the future.
    std::optional<QString> problema(const QDateTime& hoje) const;

    // The ticker the new position will have; funds and other assets get theirs
    // from the server.
    std::optional<QString> tickerResultante() const;

    // The synthetic ticker of a fixed-income product: "CDB-BANCO-INTER-JAN2",
    // at most 20 characters; empty without a type or an issuer.
    static QString tickerRF(
        const QString& tipo, const QString& emissor, const std::optional<QDateTime>& vencimento);

    // The body of the new-asset request. It does not validate: ask
    // `problema` first. An amount that does not read is sent as 0.
    QJsonObject corpo() const;

    // The position the demo mode adds for this form.
    Ativo ativoDemonstracao() const;

    // "IPCA +", "Fixed rate"; other codes as they are.
    static QString nomeIndexador(const QString& codigo);
    // "Multi-market", "Equity", "Real estate", "Fixed Income"; others as they are.
    static QString nomeTipoFundo(const QString& codigo);

private:
    std::optional<QDateTime> vencimentoEscolhido() const;
    QString tickerRendaFixa() const;
};

// The form that edits an existing position's registration.
struct EdicaoCadastro {
    QString ticker; // sent unchanged
    TipoCadastro tipo = TipoCadastro::bolsa;
    QString nome;
    QString rfTipo = QStringLiteral("CDB");
    QString rfEmissor;
    QString rfIndexador = QStringLiteral("CDI");
    QString rfTaxa; // percent
    QDateTime rfVencimento;
    bool rfSemVencimento = false;
    QString valor; // reais invested (fixed income, other)
    QString cota; // current share price (funds)
    QString juros; // percent a year (other)
    QString qtd; // crypto
    QString pm; // crypto average price

    // The form filled from the position; a maturity it cannot read is `agora`.
    EdicaoCadastro(const Ativo& ativo, const QDateTime& agora);

    bool operator==(const EdicaoCadastro&) const = default;

    // This form as it is sent, when `preenchida` is how it was filled from
    // `ativo`: an amount the user left as filled goes with the position's own
    // number in full, not rounded to the decimals its field showed.
    EdicaoCadastro comPrecisaoDe(const Ativo& ativo, const EdicaoCadastro& preenchida) const;

    std::optional<QString> problema() const;

    // The body of the edit request. A fixed-income product without maturity
    // sends "rf_vencimento": null, which clears it on the server.
    QJsonObject corpo() const;

private:
    // `exato`: each amount with all the decimals it has, not the field's few.
    EdicaoCadastro(const Ativo& ativo, const QDateTime& agora, bool exato);
};
