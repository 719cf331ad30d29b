#include "Api/Avisos.h"

#include "Base/Enumeracao.h"

std::optional<AvisoConta::Destino> AvisoConta::Destino::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Destino>(texto);
}

QString AvisoConta::Destino::rawValue() const
{
    switch (m_caso) {
    case proventos:
        return QStringLiteral("proventos");
    case carteira:
        return QStringLiteral("carteira");
    case noticias:
        return QStringLiteral("noticias");
    case patrimonio:
        return QStringLiteral("patrimonio");
    case composicao:
        return QStringLiteral("composicao");
    case ativo:
        return QStringLiteral("ativo");
    case inicio:
        return QStringLiteral("inicio");
    }
    return {};
}

std::optional<AvisoConta::Grupo> AvisoConta::Grupo::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Grupo>(texto);
}

QString AvisoConta::Grupo::rawValue() const
{
    switch (m_caso) {
    case proventos:
        return QStringLiteral("proventos");
    case carteira:
        return QStringLiteral("carteira");
    case noticias:
        return QStringLiteral("noticias");
    case metas:
        return QStringLiteral("metas");
    case resumo:
        return QStringLiteral("resumo");
    }
    return {};
}

std::optional<PrefNotificacoes::Chave> PrefNotificacoes::Chave::deRawValue(QStringView texto)
{
    return Enumeracao::porRawValue<Chave>(texto);
}

QString PrefNotificacoes::Chave::rawValue() const
{
    switch (m_caso) {
    case proventos:
        return QStringLiteral("proventos");
    case provento_anunciado:
        return QStringLiteral("provento_anunciado");
    case data_com:
        return QStringLiteral("data_com");
    case movimento_dia:
        return QStringLiteral("movimento_dia");
    case noticias:
        return QStringLiteral("noticias");
    case meta:
        return QStringLiteral("meta");
    case vencimento_rf:
        return QStringLiteral("vencimento_rf");
    case concentracao:
        return QStringLiteral("concentracao");
    case resumo_semanal:
        return QStringLiteral("resumo_semanal");
    case mostrar_valores:
        return QStringLiteral("mostrar_valores");
    }
    return {};
}

PrefNotificacoes PrefNotificacoes::deJson(const QJsonObject& objeto)
{
    PrefNotificacoes p;
    for (Chave c : Chave::todos()) {
        const QJsonValue v = objeto.value(c.rawValue());
        if (v.isBool()) {
            p.valores.insert(c, v.toBool());
        } else if (v.isDouble() && (v.toDouble() == 1.0 || v.toDouble() == 0.0)) {
            // Other readers of the same answer take 1 and 0 for true and false.
            p.valores.insert(c, v.toDouble() == 1.0);
        }
    }
    for (auto it = p.valores.cbegin(); it != p.valores.cend(); ++it)
        p.disponiveis.insert(it.key());
    return p;
}

bool PrefNotificacoes::valor(Chave chave) const
{
    return valores.value(chave, chave.padrao());
}

QJsonObject PrefNotificacoes::corpo(const QMap<Chave, bool>& mudancas)
{
    QJsonObject o;
    for (auto it = mudancas.cbegin(); it != mudancas.cend(); ++it)
        o.insert(it.key().rawValue(), it.value());
    return o;
}
