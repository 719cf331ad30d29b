#pragma once

#include "Importacao/ArquivoImportacao.h"
#include "Importacao/Importacao.h"
#include "Registros/Ativo.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// What reading one statement file gave: each step's outcome as far as it
// went (a file that fails in the reader keeps its kind and size), with the
// bytes and the file's mark kept for the plan and the import.
struct LeituraArquivo {
    QString caminho;
    std::optional<TipoArquivoImportacao> tipo;
    qint64 tamanho = 0;
    std::optional<PreviaImportacao> previa;
    std::optional<QString> erro; // why the file can't be imported
    QList<LinhaIgnorada> recusadas;
    QByteArray dados;
    std::optional<ArquivoImportacao::Marca> marca;

    // Reads, checks, detects and previews a file. Blocking and thread-safe:
    // the sheet runs it on a worker.
    static LeituraArquivo ler(const QString& caminho);
};

// The statement import sheet's state and rules, apart from any widget.
struct EstadoImportacao {
    std::optional<QString> arquivo; // set when a read starts, also when it then fails
    bool lendo = false;
    std::optional<TipoArquivoImportacao> tipo;
    qint64 tamanho = 0;
    std::optional<PreviaImportacao> previa;
    std::optional<QString> erroArquivo;
    ModoImportacao modo = ModoImportacao::merge;
    QuantidadeImportacao quantidade = QuantidadeImportacao::somar;
    std::optional<PlanoImportacao> plano; // the service's plan for the current key
    bool servidorTemPrevia = false;
    bool enviando = false;
    std::optional<QString> erro; // of the last import request
    QList<LinhaIgnorada> recusadas;
    bool recusadasDoServidor = false; // else the reader refused them
    std::optional<ResultadoImportacao> resultado;
    QByteArray dados;
    std::optional<ArquivoImportacao::Marca> marca;

    // Setting quantities is asked only of a service that has shown it plans.
    QuantidadeImportacao quantidadeEfetiva() const;
    // "Choose a file to import." until a file with lines was read cleanly.
    std::optional<QString> problema() const;
    // The plan request's key: the file, the mode and the effective quantity.
    QString chavePrevia() const;
    // The service's plan, else the one computed here.
    PlanoImportacao planoEfetivo(const QList<Ativo>& carteira) const;
    // What the plan and the import send: the bytes that were previewed.
    std::optional<ExtratoLido> extrato() const;
    // Some line's ticker is held now.
    bool temPosicaoDeLinha(const QList<Ativo>& carteira) const;

    // A new read of `caminho` starts: what the last file left goes (mode,
    // quantity, the service's planning and a result stay).
    void iniciarLeitura(const QString& caminho);
    // The read of the file now chosen ended.
    void aplicar(const LeituraArquivo& leitura);
};
