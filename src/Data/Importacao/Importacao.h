#pragma once

#include "Base/Enumeracao.h"
#include "Base/Json.h"
#include "Base/Resultado.h"
#include "Registros/ApiErro.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

struct Ativo;

// One line of a statement, or of the server's answer, that was not imported.
struct LinhaIgnorada {
    QString ticker; // "-" when the reason concerns no particular asset
    QString motivo;

    bool operator==(const LinhaIgnorada&) const = default;
};

// Read element by element: a bare text is a reason without ticker.
template <> struct Json::Codec<LinhaIgnorada> {
    static Lido<LinhaIgnorada> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const LinhaIgnorada& l);
};

// The failures of reading, checking or importing a statement.
class ErroImportacao final {
public:
    enum Caso {
        nenhumAtivo,
        servidor,
        arquivoVazio,
        grandeDemais,
        xlsAntigo,
        naoEXlsx,
        xlsxComoCsv,
        formatoDesconhecido,
        planilhaIlegivel,
        semAbasB3,
        semColunaTicker,
        semConfirmacao,
        limitePorHora,
    };

    ErroImportacao(Caso caso) : m_caso(caso) { }
    static ErroImportacao semAtivos(QList<LinhaIgnorada> ignoradas);
    static ErroImportacao doServidor(ApiErro erro);

    // The error of a refused import or plan answer, from its status and body.
    // Never fails.
    static ErroImportacao daResposta(int status, const QByteArray& dados);

    Caso caso() const { return m_caso; }
    // The skipped lines that `nenhumAtivo` carries.
    const QList<LinhaIgnorada>& ignoradas() const { return m_ignoradas; }
    // The server's error that `servidor` carries.
    const std::optional<ApiErro>& api() const { return m_api; }

    QString errorDescription() const;

    bool operator==(const ErroImportacao&) const = default;

private:
    Caso m_caso;
    QList<LinhaIgnorada> m_ignoradas;
    std::optional<ApiErro> m_api;
};

// The kind of a statement file, told from its bytes and its name. The raw
// text is the wire "file_type".
class TipoArquivoImportacao final : public Enumeracao::ComTexto<TipoArquivoImportacao> {
public:
    enum Caso { csv, xlsxB3 };
    static constexpr Enumeracao::Tabela<Caso, 2> textos { {
        { csv, u"csv" },
        { xlsxB3, u"xlsx_b3" },
    } };
    using ComTexto::ComTexto;

    static Resultado<TipoArquivoImportacao, ErroImportacao> detectar(
        const QString& nome, const QByteArray& dados);

    QString titulo() const;
};

// How an import treats the current portfolio.
class ModoImportacao final : public Enumeracao::ComTexto<ModoImportacao> {
public:
    enum Caso { merge, replace };
    static constexpr Enumeracao::Tabela<Caso, 2> textos { {
        { merge, u"merge" },
        { replace, u"replace" },
    } };
    using ComTexto::ComTexto;
};
inline QString rawValue(ModoImportacao modo)
{
    return modo.rawValue();
}

// In merge mode, what the file's quantity does to a position already held.
class QuantidadeImportacao final : public Enumeracao::ComTexto<QuantidadeImportacao> {
public:
    enum Caso { somar, definir };
    static constexpr Enumeracao::Tabela<Caso, 2> textos { {
        { somar, u"somar" },
        { definir, u"definir" },
    } };
    using ComTexto::ComTexto;
};
inline QString rawValue(QuantidadeImportacao quantidade)
{
    return quantidade.rawValue();
}

// The positions read from a file before anything is sent.
struct PreviaImportacao {
    struct Linha {
        QString ticker; // upper case, as it will be sent
        std::optional<QString> nome;
        std::optional<QString> classe; // "FII", "BDR", "Renda Fixa"; absent for stocks and CSV lines
        double qtd = 0;
        double pm = 0; // 0: the file gives none
        bool semTaxa = false; // fixed income whose rate the file does not give
        bool tesouro = false;

        bool operator==(const Linha&) const = default;
    };

    QList<Linha> linhas;
    QList<LinhaIgnorada> ignoradas;

    int semPM() const;
    int semTaxa() const;

    bool operator==(const PreviaImportacao&) const = default;
};

// What an import would do, line by line.
struct PlanoImportacao {
    class Efeito final : public Enumeracao::ComTexto<Efeito> {
    public:
        enum Caso { novo, soma, ajuste, igual, duplicado, ignorado };
        static constexpr Enumeracao::Tabela<Caso, 6> textos { {
            { novo, u"novo" },
            { soma, u"soma" },
            { ajuste, u"ajuste" },
            { igual, u"igual" },
            { duplicado, u"duplicado" },
            { ignorado, u"ignorado" },
        } };
        using ComTexto::ComTexto;
    };

    struct Item {
        QString ticker;
        Efeito efeito = Efeito::soma;
        double qtdAntes = 0;
        double qtdDepois = 0;
        double pmAntes = 0;
        double pmDepois = 0;
        bool semPM = false;
        bool semTaxa = false;

        bool operator==(const Item&) const = default;

        template <class S, class V> static void campos(S& s, V& v)
        {
            v.leniente("ticker", s.ticker, QString());
            v.leniente("efeito", s.efeito, Efeito::soma);
            v.leniente("qtd_antes", s.qtdAntes, 0.0);
            v.leniente("qtd_depois", s.qtdDepois, 0.0);
            v.leniente("pm_antes", s.pmAntes, 0.0);
            v.leniente("pm_depois", s.pmDepois, 0.0);
            v.leniente("sem_pm", s.semPM, false);
            v.leniente("sem_taxa", s.semTaxa, false);
        }
    };

    QList<Item> itens;
    bool doServidor = false; // false: computed on this machine

    // The item at `indice` when it carries `ticker`, else the first that does.
    std::optional<Item> item(qsizetype indice, const QString& ticker) const;
    int novos() const;

    // The plan computed here from the preview and the positions held.
    static PlanoImportacao local(const PreviaImportacao& previa, const QList<Ativo>& carteira,
        ModoImportacao modo, QuantidadeImportacao quantidade);

    bool operator==(const PlanoImportacao&) const = default;
};

inline QString rawValue(PlanoImportacao::Efeito efeito)
{
    return efeito.rawValue();
}

template <> struct Json::Codec<PlanoImportacao::Efeito> {
    static Lido<PlanoImportacao::Efeito> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(PlanoImportacao::Efeito e) { return QJsonValue(rawValue(e)); }
};

// The plan answer must say "previa": true; the items are read leniently.
template <> struct Json::Codec<PlanoImportacao> {
    static Lido<PlanoImportacao> ler(const QJsonValue& v);
    static Lido<QJsonValue> escrever(const PlanoImportacao& p);
};

// The outcome of an import; every member is read leniently.
struct ResultadoImportacao {
    qint64 imported = 0;
    qint64 merged = 0;
    qint64 ajustados = 0;
    qint64 sem_mudanca = 0;
    qint64 replaced = 0;
    qint64 skipped = 0;
    QList<LinhaIgnorada> skipped_details;
    qint64 requires_pm_input = 0;
    qint64 total_processado = 0;
    std::optional<QString> mode;
    bool simulado = false; // only the demo's result; never in JSON

    bool operator==(const ResultadoImportacao&) const = default;

    template <class S, class V> static void campos(S& s, V& v)
    {
        v.leniente("imported", s.imported, 0);
        v.leniente("merged", s.merged, 0);
        v.leniente("ajustados", s.ajustados, 0);
        v.leniente("sem_mudanca", s.sem_mudanca, 0);
        v.leniente("replaced", s.replaced, 0);
        v.leniente("skipped", s.skipped, 0);
        v.leniente("skipped_details", s.skipped_details, QList<LinhaIgnorada>());
        v.leniente("requires_pm_input", s.requires_pm_input, 0);
        v.leniente("total_processado", s.total_processado, 0);
        v.leniente("mode", s.mode);
    }

    // What the import would report, computed here and changing nothing.
    static ResultadoImportacao simular(const PreviaImportacao& previa, const QList<Ativo>& carteira,
        ModoImportacao modo, QuantidadeImportacao quantidade);
};

// A statement as this machine read it, once: the plan and the import send
// these bytes, so what is imported is what the preview showed.
struct ExtratoLido {
    QByteArray dados;
    TipoArquivoImportacao tipo = TipoArquivoImportacao::csv;
    PreviaImportacao previa; // what the readers found in `dados`

    bool operator==(const ExtratoLido&) const = default;
};

// The JSON body of the plan and import requests.
namespace CorpoImportacao {

inline constexpr qint64 limiteArquivo = 5'242'880; // 5 MiB

// What the server would refuse of the bytes before reading them: empty, too
// large, a workbook sent as CSV or the other way round.
std::optional<ErroImportacao> conferir(const QByteArray& dados, TipoArquivoImportacao tipo);

// `previa` true for the plan request, false for the import itself.
Resultado<QJsonObject, ErroImportacao> montar(const QByteArray& dados, TipoArquivoImportacao tipo,
    ModoImportacao modo, QuantidadeImportacao quantidade, bool previa);

} // namespace CorpoImportacao

// True when the bytes begin with the ZIP local-file signature.
bool comecaComZip(const QByteArray& dados);
