#pragma once

#include "Folhas/EstadoImportacao.h"

#include <QObject>

#include <functional>
#include <memory>

// Reads statement files off the UI thread, one generation at a time: each
// `ler` makes the reads asked for before it stale, and a stale read's result
// is dropped when it arrives. A read that outlives this object ends unheard.
class LeituraExtrato final : public QObject {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LeituraExtrato)

public:
    // What reading a file does; the real reading by default, a test's own
    // otherwise. Runs on a worker thread.
    using Leitor = std::function<LeituraArquivo(const QString& caminho)>;

    explicit LeituraExtrato(Leitor leitor = &LeituraArquivo::ler, QObject* pai = nullptr);
    ~LeituraExtrato() override;

    void ler(const QString& caminho);
    // Makes every read asked for so far stale.
    void esquecer();

Q_SIGNALS:
    // The newest read ended (on the UI thread).
    void lida(const LeituraArquivo& leitura);

private:
    struct Ponte;

    Leitor m_leitor;
    quint64 m_geracao = 0;
    std::shared_ptr<Ponte> m_ponte;
};
