#pragma once

#include "Conta/GuardaSessao.h"

#include <QObject>

#include <deque>

// The session in the system keychain (the Secret Service on Linux), one
// generic-password item named by service and account, holding the session's
// stored form. Reads are answered from a write-through copy in memory, filled
// once by `carregar()`, so they never wait on D-Bus. Changes reach the
// keychain one at a time, in the order they were made, so a delete can never
// be overtaken by an earlier write; they run on the keychain's own thread
// and end on this object's. The plaintext fallback of the keychain library
// stays off: without a keychain nothing is written anywhere.
class GuardaSessaoKeychain final : public QObject, public GuardaSessao {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GuardaSessaoKeychain)

public:
    static QString servicoPadrao() { return QStringLiteral("com.dovalabs.carteira.sessao"); }

    explicit GuardaSessaoKeychain(const QString& conta, const QString& servico = servicoPadrao(),
                                  QObject* pai = nullptr);
    ~GuardaSessaoKeychain() override;

    const QString& conta() const { return m_conta; }

    // Reads the item into memory. Nothing stored, or an item that does not
    // read, leaves no session (the item stays until the next write). Fails
    // when no keychain answers; memory then holds no session. A change made
    // meanwhile wins over what was read.
    TarefaGuarda carregar() override;

    std::optional<Sessao> ler() const override;
    TarefaGuarda gravar(const Sessao& sessao) override;
    TarefaGuarda apagar() override;

private:
    enum class Tipo { ler, gravar, apagar };
    struct Operacao {
        Tipo tipo;
        QByteArray dados;
        quint64 versao;
        Promessa<Vazio, ErroGuarda> promessa;
    };

    TarefaGuarda enfileirar(Tipo tipo, QByteArray dados);
    void proxima();
    void concluir(const Operacao& op, int erro, const QString& texto, const QByteArray& lido);

    QString m_servico;
    QString m_conta;
    mutable QMutex m_trava;
    std::optional<Sessao> m_sessao;
    quint64 m_versao = 0; // bumped by every change made in memory
    std::deque<Operacao> m_fila;
    bool m_ocupada = false;
};
